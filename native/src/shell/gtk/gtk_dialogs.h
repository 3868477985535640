#pragma once
// Message boxes and file choosers as GTK dialogs over the main window.
#include <functional>

#include <gtk/gtk.h>

#include "os/dialogs.h"

namespace talvo::gtk {

// Shows a message box and returns at once (main thread only); `answered` later receives true when
// the OK/Yes button was chosen, false for the other button or a closed box. Texts are plain text.
void show_message_box(GtkWindow* parent, const os::MessageBox& box, std::function<void(bool)> answered);

class GtkDialogs final : public os::Dialogs {
public:
    // `parent` answers the window to attach dialogs to (or null); it is asked on the main thread.
    explicit GtkDialogs(std::function<GtkWindow*()> parent) : parent_(std::move(parent)) {}

    Result<bool> show_message(const os::MessageBox& box) override;
    Result<std::vector<std::filesystem::path>> choose(const os::FileChooser& chooser) override;

private:
    std::function<GtkWindow*()> parent_;
};

}  // namespace talvo::gtk
