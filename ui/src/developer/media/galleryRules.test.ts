// @vitest-environment node
import { expect, it } from "vitest";
import { filesThatFit, galleryKindOf, moveItem } from "./galleryRules";

const named = (...names: string[]) => names.map((name) => ({ name }));

it("takes only as many files of a drop as there are free places", () => {
  expect(filesThatFit(named("a.png", "b.png", "c.png", "d.png", "e.png"), 18)).toEqual(named("a.png", "b.png"));
  expect(filesThatFit(named("a.png"), 20)).toEqual([]);
});

it("skips files the gallery does not take before counting places", () => {
  expect(filesThatFit(named("notes.txt", "clip.MOV", "shot.jpeg"), 19)).toEqual(named("clip.MOV"));
});

it.each([
  ["shot.PNG", "image"],
  ["anim.gif", "image"],
  ["trailer.webm", "video"],
  ["archive.zip", null],
])("%s is %s", (name, kind) => expect(galleryKindOf(name)).toBe(kind));

it.each([
  [0, 2, ["b", "c", "a", "d"]],
  [3, 0, ["d", "a", "b", "c"]],
  [1, 1, ["a", "b", "c", "d"]],
])("moving item %i to %i", (from, to, order) => expect(moveItem(["a", "b", "c", "d"], from, to)).toEqual(order));
