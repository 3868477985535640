// The text to show for a failure. Host commands reject with their error text (a string); ethers'
// errors carry a short `reason` next to a long message that embeds the whole request.
export function errorMessage(error: unknown, fallback: string): string {
  if (typeof error === "string" && error) return error;
  if (error && typeof error === "object") {
    const { reason, message } = error as { reason?: unknown; message?: unknown };
    if (typeof reason === "string" && reason) return reason;
    if (typeof message === "string" && message) return message;
  }
  return fallback;
}
