// A backend rule failure carries its user-facing text as the error's data (a string, or an object with
// `message`); the error's own message adds the request id and the function's stack, so it is not shown.
export function backendMessage(failure: unknown): string | null {
  const data = (failure as { data?: unknown } | null)?.data;
  if (typeof data === "string" && data) return data;
  const message = (data as { message?: unknown } | null)?.message;
  return typeof message === "string" && message ? message : null;
}
