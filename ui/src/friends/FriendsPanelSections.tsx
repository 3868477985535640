// The friend screens the communication panel mounts: the friends tab's request and friend sections
// (whose detail screens replace the tab's lists), the add-friends tab and the blocked-user list.
export { AddFriendsSection } from "./AddFriendsSection";
export { BlockedUsersSection } from "./BlockedUsersSection";
export { FriendRequestsSection } from "./FriendRequestsSection";
export { FriendsListSection } from "./FriendsListSection";
export type { IncomingRequest as FriendRequestEntry } from "./friendTypes";
