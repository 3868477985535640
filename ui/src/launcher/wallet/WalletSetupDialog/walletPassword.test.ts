// @vitest-environment node
import { describe, expect, it } from "vitest";
import { walletPasswordProblem } from "./walletPassword";

describe("wallet password rules", () => {
  it.each<[string, string, string | null]>([
    ["seven77", "seven77", "Password must be at least 8 characters."],
    ["", "", "Password must be at least 8 characters."],
    ["short", "different", "Password must be at least 8 characters."],
    ["eight888", "eight889", "Passwords do not match."],
    ["eight888", "", "Passwords do not match."],
    ["eight888", "eight888", null],
    ["a much longer passphrase", "a much longer passphrase", null],
  ])("%j / %j → %s", (password, confirmation, expected) => {
    expect(walletPasswordProblem(password, confirmation)).toBe(expected);
  });
});
