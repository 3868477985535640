import { randomBytes } from "node:crypto";
import fs from "node:fs";
import path from "node:path";
import { writeFileAtomic } from "../shared/files.ts";
import type { AuthService } from "./service.ts";
import type { Role } from "./sync.ts";

export const DEMO_ACCOUNTS: { email: string; name: string; role: Role }[] = [
  { email: "player@talvo.test", name: "Demo Player", role: "user" },
  { email: "developer@talvo.test", name: "Demo Developer", role: "developer" },
  { email: "admin@talvo.test", name: "Demo Admin", role: "admin" },
];

export interface DemoAccount {
  email: string;
  role: Role;
  userId: string;
}

const FILE_NAME = "demo-accounts.txt";
const HEADER =
  "# Demo accounts of the local Talvo platform: e-mail, password, role.\n" +
  "# Generated at first start; delete the data folder to start over.\n";

function readPasswordLines(file: string): Map<string, string> {
  const lines = new Map<string, string>();
  if (!fs.existsSync(file)) return lines;
  for (const line of fs.readFileSync(file, "utf8").split("\n")) {
    if (!line || line.startsWith("#")) continue;
    lines.set(line.split("\t")[0], line);
  }
  return lines;
}

export const demoAccountsFile = (dataDir: string) => path.join(dataDir, FILE_NAME);

/**
 * Creates the demo player, developer and admin on first start (verified, with random passwords written
 * to demo-accounts.txt, mode 0600). The passwords are printed once, and only when `showPasswords` says
 * the log is the console of the person who started the platform, never into a log file. Accounts that
 * already exist are left alone.
 */
export async function ensureDemoAccounts(
  service: AuthService,
  dataDir: string,
  log: (line: string) => void,
  { showPasswords }: { showPasswords: boolean } = { showPasswords: false },
): Promise<DemoAccount[]> {
  const context = await service.auth.$context;
  const file = demoAccountsFile(dataDir);
  const lines = readPasswordLines(file);
  const accounts: DemoAccount[] = [];
  const created: string[] = [];

  for (const demo of DEMO_ACCOUNTS) {
    const existing = await context.internalAdapter.findUserByEmail(demo.email);
    if (existing) {
      accounts.push({ email: demo.email, role: demo.role, userId: existing.user.id });
      continue;
    }
    const password = randomBytes(12).toString("base64url");
    const user = await context.internalAdapter.createUser({
      email: demo.email,
      name: demo.name,
      emailVerified: true,
      role: demo.role,
    });
    await context.internalAdapter.linkAccount({
      userId: user.id,
      providerId: "credential",
      accountId: user.id,
      password: await context.password.hash(password),
    });
    const line = `${demo.email}\t${password}\t${demo.role}`;
    lines.set(demo.email, line);
    created.push(line);
    accounts.push({ email: demo.email, role: demo.role, userId: user.id });
  }

  if (created.length > 0) {
    writeFileAtomic(file, HEADER + [...lines.values()].join("\n") + "\n", 0o600);
    if (showPasswords) {
      log(`[auth] demo accounts created (e-mail, password, role), also in ${file}:`);
      for (const line of created) log(`[auth]   ${line.replaceAll("\t", "  ")}`);
    } else {
      log(`[auth] demo accounts created; their e-mail addresses and passwords are in ${file}`);
    }
  }
  return accounts;
}
