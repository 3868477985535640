/*
 * A page script that listens for clicks on the window, so it sees them after the page's own
 * element handlers and skips any they cancelled. composedPath finds links inside shadow trees, SVG
 * links give their address through href.baseVal, and relative addresses resolve against
 * document.baseURI. Same-origin links and pages without the host bridge are left to the browser.
 */
#include "services/opener/link_click_script.h"

namespace talvo::opener {

const std::string_view link_click_script = R"js((() => {
  const openable = ["http:", "https:", "mailto:", "tel:"];
  window.addEventListener("click", (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const path = event.composedPath ? event.composedPath() : [event.target];
    const link = path.find((node) => node instanceof Element && node.localName === "a" && node.href);
    if (!link) return;
    const href = typeof link.href === "string" ? link.href : link.href.baseVal;
    if (!(link.target === "_blank" || event.ctrlKey || event.shiftKey)) return;
    let url;
    try { url = new URL(href, document.baseURI); } catch (error) { return; }
    if (!openable.includes(url.protocol) || url.origin === window.location.origin) return;
    const host = window.__TALVO_HOST__;
    if (!host) return;
    event.preventDefault();
    host.invoke("plugin:opener|open_url", { url: url.href }).catch((error) => console.error(error));
  });
})();)js";

}  // namespace talvo::opener
