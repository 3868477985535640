// Typed references to backend functions, addressed as "module:function".
import { makeFunctionReference, type PaginationOptions, type PaginationResult } from "convex/server";

export type Id = string;
export type NoArgs = Record<string, never>;
type Args = Record<string, unknown>;

export const query = <A extends Args = NoArgs, R = unknown>(path: string) => makeFunctionReference<"query", A, R>(path);

/** A query paged by the backend client: its arguments carry `paginationOpts`, its answer is a page. */
export const paginatedQuery = <A extends Args = NoArgs, Item = unknown>(path: string) =>
  makeFunctionReference<"query", A & { paginationOpts: PaginationOptions }, PaginationResult<Item>>(path);

export const mutation = <A extends Args = NoArgs, R = unknown>(path: string) =>
  makeFunctionReference<"mutation", A, R>(path);

export const action = <A extends Args = NoArgs, R = unknown>(path: string) => makeFunctionReference<"action", A, R>(path);
