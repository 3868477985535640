#pragma once
// "plugin:dialog|…": the message box and the file/folder chooser. Async: they wait for the user.
#include "bridge/invocation.h"
#include "core/json.h"
#include "core/result.h"

namespace talvo::dialogs {

// `message`, `title`?, `kind`? ("info", "warning", "error"), `buttons`? ("Ok", "OkCancel", "YesNo";
// YesNo by default), `okLabel`?, `cancelLabel`? → true when the OK/Yes button was chosen.
Result<Json> message(Invocation& call);
// `directory`?, `multiple`?, `title`?, `defaultPath`? → the chosen path (a list with `multiple`), or null.
Result<Json> open(Invocation& call);

}  // namespace talvo::dialogs
