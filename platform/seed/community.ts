// The demo community: an official club per catalogue game, with threads, members, posts (some with
// screenshots or a link preview of the game's demo page), comments, replies and likes. The flagship
// club holds a few hundred posts, so its feeds page. Texts are made up; a fixed-seed generator picks
// them, so every fresh platform gets the same community.
import { GAMES, STUDIO, type CatalogueGame } from "./catalogue";
import { SHOPPERS } from "./demoShoppers";
import { seededRandom } from "../shared/seededRandom";

const DAY_MINUTES = 24 * 60;

/** Whose profile a seeded row names: a demo shopper or the studio by identifier, or the demo player. */
export const DEMO_PLAYER = "@demo-player";

export const FLAGSHIP_CLUB = "starfall-drift";
export const FLAGSHIP_POSTS = 260;
/** A club that reviews join requests, to show the "pending" path. */
export const APPROVAL_CLUB = "echoes-of-aster";
/** Clubs the demo player is a member of. */
export const DEMO_PLAYER_CLUBS = ["starfall-drift", "pocket-orbit"];

export const THREADS = [
  { name: "General", readPermission: 0, writePermission: 2 },
  { name: "Announcements", readPermission: 0, writePermission: 3 },
  { name: "Guides", readPermission: 0, writePermission: 2 },
  { name: "Members Lounge", readPermission: 2, writePermission: 2 },
];
const [GENERAL, ANNOUNCEMENTS, GUIDES, LOUNGE] = [0, 1, 2, 3];

export type SeedReply = { author: string; content: string; minutesAgo: number; likers: string[] };
export type SeedComment = SeedReply & { replies: SeedReply[] };
export type SeedPost = {
  thread: number;
  author: string;
  title?: string;
  content?: string;
  /** Screenshot numbers of the game (its stored artwork). */
  screenshots: number[];
  linksDemoPage: boolean;
  isClubNotice: boolean;
  minutesAgo: number;
  likers: string[];
  views: number;
  comments: SeedComment[];
};
export type SeedClub = {
  slug: string;
  isJoinApprovalRequired: boolean;
  members: { who: string; role: number }[];
  posts: SeedPost[];
};

/** The seeded sequence with a pick of several distinct items. */
function generator(seed: number) {
  const random = seededRandom(seed);
  const some = <T>(items: readonly T[], count: number): T[] => {
    const pool = [...items];
    const chosen: T[] = [];
    while (chosen.length < count && pool.length > 0) chosen.push(pool.splice(random.int(pool.length), 1)[0]);
    return chosen;
  };
  return { ...random, some };
}

const PEOPLE = SHOPPERS.map((shopper) => shopper.identifier);

const POST_TITLES = [
  "First impressions of {game}",
  "Tips for new players",
  "Is it just me or is this level brutal?",
  "My best run so far",
  "Looking for people to play with",
  "What should the next update add?",
  "Hidden details I only noticed today",
  "Settings that made the game click for me",
  "Favourite moment this week",
  "Small bug report",
];
const POST_BODIES = [
  "Played {game} for an hour last night and I can't stop thinking about it. The pacing is spot on.",
  "Quick tip: take it slow at the start. The game rewards patience far more than speed.",
  "Anyone else keep dying at the same spot? I think there's a trick I'm missing.",
  "Finally beat my personal best! Took me a dozen tries but it was worth it.",
  "The art direction in {game} is gorgeous. Every screen looks like a postcard.",
  "Would love a photo mode in a future update. So many moments worth keeping.",
  "Playing with headphones makes a huge difference — the sound design is great.",
  "Short sessions, big fun. Perfect for a coffee break.",
  "Does anyone know if progress carries over between devices?",
  "Just found a secret I've walked past twenty times. No spoilers, but look up!",
  "The difficulty curve feels fair to me. Hard, but never cheap.",
  "Posting my setup for anyone curious: default controls, slightly higher sensitivity.",
];
const GUIDE_TITLES = ["Beginner's guide to {game}", "Five habits of strong players", "Everything about scoring"];
const GUIDE_BODIES = [
  "1. Learn the patterns before chasing score.\n2. Watch the edges of the screen.\n3. Breathe — panic is the real enemy.",
  "Scoring is all about streaks: keep the chain going and the multiplier climbs fast.",
  "Spend your first sessions exploring. Everything clicks once you know the layout.",
];
const LOUNGE_BODIES = [
  "Members-only corner: what are you all playing this weekend?",
  "Thanks to everyone here for the tips, this club is great.",
  "Anyone up for a friendly score challenge this week?",
];
const NOTICES = [
  { title: "Welcome to the official {game} club", content: "This is the home of {game} on Talvo. Be kind, share your best moments, and have fun!" },
  { title: "Club rules", content: "No spoilers without a warning, no spam, and keep it friendly. Moderators may remove posts that break the rules." },
];
const COMMENTS = [
  "Totally agree!",
  "Great tip, thanks for sharing.",
  "Same here, took me ages.",
  "This is so helpful.",
  "Ha, I did exactly the same thing.",
  "Can't wait to try this tonight.",
  "Nice one!",
  "Good point, hadn't thought of that.",
  "Welcome to the club!",
  "Screenshot or it didn't happen 😄",
];

const fill = (text: string, game: CatalogueGame) => text.replaceAll("{game}", game.title);

function commentsFor(random: ReturnType<typeof generator>, people: string[], postMinutesAgo: number, count: number): SeedComment[] {
  const comments: SeedComment[] = [];
  for (let index = 0; index < count; index++) {
    const minutesAgo = Math.max(0, postMinutesAgo - 5 - random.int(Math.max(1, postMinutesAgo - 5)));
    const replies = Array.from({ length: random.next() < 0.3 ? 1 + random.int(2) : 0 }, () => ({
      author: random.pick(people),
      content: random.pick(COMMENTS),
      minutesAgo: Math.max(0, minutesAgo - 1 - random.int(Math.max(1, minutesAgo))),
      likers: random.some(people, random.int(3)),
    }));
    comments.push({ author: random.pick(people), content: random.pick(COMMENTS), minutesAgo, likers: random.some(people, random.int(4)), replies });
  }
  return comments;
}

function clubFor(game: CatalogueGame, index: number): SeedClub {
  const random = generator(1000 + index);
  const flagship = game.slug === FLAGSHIP_CLUB;
  const postCount = flagship ? FLAGSHIP_POSTS : index < 6 ? 12 + random.int(10) : 2 + random.int(5);
  const spanMinutes = Math.max(1, Math.min("daysAgo" in game.release ? game.release.daysAgo : 20, 30)) * DAY_MINUTES;
  const memberCount = flagship ? PEOPLE.length : 3 + random.int(PEOPLE.length - 2);
  const members = random.some(PEOPLE, memberCount).map((who, position) => ({ who, role: position === 0 ? 3 : 2 }));
  if (DEMO_PLAYER_CLUBS.includes(game.slug)) members.push({ who: DEMO_PLAYER, role: 2 });
  const writers = members.filter((member) => member.who !== DEMO_PLAYER).map((member) => member.who);

  const posts: SeedPost[] = NOTICES.map((notice, position) => ({
    thread: ANNOUNCEMENTS,
    author: STUDIO.identifier,
    title: fill(notice.title, game),
    content: fill(notice.content, game),
    screenshots: [],
    linksDemoPage: position === 0,
    isClubNotice: true,
    minutesAgo: spanMinutes - position,
    likers: random.some(writers, random.int(writers.length + 1)),
    views: 20 + random.int(200),
    comments: position === 0 ? commentsFor(random, writers, spanMinutes, 2) : [],
  }));
  for (let count = 0; count < postCount - NOTICES.length; count++) {
    const roll = random.next();
    const thread = roll < 0.7 ? GENERAL : roll < 0.85 ? GUIDES : LOUNGE;
    const minutesAgo = 1 + random.int(spanMinutes - 2);
    const titled = thread === GUIDES || random.next() < 0.5;
    const body =
      thread === GUIDES ? random.pick(GUIDE_BODIES) : thread === LOUNGE ? random.pick(LOUNGE_BODIES) : random.pick(POST_BODIES);
    const shots = random.next() < 0.25 ? random.some(Array.from({ length: game.screenshots }, (_, shot) => shot + 1), 1 + random.int(game.screenshots)) : [];
    posts.push({
      thread,
      author: random.pick(writers),
      ...(titled ? { title: fill(random.pick(thread === GUIDES ? GUIDE_TITLES : POST_TITLES), game) } : {}),
      ...(shots.length > 0 && random.next() < 0.2 ? {} : { content: fill(body, game) }),
      screenshots: shots,
      linksDemoPage: random.next() < 0.05,
      isClubNotice: false,
      minutesAgo,
      likers: random.some(writers, random.int(Math.min(writers.length, 6) + 1)),
      views: random.int(120),
      comments: commentsFor(random, writers, minutesAgo, random.next() < 0.6 ? random.int(4) : 0),
    });
  }
  return { slug: game.slug, isJoinApprovalRequired: game.slug === APPROVAL_CLUB, members, posts };
}

export function demoCommunity(): SeedClub[] {
  return GAMES.map(clubFor);
}
