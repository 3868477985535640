// How a failed function is reported: clients get the text a Convex dev
// deployment sends ("[Request ID: …] Server Error\nUncaught Error: <message>")
// plus, for a ConvexError, its data; callers inside the backend get the bare
// message and data.
import type { JSONValue } from "convex/values";
import { randomUUID } from "node:crypto";

export interface FunctionFailure {
  /** The text sent to clients. */
  clientMessage: string;
  /** The thrown error's own message. */
  message: string;
  /** The data of a thrown ConvexError, in Convex JSON form. */
  data?: JSONValue;
  /** True for errors the function raised on purpose (ConvexError, bad arguments). */
  expected: boolean;
}

const REQUEST_ID_PREFIX = randomUUID().slice(0, 8);
let requestCount = 0;

export function newRequestId(): string {
  // Unique, not secret: a random prefix per process and a counter cost far less per call than
  // fresh random bytes, and every function run needs one.
  return `${REQUEST_ID_PREFIX}${(++requestCount).toString(16).padStart(8, "0")}`;
}

function serverError(requestId: string, text: string) {
  return `[Request ID: ${requestId}] Server Error\n${text}`;
}

/** A failure raised by the backend itself (unknown function, invalid arguments…). */
export function systemFailure(requestId: string, message: string): FunctionFailure {
  return { clientMessage: serverError(requestId, message), message, expected: true };
}

export function failureFromThrown(requestId: string, thrown: unknown): FunctionFailure {
  if (typeof thrown === "object" && thrown !== null && Symbol.for("ConvexError") in thrown) {
    const error = thrown as { message: string; data: unknown };
    // The registration wrapper has already turned `data` into Convex JSON text.
    const data = typeof error.data === "string" ? (JSON.parse(error.data) as JSONValue) : null;
    return {
      clientMessage: serverError(requestId, `Uncaught ConvexError: ${error.message}`),
      message: error.message,
      data,
      expected: true,
    };
  }
  if (thrown instanceof Error) {
    const nested = thrown as Error & { data?: JSONValue };
    // A ConvexError raised by a nested call keeps its data on the way out.
    return {
      clientMessage: serverError(requestId, `Uncaught ${thrown.name}: ${thrown.message}`),
      message: thrown.message,
      ...(nested.data !== undefined ? { data: nested.data } : {}),
      expected: nested.data !== undefined,
    };
  }
  const message = String(thrown);
  return { clientMessage: serverError(requestId, `Uncaught ${message}`), message, expected: false };
}

/** The error a nested call rethrows inside its caller (see performAsyncSyscall). */
export function nestedError(failure: FunctionFailure): Error {
  const error = new Error(failure.message) as Error & { data?: JSONValue };
  if (failure.data !== undefined) error.data = failure.data;
  return error;
}
