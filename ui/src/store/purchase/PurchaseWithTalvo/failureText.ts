// The text of a failure from the backend, the wallet or the chain. A rule failure of the backend carries
// its text as `data`; its message also holds the request id and the function's stack.
import { ConvexError } from "convex/values";
import { errorMessage } from "../../chain/errorMessage";

export function failureText(error: unknown, fallback: string): string {
  if (error instanceof ConvexError && typeof error.data === "string" && error.data) return error.data;
  return errorMessage(error, fallback);
}
