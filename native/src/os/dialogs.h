#pragma once
// Native dialogs: message boxes and the file/folder chooser. Texts are shown as plain text.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/result.h"

namespace talvo::os {

enum class MessageKind { Info, Warning, Error };
enum class MessageButtons { Ok, OkCancel, YesNo };

struct MessageBox {
    std::string title;
    std::string message;
    MessageKind kind = MessageKind::Info;
    MessageButtons buttons = MessageButtons::YesNo;
    std::optional<std::string> ok_label;
    std::optional<std::string> cancel_label;
};

enum class ChooserTarget { Files, Folders };
enum class Selection { Single, Multiple };

struct FileChooser {
    std::string title;
    ChooserTarget target = ChooserTarget::Files;
    Selection selection = Selection::Single;
    std::optional<std::filesystem::path> start_in;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Both wait for the user's answer; call them from a worker thread, never from the UI thread.
    // True when the OK/Yes button was chosen.
    [[nodiscard]] virtual Result<bool> show_message(const MessageBox& box) = 0;
    // The chosen paths; empty when the user cancelled.
    [[nodiscard]] virtual Result<std::vector<std::filesystem::path>> choose(const FileChooser& chooser) = 0;
};

// For a process without a window (the command line): every dialog fails with a clear text.
class NoDialogs final : public Dialogs {
public:
    Result<bool> show_message(const MessageBox&) override { return fail(no_window); }
    Result<std::vector<std::filesystem::path>> choose(const FileChooser&) override { return fail(no_window); }

private:
    static constexpr const char* no_window = "dialogs are not available without the program's window";
};

// The labels of the box's buttons: the OK (or Yes) button first, then the cancel button if any.
inline std::vector<std::string> button_labels(const MessageBox& box) {
    switch (box.buttons) {
    case MessageButtons::Ok: return {box.ok_label.value_or("OK")};
    case MessageButtons::OkCancel: return {box.ok_label.value_or("OK"), box.cancel_label.value_or("Cancel")};
    case MessageButtons::YesNo: return {box.ok_label.value_or("Yes"), box.cancel_label.value_or("No")};
    }
    return {};
}

}  // namespace talvo::os
