// @vitest-environment node
import { expect, it } from "vitest";
import { formatMoney, formatPortalPlaytime, formatSize } from "./portalFormats";

it.each([
  [0, "$0.00"],
  [5, "$0.05"],
  [123456789, "$1,234,567.89"],
])("money %i → %s", (cents, text) => expect(formatMoney(cents)).toBe(text));

it.each([
  [0, "0m"],
  [3599, "59m"],
  [3600, "1h"],
  [3600 * 1234 + 59, "1,234h"],
])("play time %i s → %s", (seconds, text) => expect(formatPortalPlaytime(seconds)).toBe(text));

it.each([
  [0, "—"],
  [512, "512 B"],
  [1024, "1.0 KB"],
  [1536, "1.5 KB"],
  [10 * 1024, "10 KB"],
  [1_073_741_824, "1.0 GB"],
  [1024 ** 4 * 2048, "2048 TB"],
])("size %i → %s", (bytes, text) => expect(formatSize(bytes)).toBe(text));
