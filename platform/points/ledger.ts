import type Database from "better-sqlite3";

export type TransactionType = "earned" | "rewarded" | "charged" | "used" | "deducted";
const CREDITS: TransactionType[] = ["earned", "rewarded", "charged"];

/** A user may hold at most this many points; credits beyond it are cut to the limit. */
export const POINTS_LIMIT = 200_000;

export interface PointsTransaction {
  id: string;
  createdAt: string;
  serviceName: string;
  description: string;
  amount: number;
  type: TransactionType;
}

export interface TransactionPage {
  data: PointsTransaction[];
  total: number;
  page: number;
  limit: number;
  totalPages: number;
}

export interface PointsSummary {
  userId: string;
  totalCpEarned: number;
  totalCpRedeemed: number;
  availableCp: number;
}

interface TransactionRow {
  id: number;
  created_at: string;
  service_name: string;
  description: string;
  amount: number;
  type: TransactionType;
}

/** Every user's point transactions. */
export class PointsLedger {
  readonly #db: Database.Database;

  constructor(db: Database.Database) {
    this.#db = db;
    this.#db.exec(`
      CREATE TABLE IF NOT EXISTS cp_transaction (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        user_id TEXT NOT NULL,
        created_at TEXT NOT NULL,
        service_name TEXT NOT NULL,
        description TEXT NOT NULL,
        amount INTEGER NOT NULL CHECK (amount > 0),
        type TEXT NOT NULL CHECK (type IN ('earned', 'rewarded', 'charged', 'used', 'deducted'))
      );
      CREATE INDEX IF NOT EXISTS cp_transaction_by_user ON cp_transaction (user_id, created_at DESC, id DESC);
    `);
  }

  summary(userId: string): PointsSummary {
    const row = this.#db
      .prepare(
        `SELECT
           COALESCE(SUM(CASE WHEN type IN ('earned', 'rewarded', 'charged') THEN amount END), 0) AS earned,
           COALESCE(SUM(CASE WHEN type IN ('used', 'deducted') THEN amount END), 0) AS redeemed
         FROM cp_transaction WHERE user_id = ?`,
      )
      .get(userId) as { earned: number; redeemed: number };
    return { userId, totalCpEarned: row.earned, totalCpRedeemed: row.redeemed, availableCp: row.earned - row.redeemed };
  }

  page(userId: string, page: number, limit: number): TransactionPage {
    const { total } = this.#db.prepare("SELECT COUNT(*) AS total FROM cp_transaction WHERE user_id = ?").get(userId) as {
      total: number;
    };
    const rows = this.#db
      .prepare(
        `SELECT id, created_at, service_name, description, amount, type FROM cp_transaction
         WHERE user_id = ? ORDER BY created_at DESC, id DESC LIMIT ? OFFSET ?`,
      )
      .all(userId, limit, (page - 1) * limit) as TransactionRow[];
    return {
      data: rows.map((row) => ({
        id: String(row.id),
        createdAt: row.created_at,
        serviceName: row.service_name,
        description: row.description,
        amount: row.amount,
        type: row.type,
      })),
      total,
      page,
      limit,
      totalPages: Math.max(1, Math.ceil(total / limit)),
    };
  }

  /**
   * Records a transaction. Credits stop at the points limit and debits cannot exceed the balance;
   * answers the amount actually recorded (0 when nothing could be).
   */
  record(entry: { userId: string; type: TransactionType; amount: number; serviceName: string; description: string; at?: Date }): number {
    if (!Number.isSafeInteger(entry.amount) || entry.amount <= 0) throw new Error("amount must be a positive whole number");
    return this.#db.transaction(() => {
      const { availableCp } = this.summary(entry.userId);
      const amount = CREDITS.includes(entry.type)
        ? Math.min(entry.amount, POINTS_LIMIT - availableCp)
        : entry.amount <= availableCp
          ? entry.amount
          : 0;
      if (amount <= 0) return 0;
      this.#db
        .prepare(
          "INSERT INTO cp_transaction (user_id, created_at, service_name, description, amount, type) VALUES (?, ?, ?, ?, ?, ?)",
        )
        .run(entry.userId, (entry.at ?? new Date()).toISOString(), entry.serviceName, entry.description, amount, entry.type);
      return amount;
    })();
  }

  hasTransactions(userId: string): boolean {
    return this.#db.prepare("SELECT 1 FROM cp_transaction WHERE user_id = ? LIMIT 1").get(userId) !== undefined;
  }
}
