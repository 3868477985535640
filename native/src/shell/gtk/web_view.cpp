/*
 * Builds the application's web view. The embedded UI is served through the app scheme, the page
 * scripts are injected, and the page's talvo messages go to the dispatcher, with replies given on
 * the main thread. Load events switch the PageConnection between holding back and delivering. The
 * NavigationPolicy keeps the window on the application's documents and keeps other sites' error
 * pages out. Alerts become native message boxes, and the right-click menu loses its browser
 * entries.
 */
#include "shell/gtk/web_view.h"

#include <spdlog/spdlog.h>

#include "assets/asset_table.h"
#include "shell/gtk/gtk_dialogs.h"
#include "shell/gtk/main_thread.h"
#include "shell/context_menu_policy.h"
#include "shell/gtk/web_context.h"
#include "shell/page_scripts.h"


namespace talvo::gtk {

namespace {

// A request without a path asks for "/". A miss from serve_asset is answered as a not-found error.
void serve_app_request(WebKitURISchemeRequest* request, gpointer) {
    const char* path = webkit_uri_scheme_request_get_path(request);
    auto asset = serve_asset(embedded_assets(), path ? path : "/");
    if (!asset) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "index.html is missing from the build");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    const gsize size = asset->bytes.size();
    // GLib frees what it takes with g_free, so the copy is made by GLib too.
    GBytes* bytes = g_bytes_new(asset->bytes.data(), size);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    // Both local references are dropped once the stream has been handed to the request.
    webkit_uri_scheme_request_finish(request, stream, static_cast<gint64>(size), asset->mime_type.c_str());
    g_object_unref(stream);
    g_bytes_unref(bytes);
}

// One page call: {"command", "args"} in, {"ok"} or {"error"} back through the message's reply.
gboolean on_command(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer data) {
    // The data is the dispatcher given when this handler was connected.
    auto& dispatcher = *static_cast<Dispatcher*>(data);
    char* text = jsc_value_to_string(value);
    // Parsing without exceptions turns text that is not JSON into a discarded value, which the
    // object check below turns into an error reply.
    Json request = Json::parse(text ? text : "", nullptr, false);
    g_free(text);

    // Replies are JavaScript values of the message's own context, kept alive until the answer comes.
    webkit_script_message_reply_ref(reply);
    JSCContext* context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)));
    // The answer must be called exactly once, because it releases the held reply and context. It
    // may be called from any thread: the reply text is built there, e.g. an ok result of 5 gives
    // {"ok":5}, and only the JavaScript work is posted to the main thread.
    auto answer = [reply, context](Result<Json> result) {
        Json body = result ? Json{{"ok", std::move(*result)}} : Json{{"error", result.error()}};
        std::string body_text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
        run_on_main_thread([reply, context, body_text = std::move(body_text)] {
            JSCValue* reply_value = jsc_value_new_string(context, body_text.c_str());
            webkit_script_message_reply_return_value(reply, reply_value);
            g_object_unref(reply_value);
            g_object_unref(context);
            webkit_script_message_reply_unref(reply);
        });
    };
    if (!request.is_object() || !request.contains("command") || !request["command"].is_string()) {
        answer(fail("invalid bridge message"));
        return TRUE;
    }
    // A missing args becomes an empty object.
    Json args = request.value("args", Json::object());
    dispatcher.dispatch(request["command"].get<std::string>(), std::move(args), std::move(answer));
    // TRUE tells WebKit that the reply will come, either already given above or later through
    // answer.
    return TRUE;
}

// STARTED holds deliveries back; FINISHED runs the held ones and lets later ones through.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto& page = *static_cast<PageConnection*>(data);
    if (event == WEBKIT_LOAD_STARTED) page.page_started();
    if (event == WEBKIT_LOAD_FINISHED) page.page_ready();
}

// The page's alert() is shown as a native message box titled like the window; the page waits for it.
gboolean on_script_dialog(WebKitWebView* view, WebKitScriptDialog* dialog, gpointer) {
    // A WebDriver session answers dialogs itself.
    if (webkit_script_dialog_get_dialog_type(dialog) != WEBKIT_SCRIPT_DIALOG_ALERT ||
        webkit_web_view_is_controlled_by_automation(view))
        return FALSE;
    GtkWindow* window = GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view)));
    const char* title = gtk_window_get_title(window);
    os::MessageBox box{title ? title : "", webkit_script_dialog_get_message(dialog), os::MessageKind::Info,
                       os::MessageButtons::Ok, {}, {}};
    // The dialog is reffed so it outlives this handler. Returning TRUE keeps WebKit from showing
    // its own dialog, and the page waits until the box's answer closes this one.
    webkit_script_dialog_ref(dialog);
    show_message_box(window, box, [dialog](bool) {
        webkit_script_dialog_close(dialog);
        webkit_script_dialog_unref(dialog);
    });
    return TRUE;
}

// The window shows the application's own pages; frames may also show the frame allow-list's pages.
// The page opens outside addresses through the opener.
gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer data) {
    // FALSE leaves WebKit's default decision in place, while ignore followed by TRUE blocks the
    // request. New-window requests are blocked without any check.
    const auto& policy = *static_cast<NavigationPolicy*>(data);
    std::string uri;
    switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
        auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        if (policy.allows_navigation(uri)) return FALSE;
        break;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION: {
        auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        break;
    }
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
        // Only here does the web view say whether the document is the window's own.
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        // Only the window's top document is checked here; subresources and frame documents pass.
        if (!webkit_response_policy_decision_is_main_frame_main_resource(response)) return FALSE;
        uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
        if (policy.allows_window_document(uri)) return FALSE;
        break;
    }
    default:
        return FALSE;
    }
    spdlog::warn("blocked navigation away from the application: {}", uri);
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

// A refused or unreachable page outside the application must not replace the application with an
// error page: the window keeps what it shows.
gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* failing_uri, GError*, gpointer data) {
    const auto& policy = *static_cast<NavigationPolicy*>(data);
    // TRUE suppresses WebKit's error page for failures of addresses the window may not show; a
    // failed load of an allowed document still shows one.
    return failing_uri && !policy.allows_window_document(failing_uri) ? TRUE : FALSE;
}


// Navigation, new-window and save-to-disk stock actions are dropped, and every other action is
// kept, custom items included.
MenuEntry menu_entry_of(WebKitContextMenuItem* item) {
    if (webkit_context_menu_item_is_separator(item)) return MenuEntry::Separator;
    switch (webkit_context_menu_item_get_stock_action(item)) {
    case WEBKIT_CONTEXT_MENU_ACTION_GO_BACK:
    case WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD:
    case WEBKIT_CONTEXT_MENU_ACTION_STOP:
    case WEBKIT_CONTEXT_MENU_ACTION_RELOAD:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK:
        return MenuEntry::Dropped;
    default:
        return MenuEntry::Kept;
    }
}

// Leaves the right-click menu the entries an application window has (see context_menu_policy.h).
gboolean on_context_menu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer) {
    // All items are collected before any is removed, so the list being walked does not change
    // under the loop.
    std::vector<WebKitContextMenuItem*> items;
    std::vector<MenuEntry> entries;
    for (GList* node = webkit_context_menu_get_items(menu); node; node = node->next) {
        auto* item = WEBKIT_CONTEXT_MENU_ITEM(node->data);
        items.push_back(item);
        entries.push_back(menu_entry_of(item));
    }
    const auto shown = shown_menu_entries(entries);
    // shown is in increasing order, so a single cursor walks it alongside the items. E.g. Kept,
    // Separator, Dropped gives shown {0}, and items 1 and 2 are removed.
    for (std::size_t i = 0, next = 0; i < items.size(); ++i) {
        if (next < shown.size() && shown[next] == i) {
            ++next;
            continue;
        }
        webkit_context_menu_remove(menu, items[i]);
    }
    // When every entry is removed, TRUE stops WebKit from showing an empty menu.
    return shown.empty() ? TRUE : FALSE;
}

}  // namespace

WebKitWebView* create_web_view(WebViewSetup setup) {
    WebKitWebContext* context = application_web_context();
    static bool scheme_registered = false;
    // The scheme and its security flags are registered on the shared context on the first call
    // only; later views reuse them.
    if (!scheme_registered) {
        webkit_web_context_register_uri_scheme(context, app_scheme, serve_app_request, nullptr, nullptr);
        WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
        webkit_security_manager_register_uri_scheme_as_secure(security, app_scheme);
        webkit_security_manager_register_uri_scheme_as_cors_enabled(security, app_scheme);
        scheme_registered = true;
    }

    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // Each script is injected into the top frame only, before the document's own scripts run.
    for (std::string_view script : page_scripts()) {
        std::string source(script);
        WebKitUserScript* user_script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
        webkit_user_content_manager_add_script(content, user_script);
        webkit_user_script_unref(user_script);
    }
    // The signal detail talvo matches the handler name registered next, the name the page posts
    // its calls to.
    g_signal_connect(content, "script-message-with-reply-received::talvo", G_CALLBACK(on_command), &setup.dispatcher);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "talvo", nullptr);

    WebKitSettings* settings = webkit_settings_new();
    // setup.compositing selects hardware acceleration always or never, with no on-demand setting
    // in between.
    webkit_settings_set_hardware_acceleration_policy(
        settings, setup.compositing ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context, "settings", settings,
                                              "user-content-manager", content, "is-controlled-by-automation",
                                              setup.controlled_by_automation ? TRUE : FALSE, nullptr));
    // The view now holds the settings and the content manager, so the local references are
    // dropped.
    g_object_unref(settings);
    g_object_unref(content);
    // The page connection learns the view before any load starts, so its load events and
    // deliveries can reach it.
    setup.page.attach(view);
    g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), &setup.page);
    g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), nullptr);
    g_signal_connect(view, "context-menu", G_CALLBACK(on_context_menu), nullptr);
    // One heap policy serves both decide-policy and load-failed. It is deleted when the
    // load-failed connection's closure is released, so that connection alone owns it.
    auto* policy = new NavigationPolicy(std::move(setup.navigation));
    g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), policy);
    g_signal_connect_data(view, "load-failed", G_CALLBACK(on_load_failed), policy,
                          [](gpointer data, GClosure*) { delete static_cast<NavigationPolicy*>(data); }, GConnectFlags(0));
    // Loading starts last, after every handler is connected, so that the first load's events are
    // seen.
    webkit_web_view_load_uri(view, setup.start_url.c_str());
    return view;
}

}  // namespace talvo::gtk
