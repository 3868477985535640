// The communication settings the panel offers, with the option texts users see.

export interface PreferenceOption {
  value: string;
  label: string;
  description: string;
}

export interface CommunicationPreferences {
  friendRequestPolicy: string;
  doNotDisturb: boolean;
  allowProfileView: string;
  allowPostViewOnProfile: string;
  allowGameCollectionViewed: string;
}

export const DEFAULT_PREFERENCES: CommunicationPreferences = {
  friendRequestPolicy: "everyone",
  doNotDisturb: false,
  allowProfileView: "public",
  allowPostViewOnProfile: "public",
  allowGameCollectionViewed: "nobody",
};

/** The stored preferences with the defaults for what is absent. */
export function withDefaults(stored: Partial<CommunicationPreferences> | null | undefined): CommunicationPreferences {
  const present = Object.fromEntries(Object.entries(stored ?? {}).filter(([, value]) => value !== undefined && value !== null));
  return { ...DEFAULT_PREFERENCES, ...present };
}

export const FRIEND_REQUEST_OPTIONS: PreferenceOption[] = [
  { value: "everyone", label: "Everyone", description: "Anyone on the platform can send you a request" },
  { value: "friends_of_friends", label: "Friends of friends", description: "Only people who share a mutual friend" },
  { value: "nobody", label: "Nobody", description: "No one can send you friend requests" },
];

const visibility = (descriptions: [string, string, string, string]): PreferenceOption[] =>
  [
    { value: "public", label: "Everyone" },
    { value: "follower-only", label: "Followers" },
    { value: "friend", label: "Friends" },
    { value: "private", label: "Only me" },
  ].map((option, index) => ({ ...option, description: descriptions[index] }));

export const PROFILE_VISIBILITY_OPTIONS = visibility([
  "Anyone can view your profile",
  "Only people who follow you",
  "Only your mutual friends",
  "Your profile is hidden from others",
]);

export const POST_VISIBILITY_OPTIONS = visibility([
  "Anyone can see your posts",
  "Only people who follow you",
  "Only your mutual friends",
  "Your posts are hidden from others",
]);

export const GAME_COLLECTION_OPTIONS: PreferenceOption[] = [
  { value: "friends", label: "Friends", description: "Your friends can view your game collection" },
  { value: "nobody", label: "Nobody", description: "Keep your game collection private" },
];

export const FRIEND_REQUEST_NOTES: Record<string, string> = {
  friends_of_friends: "Only mutual friends of your existing friends can reach you.",
  nobody: "No one can send you new friend requests.",
};
