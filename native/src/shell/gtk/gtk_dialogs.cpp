/*
 * Shows message boxes and file choosers on the GTK main thread for callers on other threads.
 * show_message_box builds a modal dialog and reports its answer through a callback exactly once.
 * GtkDialogs posts that work to the main loop and blocks on a promise until the answer arrives.
 * For that reason both methods refuse to run on the UI thread itself: waiting there would stop the
 * loop that has to deliver the answer.
 */
#include "shell/gtk/gtk_dialogs.h"

#include <future>
#include <memory>

#include "shell/gtk/main_thread.h"

namespace talvo::gtk {

namespace {

// Info goes to the information type after the switch, as does any value the switch does not name.
GtkMessageType message_type(os::MessageKind kind) {
    switch (kind) {
    case os::MessageKind::Warning: return GTK_MESSAGE_WARNING;
    case os::MessageKind::Error: return GTK_MESSAGE_ERROR;
    case os::MessageKind::Info: break;
    }
    return GTK_MESSAGE_INFO;
}

// Plain labels: page texts must not turn into mnemonics ("_") or markup.
void add_button(GtkDialog* dialog, const std::string& label, GtkResponseType response) {
    // can_default lets the button become the default widget, so the default response set later
    // makes Enter choose OK.
    GtkWidget* button = gtk_button_new_with_label(label.c_str());
    gtk_widget_set_can_default(button, TRUE);
    gtk_widget_show(button);
    gtk_dialog_add_action_widget(dialog, button, response);
}

// Answers exactly once: the first response, or "not chosen" if the box goes away without one.
struct PendingAnswer {
    std::function<void(bool)> answered;
    // The callback is moved out and cleared before it runs. A response followed by the destroy it
    // triggers therefore answers only once.
    void give(bool chosen) {
        if (!answered) return;
        auto callback = std::move(answered);
        answered = nullptr;
        callback(chosen);
    }
};

// The UI thread is taken to be the thread that owns GLib's default main context.
bool on_ui_thread() { return g_main_context_is_owner(g_main_context_default()); }

constexpr const char* waiting_on_ui_thread = "a dialog cannot wait for its answer on the UI thread";

}  // namespace

void show_message_box(GtkWindow* parent, const os::MessageBox& box, std::function<void(bool)> answered) {
    // The message goes through "%s" so that its text is never read as a format string; the box is
    // modal and is destroyed along with its parent.
    GtkWidget* widget = gtk_message_dialog_new(parent, GtkDialogFlags(GTK_DIALOG_DESTROY_WITH_PARENT | GTK_DIALOG_MODAL),
                                               message_type(box.kind), GTK_BUTTONS_NONE, "%s", box.message.c_str());
    GtkDialog* dialog = GTK_DIALOG(widget);
    if (!box.title.empty()) gtk_window_set_title(GTK_WINDOW(widget), box.title.c_str());
    // button_labels must give at least one label. A second label becomes Cancel, added before OK
    // so that OK ends up last.
    const auto labels = os::button_labels(box);
    if (labels.size() > 1) add_button(dialog, labels[1], GTK_RESPONSE_CANCEL);
    add_button(dialog, labels[0], GTK_RESPONSE_OK);
    gtk_dialog_set_default_response(dialog, GTK_RESPONSE_OK);

    // Both handlers share pending. The destroy connection's notifier frees it when that connection
    // is released as the widget goes away, after the destroy handler has answered "not chosen" if
    // nothing else did.
    auto* pending = new PendingAnswer{std::move(answered)};
    // Any response other than OK, closing the window included, counts as not chosen; the dialog is
    // destroyed straight after answering.
    g_signal_connect(widget, "response", G_CALLBACK(+[](GtkDialog* self, gint response, gpointer data) {
                         static_cast<PendingAnswer*>(data)->give(response == GTK_RESPONSE_OK);
                         gtk_widget_destroy(GTK_WIDGET(self));
                     }),
                     pending);
    g_signal_connect_data(
        widget, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) { static_cast<PendingAnswer*>(data)->give(false); }),
        pending, [](gpointer data, GClosure*) { delete static_cast<PendingAnswer*>(data); }, GConnectFlags(0));
    gtk_window_present(GTK_WINDOW(widget));
}

// The box is copied into the posted work and the promise is shared, so the main thread can still
// answer after this frame's locals would be gone.
Result<bool> GtkDialogs::show_message(const os::MessageBox& box) {
    if (on_ui_thread()) return fail(waiting_on_ui_thread);
    auto answer = std::make_shared<std::promise<bool>>();
    auto chosen = answer->get_future();
    run_on_main_thread([this, box, answer] {
        show_message_box(parent_(), box, [answer](bool ok) { answer->set_value(ok); });
    });
    return chosen.get();
}

// Same hand-off as show_message, but with a native chooser. Cancelling or closing it gives an
// empty list rather than a failure.
Result<std::vector<std::filesystem::path>> GtkDialogs::choose(const os::FileChooser& request) {
    if (on_ui_thread()) return fail(waiting_on_ui_thread);
    using Paths = std::vector<std::filesystem::path>;
    auto answer = std::make_shared<std::promise<Paths>>();
    auto chosen = answer->get_future();
    run_on_main_thread([this, request, answer] {
        const GtkFileChooserAction action = request.target == os::ChooserTarget::Folders
                                                ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                : GTK_FILE_CHOOSER_ACTION_OPEN;
        GtkFileChooserNative* native = gtk_file_chooser_native_new(request.title.empty() ? nullptr : request.title.c_str(),
                                                                   parent_(), action, nullptr, nullptr);
        GtkFileChooser* chooser = GTK_FILE_CHOOSER(native);
        gtk_file_chooser_set_select_multiple(chooser, request.selection == os::Selection::Multiple);
        // Local files only, so that every chosen entry has a file name to become a path.
        gtk_file_chooser_set_local_only(chooser, TRUE);
        // An existing folder opens the chooser inside it. Anything else, including a missing path
        // or a failed check, is passed as a file name to preselect.
        if (request.start_in) {
            std::error_code error;
            if (std::filesystem::is_directory(*request.start_in, error))
                gtk_file_chooser_set_current_folder(chooser, request.start_in->c_str());
            else
                gtk_file_chooser_set_filename(chooser, request.start_in->c_str());
        }
        // A heap copy of the shared pointer travels as the signal's data and keeps the promise
        // alive until the response handler deletes it.
        auto* pending = new std::shared_ptr<std::promise<Paths>>(answer);
        g_signal_connect(native, "response", G_CALLBACK(+[](GtkNativeDialog* self, gint response, gpointer data) {
                             auto* promise = static_cast<std::shared_ptr<std::promise<Paths>>*>(data);
                             Paths paths;
                             if (response == GTK_RESPONSE_ACCEPT) {
                                 // The caller owns both the list and each string, so each is freed
                                 // once it has been copied into paths.
                                 GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(self));
                                 for (GSList* item = names; item; item = item->next) {
                                     paths.emplace_back(static_cast<char*>(item->data));
                                     g_free(item->data);
                                 }
                                 g_slist_free(names);
                             }
                             (*promise)->set_value(std::move(paths));
                             delete promise;
                             // Releases the reference made by gtk_file_chooser_native_new, ending
                             // the chooser after its single response.
                             g_object_unref(self);
                         }),
                         pending);
        gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), TRUE);
        gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
    });
    return chosen.get();
}

}  // namespace talvo::gtk
