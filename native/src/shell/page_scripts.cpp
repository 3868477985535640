/*
 * Holds the scripts injected into each page, with the bridge script first.
 */
#include "shell/page_scripts.h"

#include "services/opener/link_click_script.h"

namespace talvo {

// The script stops at once if the bridge already exists or the talvo message handler is absent.
// invoke sends {command, args} as JSON and resolves to reply.ok, or throws reply.error when that
// key is present. deliver passes a channel message on only when its load token matches this
// page's. It calls an event's listeners from a copy of the set, so handlers may unsubscribe
// meanwhile and one that throws does not stop the rest. The property is frozen, non-writable and
// non-configurable, so page scripts cannot replace the bridge.
const std::string_view bridge_page_script = R"js((() => {
  if (window.__TALVO_HOST__) return;
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.talvo;
  if (!handler) return;
  // Channel ids start again at 1 on every page load: each load has its own random token, carried in
  // its channels, and native messages for a channel of an earlier load are dropped.
  const pageLoad = Array.from(crypto.getRandomValues(new Uint8Array(16)), (b) => b.toString(16).padStart(2, "0")).join("");
  let nextChannelId = 1;
  let nextListenerId = 1;
  const channels = new Map();
  const listeners = new Map();

  class Channel {
    constructor(onMessage) {
      this.id = nextChannelId++;
      this.onmessage = onMessage || (() => {});
      channels.set(this.id, this);
    }
    close() { channels.delete(this.id); }
    toJSON() { return { __channel__: this.id, __load__: pageLoad }; }
  }

  async function invoke(command, args) {
    const text = await handler.postMessage(JSON.stringify({ command, args: args === undefined ? {} : args }));
    const reply = JSON.parse(text);
    if (Object.prototype.hasOwnProperty.call(reply, "error")) throw reply.error;
    return reply.ok;
  }

  async function listen(event, handlerFn) {
    const id = nextListenerId++;
    if (!listeners.has(event)) listeners.set(event, new Map());
    listeners.get(event).set(id, handlerFn);
    return () => { const set = listeners.get(event); if (set) set.delete(id); };
  }

  function deliver(kind, id, payload, load) {
    if (kind === "channel") {
      if (load !== pageLoad) return;
      const channel = channels.get(id);
      if (channel) channel.onmessage(payload);
      return;
    }
    const set = listeners.get(id);
    if (!set) return;
    for (const fn of Array.from(set.values())) {
      try { fn({ event: id, payload }); } catch (error) { console.error(error); }
    }
  }

  Object.defineProperty(window, "__TALVO_HOST__", {
    value: Object.freeze({ invoke, Channel, listen, __deliver: deliver }),
    writable: false,
    configurable: false,
  });
})();)js";

// The order of this list is the injection order.
std::vector<std::string_view> page_scripts() { return {bridge_page_script, opener::link_click_script}; }

}  // namespace talvo
