// Reads one-time codes from the platform's development outbox (GET /dev/outbox?to=…, oldest first),
// with the outbox token from the platform's data folder.
import { inject } from "vitest";

interface OutboxMail {
  to: string;
  kind: string;
  code?: string;
}

/** The codes of one kind sent to an address so far, oldest first. */
export async function codesSent(siteUrl: string, to: string, kind: string): Promise<string[]> {
  const response = await fetch(`${siteUrl}/dev/outbox?to=${encodeURIComponent(to)}`, {
    headers: { authorization: `Bearer ${inject("outboxToken")}` },
  });
  if (!response.ok) throw new Error(`the outbox answered ${response.status}`);
  const mails = (await response.json()) as OutboxMail[];
  return mails.filter((mail) => mail.kind === kind && mail.code).map((mail) => mail.code!);
}

/** Waits until the `number`-th mail of a kind (counting from 1, in sending order) reached the address. */
export async function waitForCode(siteUrl: string, to: string, kind: string, number = 1, timeoutMs = 20_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const codes = await codesSent(siteUrl, to, kind);
    if (codes.length >= number) return codes[number - 1];
    if (Date.now() > deadline) throw new Error(`no ${kind} mail number ${number} reached ${to} within ${timeoutMs} ms`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}
