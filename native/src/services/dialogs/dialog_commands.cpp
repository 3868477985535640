/*
 * Turns the dialog commands' arguments into MessageBox and FileChooser settings, shows them
 * through HostServices' dialogs and shapes the answers as JSON. Each argument is read with TRY, so
 * the first missing or mistyped one fails the command before any dialog appears.
 */
#include "services/dialogs/dialog_commands.h"

#include "services/host_services.h"

namespace talvo::dialogs {

namespace {

Result<os::MessageKind> read_kind(const Arguments& args) {
    // A missing "kind" means "info". Any value other than the three names is an error that quotes
    // the bad value.
    const auto kind = TRY(args.optional_string("kind")).value_or("info");
    if (kind == "info") return os::MessageKind::Info;
    if (kind == "warning") return os::MessageKind::Warning;
    if (kind == "error") return os::MessageKind::Error;
    return fail("unknown message kind \"" + kind + "\" (expected info, warning or error)");
}

Result<os::MessageButtons> read_buttons(const Arguments& args) {
    // Names are case-sensitive, so "ok" fails. A missing value means YesNo.
    const auto buttons = TRY(args.optional_string("buttons")).value_or("YesNo");
    if (buttons == "Ok") return os::MessageButtons::Ok;
    if (buttons == "OkCancel") return os::MessageButtons::OkCancel;
    if (buttons == "YesNo") return os::MessageButtons::YesNo;
    return fail("unknown buttons \"" + buttons + "\" (expected Ok, OkCancel or YesNo)");
}

}  // namespace

Result<Json> message(Invocation& call) {
    os::MessageBox box;
    box.message = TRY(call.args.string("message"));
    box.title = TRY(call.args.optional_string("title")).value_or("");
    box.kind = TRY(read_kind(call.args));
    box.buttons = TRY(read_buttons(call.args));
    // The labels keep their optional type and stay unset when the arguments omit them.
    box.ok_label = TRY(call.args.optional_string("okLabel"));
    box.cancel_label = TRY(call.args.optional_string("cancelLabel"));
    return Json(TRY(call.shared<HostServices>().dialogs().show_message(box)));
}

Result<Json> open(Invocation& call) {
    os::FileChooser chooser;
    const bool directory = TRY(call.args.optional_boolean("directory")).value_or(false);
    const bool multiple = TRY(call.args.optional_boolean("multiple")).value_or(false);
    chooser.target = directory ? os::ChooserTarget::Folders : os::ChooserTarget::Files;
    chooser.selection = multiple ? os::Selection::Multiple : os::Selection::Single;
    chooser.title = TRY(call.args.optional_string("title")).value_or("");
    if (auto start = TRY(call.args.optional_string("defaultPath"))) chooser.start_in = *start;
    const auto chosen = TRY(call.shared<HostServices>().dialogs().choose(chooser));
    // Nothing chosen gives null. Otherwise a single selection yields one string, and a multiple
    // selection yields an array, even when it holds one path.
    if (chosen.empty()) return Json(nullptr);
    if (chooser.selection == os::Selection::Single) return Json(chosen.front().string());
    Json paths = Json::array();
    for (const auto& path : chosen) paths.push_back(path.string());
    return paths;
}

}  // namespace talvo::dialogs
