// The demo friendships: the demo player has friends with conversations (some messages unread), a
// request waiting, and a little talk in the flagship club's chat. The admin account is left without
// friends, so that sending a request can be tried between two demo accounts.
import { FLAGSHIP_CLUB } from "./community";

export const DEMO_PLAYER_EMAIL = "player@talvo.test";
const DEMO_DEVELOPER_EMAIL = "developer@talvo.test";

export const DEMO_SOCIAL = {
  friendships: [
    {
      a: DEMO_PLAYER_EMAIL,
      b: "lunafox",
      messages: [
        { from: DEMO_PLAYER_EMAIL, body: "Did you finish the last Starfall Drift sector?" },
        { from: "lunafox", body: "Almost! The asteroid maze is brutal 😅" },
        { from: "lunafox", body: "Want to race it together tonight?" },
      ],
    },
    {
      a: "pixelwren",
      b: DEMO_PLAYER_EMAIL,
      messages: [
        { from: "pixelwren", body: "Thanks for the tip about the hidden level!" },
        { from: DEMO_PLAYER_EMAIL, body: "Any time 🎉" },
      ],
    },
    { a: DEMO_PLAYER_EMAIL, b: DEMO_DEVELOPER_EMAIL, messages: [{ from: DEMO_DEVELOPER_EMAIL, body: "Welcome to the beta! Tell me what breaks." }] },
    { a: "lunafox", b: "pixelwren", messages: [] },
  ],
  requests: [{ from: "kestrelk", to: DEMO_PLAYER_EMAIL }],
  clubChats: [
    {
      gameSlug: FLAGSHIP_CLUB,
      messages: [
        { from: "lunafox", body: "Anyone up for a co-op run this evening?" },
        { from: "pixelwren", body: "Count me in!" },
        { from: "tidewalker", body: "Same, after dinner 🍕" },
      ],
    },
  ],
};
