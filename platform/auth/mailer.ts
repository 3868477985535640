import nodemailer, { type Transporter } from "nodemailer";

export interface Mail {
  to: string;
  subject: string;
  text: string;
  /** What the mail is for ("email-verification", "sign-in", "password-reset", "account-exists"). */
  kind: string;
  /** The one-time code the mail carries, if any; the development outbox shows it to tests and developers. */
  code?: string;
}

export interface Mailer {
  send(mail: Mail): Promise<void>;
  describe(): string;
}

export interface OutboxEntry extends Mail {
  id: number;
  sentAt: string;
}

/**
 * Development delivery: mails are kept in memory (the newest few hundred), listed to whoever holds the
 * outbox token, and noted in the log, so a developer or a test can read codes without a mail server.
 * Codes appear in that note only when `showCodes` says the log is the console of the person who
 * started the platform; a log that goes to a file never holds them.
 */
export class Outbox implements Mailer {
  readonly #entries: OutboxEntry[] = [];
  #nextId = 1;

  constructor(
    private readonly log: (line: string) => void,
    private readonly options: { showCodes: boolean; capacity?: number } = { showCodes: false },
  ) {}

  async send(mail: Mail): Promise<void> {
    const entry: OutboxEntry = { ...mail, to: mail.to.toLowerCase(), id: this.#nextId++, sentAt: new Date().toISOString() };
    this.#entries.push(entry);
    if (this.#entries.length > (this.options.capacity ?? 500)) this.#entries.shift();
    const code = entry.code ? (this.options.showCodes ? ` — code ${entry.code}` : " (code in the development outbox)") : "";
    this.log(`[mail] to ${entry.to}: ${entry.subject}${code}`);
  }

  /** Oldest first, so the latest mail is the last; optionally only the mails to one address. */
  list(to?: string): OutboxEntry[] {
    const wanted = to?.toLowerCase();
    return this.#entries.filter((entry) => !wanted || entry.to === wanted);
  }

  describe(): string {
    return "development outbox";
  }
}

class SmtpMailer implements Mailer {
  readonly #transport: Transporter;

  constructor(
    url: string,
    private readonly from: string,
  ) {
    this.#transport = nodemailer.createTransport(url);
  }

  async send(mail: Mail): Promise<void> {
    await this.#transport.sendMail({ from: this.from, to: mail.to, subject: mail.subject, text: mail.text });
  }

  describe(): string {
    return `SMTP as ${this.from}`;
  }
}

/** SMTP when `TALVO_SMTP_URL` is set (e.g. smtps://user:pass@mail.example.org), else the development outbox. */
export function createMailer(env: NodeJS.ProcessEnv, log: (line: string) => void, options: { showCodes: boolean }): Mailer {
  const url = env.TALVO_SMTP_URL;
  if (!url) return new Outbox(log, options);
  return new SmtpMailer(url, env.TALVO_MAIL_FROM || "Talvo <no-reply@talvo.test>");
}
