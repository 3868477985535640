// The peer of the bridge benchmarks: the least a WebKitGTK program can do to show a page in a
// 1280×720 window and answer the page's calls. It loads $TALVO_DEV_URL and gives the page the same
// `__TALVO_HOST__.invoke` wire (a script message with reply, JSON both ways), answered at once on the
// main thread with a fixed reply, so whatever the desktop program adds on top shows as the ratio.
#include <gtk/gtk.h>
#include <stdlib.h>
#include <webkit2/webkit2.h>

static const char invoke_script[] =
    "window.__TALVO_HOST__ = { async invoke(command, args) {"
    "  const text = await window.webkit.messageHandlers.talvo.postMessage("
    "      JSON.stringify({ command, args: args === undefined ? {} : args }));"
    "  const reply = JSON.parse(text);"
    "  if (Object.prototype.hasOwnProperty.call(reply, 'error')) throw reply.error;"
    "  return reply.ok;"
    "} };";

static gboolean on_message(WebKitUserContentManager* manager, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer data) {
    (void)manager;
    (void)data;
    JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), "{\"ok\":[]}");
    webkit_script_message_reply_return_value(reply, answer);
    g_object_unref(answer);
    return TRUE;
}

int main(int argc, char** argv) {
    const char* url = getenv("TALVO_DEV_URL");
    if (!url) {
        g_printerr("usage: TALVO_DEV_URL=<page> %s\n", argv[0]);
        return 2;
    }
    gtk_init(&argc, &argv);
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    WebKitUserScript* script = webkit_user_script_new(invoke_script, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, NULL, NULL);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);
    g_signal_connect(content, "script-message-with-reply-received::talvo", G_CALLBACK(on_message), NULL);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "talvo", NULL);

    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1280, 720);
    GtkWidget* view = webkit_web_view_new_with_user_content_manager(content);
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    gtk_widget_show_all(window);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), url);
    gtk_main();
    return 0;
}
