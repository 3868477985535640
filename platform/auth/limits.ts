import type { BetterAuthOptions, BetterAuthPlugin } from "better-auth";
import { APIError, createAuthMiddleware, isAPIError } from "better-auth/api";
import { WindowCounter, type LimitRule } from "./windowCounter.ts";

/**
 * The header the site server sets to the address a request came from (any value a client sent under
 * that name is replaced), so that the limiter's notion of a client cannot be chosen by the client, as
 * X-Forwarded-For could.
 */
export const CLIENT_ADDRESS_HEADER = "x-talvo-client-address";

const minute = 60;

/**
 * Per client (address the request came from) and path. Every local program and page shares the
 * loopback address, so these allow a little more than one person; the per-address limits below are
 * the ones a guesser meets first.
 */
const CLIENT_RULES: Record<string, LimitRule> = {
  "/sign-in/*": { window: minute, max: 30 },
  "/sign-up/*": { window: minute, max: 30 },
  "/email-otp/verify-email": { window: minute, max: 15 },
  "/email-otp/check-verification-otp": { window: minute, max: 15 },
  "/email-otp/reset-password": { window: minute, max: 15 },
  "/reset-password": { window: minute, max: 10 },
  "/change-password": { window: minute, max: 10 },
  "/email-otp/send-verification-otp": { window: minute, max: 10 },
  "/send-verification-email": { window: minute, max: 10 },
  "/request-password-reset": { window: minute, max: 5 },
  "/email-otp/request-password-reset": { window: minute, max: 5 },
};

interface AddressLimit {
  /** Counter key prefix: paths with the same bucket share one count per address. */
  bucket: string;
  paths: string[];
  /** Every attempt counts. */
  attempts: LimitRule;
  /** Only refused attempts count (a wrong password or code); a new code or reset does not clear them. */
  failures?: LimitRule;
}

/** Per e-mail address, whichever client asks. */
export const ADDRESS_LIMITS: AddressLimit[] = [
  {
    bucket: "password",
    paths: ["/sign-in/email"],
    attempts: { window: minute, max: 5 },
    failures: { window: 15 * minute, max: 10 },
  },
  {
    bucket: "code",
    paths: ["/sign-in/email-otp", "/email-otp/verify-email", "/email-otp/check-verification-otp", "/email-otp/reset-password"],
    attempts: { window: minute, max: 5 },
    failures: { window: 60 * minute, max: 10 },
  },
  {
    bucket: "mail",
    paths: ["/sign-up/email", "/email-otp/send-verification-otp", "/send-verification-email", "/request-password-reset", "/email-otp/request-password-reset"],
    attempts: { window: 10 * minute, max: 5 },
  },
];

const tooMany = (retryAfter: number | null) =>
  new APIError(
    "TOO_MANY_REQUESTS",
    { code: "TOO_MANY_ATTEMPTS", message: "Too many attempts for this address. Please try again later." },
    { "X-Retry-After": String(retryAfter ?? minute) },
  );

/**
 * Better Auth's own limiter, on in every mode (the library turns it on in production only), per
 * client and path, counted in this service's memory.
 */
export function clientRateLimit(): NonNullable<BetterAuthOptions["rateLimit"]> {
  const counter = new WindowCounter();
  return {
    enabled: true,
    window: 10,
    max: 100,
    customRules: CLIENT_RULES,
    customStorage: {
      // The limiter calls consume; get and set are the library's older interface.
      get: async () => null,
      set: async () => undefined,
      consume: async (key, rule) => counter.consume(key, rule),
    },
  };
}

export const clientAddressOptions = { ipAddressHeaders: [CLIENT_ADDRESS_HEADER] };

const addressOf = (body: unknown): string | undefined => {
  const email = (body as { email?: unknown } | undefined)?.email;
  return typeof email === "string" && email.trim() ? email.trim().toLowerCase() : undefined;
};

/**
 * Limits per e-mail address: a guesser who spreads attempts over many clients (or pages without an
 * Origin) still meets them. Attempts are counted before the endpoint runs, failures after it.
 */
export function addressLimits(limits: AddressLimit[] = ADDRESS_LIMITS): BetterAuthPlugin {
  const counter = new WindowCounter();
  const limitFor = (path: string | undefined) => limits.find((limit) => path !== undefined && limit.paths.includes(path));
  return {
    id: "talvo-address-limits",
    hooks: {
      before: [
        {
          matcher: (ctx) => limitFor(ctx.path) !== undefined,
          handler: createAuthMiddleware(async (ctx) => {
            const limit = limitFor(ctx.path)!;
            const address = addressOf(ctx.body);
            if (!address) return;
            if (limit.failures) {
              const failures = counter.check(`${limit.bucket}-failed:${address}`, limit.failures);
              if (!failures.allowed) throw tooMany(failures.retryAfter);
            }
            const attempt = counter.consume(`${limit.bucket}:${address}`, limit.attempts);
            if (!attempt.allowed) throw tooMany(attempt.retryAfter);
          }),
        },
      ],
      after: [
        {
          matcher: (ctx) => limitFor(ctx.path)?.failures !== undefined,
          handler: createAuthMiddleware(async (ctx) => {
            const returned = ctx.context.returned;
            if (!isAPIError(returned) || returned.statusCode === 429 || returned.statusCode >= 500) return;
            const limit = limitFor(ctx.path)!;
            const address = addressOf(ctx.body);
            if (address) counter.add(`${limit.bucket}-failed:${address}`, limit.failures!);
          }),
        },
      ],
    },
  };
}
