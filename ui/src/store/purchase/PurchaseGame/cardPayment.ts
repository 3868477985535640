// The card-payment front: its methods and the amounts it lists. No provider processes the payment yet.

export const CARD_PAYMENT_METHODS = [
  { id: "card", label: "Credit Card" },
  { id: "payco", label: "PAYCO" },
  { id: "kakao", label: "KAKAO PAY" },
  { id: "alipay", label: "Alipay" },
  { id: "wechat", label: "WeChat Pay" },
] as const;

export type CardPaymentMethod = (typeof CARD_PAYMENT_METHODS)[number]["id"];

export const DEFAULT_CARD_PAYMENT_METHOD: CardPaymentMethod = "card";

export interface CardAmounts {
  subtotal: number;
  /** The VAT line: 10% of the price, in whole cents. */
  vat: number;
  /** What the user pays: the price, which already includes the VAT. */
  total: number;
}

/** The amounts of a price in cents. The VAT is included in the price, so the total is the price. */
export function cardAmounts(price: number): CardAmounts {
  return { subtotal: price, vat: Math.round(price / 10), total: price };
}

export function notImplementedMessage(title: string, method: CardPaymentMethod): string {
  return `Payment flow for ${title} using ${method} is not implemented yet.`;
}

/** An amount line in dollars with two decimals; unlike a price, 0 reads "$0.00", not "Free". */
export function formatCents(cents: number): string {
  return `$${(cents / 100).toFixed(2)}`;
}
