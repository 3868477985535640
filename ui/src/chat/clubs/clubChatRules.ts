import { ClubRole } from "../../community/model/clubRole";
import type { ChatMessage } from "../conversation/chatTypes";

export function memberCountText(count: number): string {
  return `${count.toLocaleString()} ${count === 1 ? "member" : "members"}`;
}

/** Moderators and above may delete anyone's message; everyone may delete their own. */
export function mayDeleteClubMessage(message: Pick<ChatMessage, "senderId">, currentUserId: string, role: number): boolean {
  return message.senderId === currentUserId || role >= ClubRole.Moderator;
}
