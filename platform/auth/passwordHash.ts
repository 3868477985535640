import { randomBytes, scrypt, timingSafeEqual, type ScryptOptions } from "node:crypto";

// Better Auth's own format and parameters: "<salt hex>:<key hex>", scrypt N=16384, r=16, p=1, 64
// bytes, the salt's hex text as the salt. Its default runs scrypt in JavaScript on the event loop, so
// every password check stalls every other request; node's scrypt runs on the thread pool and
// gives the same keys, so stored hashes keep working either way.
const KEY_BYTES = 64;
const OPTIONS: ScryptOptions = { N: 16384, r: 16, p: 1, maxmem: 128 * 16384 * 16 * 2 };

function derive(password: string, salt: string): Promise<Buffer> {
  return new Promise((resolve, reject) =>
    scrypt(password.normalize("NFKC"), salt, KEY_BYTES, OPTIONS, (error, key) => (error ? reject(error) : resolve(key))),
  );
}

export async function hashPassword(password: string): Promise<string> {
  const salt = randomBytes(16).toString("hex");
  return `${salt}:${(await derive(password, salt)).toString("hex")}`;
}

export async function verifyPassword({ hash, password }: { hash: string; password: string }): Promise<boolean> {
  const [salt, key] = hash.split(":");
  if (!salt || !key) throw new Error("Invalid password hash");
  const expected = Buffer.from(key, "hex");
  const actual = await derive(password, salt);
  return expected.length === actual.length && timingSafeEqual(expected, actual);
}
