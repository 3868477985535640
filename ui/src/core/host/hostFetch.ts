// A fetch-compatible client backed by the host's HTTP service. The page asks the host to prepare the
// request (answering a request id), to send it (answering the head and a body id), then pulls the body
// piece by piece: the last byte of each piece is a flag, 1 when the body has ended.
import { base64ToBytes, bytesToBase64 } from "./base64";
import { invokeCommand } from "./nativeHost";

export const REQUEST_CANCELLED = "Request cancelled";

export interface HostFetchOptions extends RequestInit {
  maxRedirections?: number;
  /** Milliseconds. */
  connectTimeout?: number;
  proxy?: unknown;
  danger?: { acceptInvalidCerts?: boolean; acceptInvalidHostnames?: boolean };
}

interface SentResponse {
  status: number;
  statusText: string;
  url: string;
  headers: [string, string][];
  rid: number;
}

const BODYLESS_STATUSES = new Set([101, 103, 204, 205, 304]);

const cancelled = () => new Error(REQUEST_CANCELLED);

/** Settles with the promise, or rejects with "Request cancelled" as soon as the signal aborts. */
function unlessAborted<T>(promise: Promise<T>, signal: AbortSignal | null | undefined): Promise<T> {
  if (!signal) return promise;
  return new Promise<T>((resolve, reject) => {
    const onAbort = () => reject(cancelled());
    if (signal.aborted) return onAbort();
    signal.addEventListener("abort", onAbort, { once: true });
    promise.then(
      (value) => {
        signal.removeEventListener("abort", onAbort);
        resolve(value);
      },
      (error) => {
        signal.removeEventListener("abort", onAbort);
        reject(signal.aborted ? cancelled() : error);
      },
    );
  });
}

function mergedHeaders(given: HeadersInit | undefined, request: Request): [string, string][] {
  const headers = new Headers(given);
  // Headers the Request added on its own (such as the body's content type) fill in what was not given.
  request.headers.forEach((value, name) => {
    if (!headers.has(name)) headers.set(name, value);
  });
  return [...headers.entries()];
}

function bodyStream(bodyId: number, signal: AbortSignal | null | undefined): ReadableStream<Uint8Array> {
  let finished = false;
  const dropBody = () => {
    if (finished) return;
    finished = true;
    invokeCommand("plugin:http|fetch_cancel_body", { rid: bodyId }).catch(() => undefined);
  };
  return new ReadableStream<Uint8Array>({
    start(controller) {
      signal?.addEventListener(
        "abort",
        () => {
          if (finished) return;
          controller.error(cancelled());
          dropBody();
        },
        { once: true },
      );
    },
    async pull(controller) {
      let piece: Uint8Array;
      try {
        piece = base64ToBytes(await invokeCommand<string>("plugin:http|fetch_read_body", { rid: bodyId }));
      } catch (error) {
        if (finished) return;
        controller.error(error);
        dropBody();
        return;
      }
      if (finished) return;
      if (piece.length === 0 || piece[piece.length - 1] === 1) {
        finished = true;
        controller.close();
        return;
      }
      controller.enqueue(piece.slice(0, piece.length - 1));
    },
    cancel() {
      dropBody();
    },
  });
}

/** A Response whose address and headers are the host's, on clones too. */
function hostResponse(body: ReadableStream<Uint8Array> | null, head: SentResponse): Response {
  const adopt = (response: Response) => {
    Object.defineProperty(response, "url", { value: head.url });
    Object.defineProperty(response, "headers", { value: new Headers(head.headers) });
    const clone = response.clone.bind(response);
    Object.defineProperty(response, "clone", { value: () => adopt(clone()) });
    return response;
  };
  return adopt(new Response(body, { status: head.status, statusText: head.statusText }));
}

export async function hostFetch(input: RequestInfo | URL, options: HostFetchOptions = {}): Promise<Response> {
  const { maxRedirections, connectTimeout, proxy, danger, ...init } = options;
  const signal = init.signal;
  if (signal?.aborted) throw cancelled();

  const request = new Request(input, init);
  const bytes = new Uint8Array(await request.arrayBuffer());
  const headers = mergedHeaders(init.headers ?? (input instanceof Request ? input.headers : undefined), request);

  const prepared = invokeCommand<number>("plugin:http|fetch", {
      method: request.method,
      url: request.url,
      headers,
      data: bytes.length > 0 ? bytesToBase64(bytes) : null,
      maxRedirections,
      connectTimeout,
      proxy,
      danger,
  });
  const cancelRequest = (id: number) => void invokeCommand("plugin:http|fetch_cancel", { rid: id }).catch(() => undefined);
  // An abort while the host prepares still cancels the request once its id is known.
  prepared.then((id) => signal?.aborted && cancelRequest(id), () => undefined);
  const rid = await unlessAborted(prepared, signal);

  const onAbort = () => cancelRequest(rid);
  signal?.addEventListener("abort", onAbort, { once: true });

  const head = await unlessAborted(invokeCommand<SentResponse>("plugin:http|fetch_send", { rid }), signal);
  signal?.removeEventListener("abort", onAbort);
  const body = BODYLESS_STATUSES.has(head.status) ? null : bodyStream(head.rid, signal);
  return hostResponse(body, head);
}
