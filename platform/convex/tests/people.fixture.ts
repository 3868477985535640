// Signed-in people for the social tests: each call makes a new profile, named `name` (its handle is
// the name with a number, so that search by name finds them all).
import type { ConvexHttpClient } from "convex/browser";
import { makeFunctionReference } from "convex/server";
import type { TestPlatform } from "./backend.harness.ts";

export type Person = { client: ConvexHttpClient; id: string; identifier: string };

let made = 0;

export async function newPerson(platform: TestPlatform, name: string): Promise<Person> {
  const client = await platform.signIn(`${name}-${made++}`, { name });
  const me = await client.query(makeFunctionReference<"query">("users:getMe"), {});
  return { client, id: me._id, identifier: me.identifier };
}
