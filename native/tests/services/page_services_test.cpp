/*
 * Checks the page services other than HTTP through a ServicesRunner whose opener and dialogs are
 * recorders. The recorders keep what the services asked for (opened, revealed, messages, choosers)
 * and let a test preset the answer (answer, chosen). The tests cover which URLs may be opened,
 * revealing a path, message and folder dialogs, app information, deep links and the permission
 * set. The permission tests compare the commands the host offers with the configured permissions,
 * and show that a refused command never reaches its service.
 */
#include <gtest/gtest.h>

#include <set>

#include "bridge/command_table.h"
#include "support/services_runner.h"

namespace talvo {
namespace {

struct OpenCase {
    const char* name;
    const char* url;
    bool opened;
};

class OpenUrl : public ::testing::TestWithParam<OpenCase> {};

// A URL counts as opened only when the call succeeds and the opener recorded exactly that URL. A
// refusal carries a fixed message and leaves the opener untouched.
TEST_P(OpenUrl, OpensOnlyWebMailAndPhoneAddresses) {
    testing::ServicesRunner runner;
    auto answer = runner.call("plugin:opener|open_url", Json{{"url", GetParam().url}});
    EXPECT_EQ(answer.has_value(), GetParam().opened) << (answer ? "" : answer.error());
    if (GetParam().opened) {
        EXPECT_EQ(runner.opener->opened, std::vector<std::string>{GetParam().url});
    } else {
        EXPECT_EQ(answer.error(), std::string("Not allowed to open url ") + GetParam().url);
        EXPECT_TRUE(runner.opener->opened.empty());
    }
}

// Only http, https (in any letter case), mailto and tel pass. Refused are other schemes (the
// program's own included), a scheme behind a leading space, relative paths, option-like text and
// URLs that do not parse.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenUrl,
    ::testing::Values(OpenCase{"https", "https://store.talvo.gg/game/1", true},
                      OpenCase{"http_upper_case_scheme", "HTTP://example.org/", true},
                      OpenCase{"mailto", "mailto:support@talvo.gg?subject=Hi", true},
                      OpenCase{"tel", "tel:+15551234567", true},
                      OpenCase{"file", "file:///etc/passwd", false},
                      OpenCase{"javascript", "javascript:alert(1)", false},
                      OpenCase{"own_scheme", "talvo://launch", false},
                      OpenCase{"smb", "smb://server/share", false},
                      OpenCase{"scheme_hidden_by_spaces", " https://example.org/", false},
                      OpenCase{"relative", "/library", false},
                      OpenCase{"option_like", "--help", false},
                      OpenCase{"unparseable", "https://exa mple.org/", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RevealItem, NeedsAnAbsolutePath) {
    testing::ServicesRunner runner;
    // A relative path is refused, while an absolute one is recorded as given.
    EXPECT_FALSE(runner.call("plugin:opener|reveal_item_in_dir", Json{{"path", "games/x"}}));
    ASSERT_TRUE(runner.call("plugin:opener|reveal_item_in_dir", Json{{"path", "/tmp"}}));
    EXPECT_EQ(runner.opener->revealed, std::vector<std::filesystem::path>{"/tmp"});
}

TEST(MessageDialog, PassesTextsKindAndButtonsThrough) {
    testing::ServicesRunner runner;
    // A preset answer of false stands for the cancel choice, and the service returns it as JSON
    // false.
    runner.dialogs->answer = false;
    auto answer = runner.call("plugin:dialog|message", Json{{"message", "Version 0.1.6 is available (you have 0.1.5).\n\n<b>x</b>"},
                                                            {"title", "Update available"},
                                                            {"kind", "info"},
                                                            {"okLabel", "Update"},
                                                            {"cancelLabel", "Later"}});
    ASSERT_TRUE(answer) << answer.error();
    EXPECT_EQ(*answer, Json(false));
    ASSERT_EQ(runner.dialogs->messages.size(), 1u);
    const os::MessageBox& box = runner.dialogs->messages.front();
    EXPECT_EQ(box.title, "Update available");
    // The message passes through unchanged, markup and blank lines included.
    EXPECT_EQ(box.message, "Version 0.1.6 is available (you have 0.1.5).\n\n<b>x</b>");
    EXPECT_EQ(box.kind, os::MessageKind::Info);
    // okLabel and cancelLabel become the two button labels, in that order.
    EXPECT_EQ(os::button_labels(box), (std::vector<std::string>{"Update", "Later"}));
}

struct LabelCase {
    const char* name;
    const char* args;
    std::vector<std::string> labels;
};

class MessageButtons : public ::testing::TestWithParam<LabelCase> {};

TEST_P(MessageButtons, DefaultToYesAndNo) {
    testing::ServicesRunner runner;
    // Each row omits the message, so one is added before the call.
    Json args = Json::parse(GetParam().args);
    args["message"] = "?";
    ASSERT_TRUE(runner.call("plugin:dialog|message", args));
    EXPECT_EQ(os::button_labels(runner.dialogs->messages.front()), GetParam().labels);
}

// Each missing label falls back to Yes or No on its own. A buttons choice gives OK and Cancel, or
// a single OK.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageButtons,
    ::testing::Values(LabelCase{"nothing_given", "{}", {"Yes", "No"}},
                      LabelCase{"ok_label_only", R"({"okLabel":"Install"})", {"Install", "No"}},
                      LabelCase{"cancel_label_only", R"({"cancelLabel":"Not now"})", {"Yes", "Not now"}},
                      LabelCase{"ok_cancel", R"({"buttons":"OkCancel"})", {"OK", "Cancel"}},
                      LabelCase{"ok_only", R"({"buttons":"Ok"})", {"OK"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MessageDialog, RefusesUnknownKindsWithoutShowingAnything) {
    testing::ServicesRunner runner;
    // An unknown kind and an unknown buttons value are both refused before any dialog is recorded.
    EXPECT_FALSE(runner.call("plugin:dialog|message", Json{{"message", "x"}, {"kind", "question"}}));
    EXPECT_FALSE(runner.call("plugin:dialog|message", Json{{"message", "x"}, {"buttons", "AbortRetry"}}));
    EXPECT_TRUE(runner.dialogs->messages.empty());
}

TEST(FolderDialog, AnswersThePathOrNull) {
    testing::ServicesRunner runner;
    runner.dialogs->chosen = {"/home/me/Games"};
    // A directory chooser has single selection, with the title and start folder copied from the
    // arguments. A single chosen path comes back as a string.
    auto chosen = runner.call("plugin:dialog|open", Json{{"directory", true}, {"title", "Install location"}, {"defaultPath", "/home/me"}});
    EXPECT_EQ(chosen.value(), Json("/home/me/Games"));
    const os::FileChooser& chooser = runner.dialogs->choosers.front();
    EXPECT_EQ(chooser.target, os::ChooserTarget::Folders);
    EXPECT_EQ(chooser.selection, os::Selection::Single);
    EXPECT_EQ(chooser.title, "Install location");
    EXPECT_EQ(chooser.start_in, std::filesystem::path("/home/me"));

    runner.dialogs->chosen = {"/a", "/b"};
    // With multiple selection the answer is an array of paths, and an empty choice answers null.
    EXPECT_EQ(runner.call("plugin:dialog|open", Json{{"multiple", true}}).value(), Json::array({"/a", "/b"}));
    runner.dialogs->chosen = {};
    EXPECT_EQ(runner.call("plugin:dialog|open", Json{{"directory", true}}).value(), Json(nullptr));
}

TEST(WithoutAWindow, DialogsAndRestartFailClearly) {
    // The setup is built from the configuration and a default RunningProgram. The dialog and
    // restart services then fail with fixed texts.
    HostServicesSetup setup = HostServicesSetup::from_config(AppConfig::current(), os::RunningProgram{});
    testing::ServicesRunner runner(std::move(setup));
    EXPECT_EQ(runner.call("plugin:dialog|message", Json{{"message", "x"}}).error(),
              "dialogs are not available without the program's window");
    EXPECT_EQ(runner.call("plugin:process|restart").error(), "restart is only available in the program's window");
}

TEST(AppInformation, AnswersTheBuildIdentityAndDataDirectory) {
    // The runner is given its data directory, which app_data_dir must answer unchanged.
    testing::ServicesRunner runner(testing::test_setup(), "/home/me/.local/share/app");
    EXPECT_EQ(runner.call("plugin:app|version").value(), Json("0.1.5"));
    EXPECT_EQ(runner.call("plugin:app|name").value(), Json(AppConfig::current().product_name));
    EXPECT_EQ(runner.call("plugin:app|identifier").value(), Json(AppConfig::current().identifier));
    EXPECT_EQ(runner.call("plugin:path|app_data_dir").value(), Json("/home/me/.local/share/app"));
}

TEST(DeepLinks, TheLinksOfTheFirstLaunchAreTheCurrentLink) {
    testing::ServicesRunner runner;
    // Before start_with no link is known, so the current link is null.
    EXPECT_EQ(runner.call("plugin:deep-link|get_current").value(), Json(nullptr));
    // Only arguments in the program's scheme, in any letter case, are kept, in order. Options, web
    // URLs and paths are dropped.
    const std::vector<std::string> arguments = {"--verbose", "talvo://oauth-callback?sessionToken=abc", "https://x.example/",
                                                "/tmp/file", "TALVO://launch?return=http%3A%2F%2Flocalhost"};
    runner.services->deep_links().start_with(arguments);
    EXPECT_EQ(runner.call("plugin:deep-link|get_current").value(),
              Json::array({"talvo://oauth-callback?sessionToken=abc", "TALVO://launch?return=http%3A%2F%2Flocalhost"}));
}

TEST(DeepLinks, LaterLaunchesBroadcastTheirLinksInOrder) {
    testing::ServicesRunner runner;
    runner.services->deep_links().start_with(std::vector<std::string>{});
    auto& links = runner.services->deep_links();
    // A later launch without links emits nothing. Each later launch with links emits one event
    // carrying all of its links, and its list becomes the current link.
    links.receive_later_launch(std::vector<std::string>{"--new-window", "/home"}, runner.runner.host);
    links.receive_later_launch(std::vector<std::string>{"talvo://launch"}, runner.runner.host);
    links.receive_later_launch(std::vector<std::string>{"talvo://oauth-callback?sessionToken=t2", "talvo:x"}, runner.runner.host);
    const auto events = runner.runner.host.events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].key, "deep-link://new-url");
    EXPECT_EQ(events[0].payload, Json::array({"talvo://launch"}));
    EXPECT_EQ(events[1].payload, Json::array({"talvo://oauth-callback?sessionToken=t2", "talvo:x"}));
    EXPECT_EQ(runner.call("plugin:deep-link|get_current").value(), events[1].payload);
}

TEST(PermissionSet, GrantsExactlyTheServicesTheHostOffers) {
    std::set<std::string> offered;
    // The offered and granted sets must match exactly, so a service without its permission, or a
    // permission without its service, fails this test.
    for (const CommandSpec& spec : shell_services()) offered.insert(std::string(spec.name));
    std::set<std::string> granted;
    for (const Json& name : AppConfig::current().permissions.at("permissions")) granted.insert(name.get<std::string>());
    EXPECT_EQ(offered, granted);
}

TEST(PermissionSet, AServiceItDoesNotGrantIsRefusedAndDoesNothing) {
    testing::ServicesRunner runner;
    Json reduced = AppConfig::current().permissions;
    // Removes open_url from a copy of the permissions. The iterator from find becomes an index
    // because the JSON erase here takes a position.
    reduced["permissions"].erase(std::ranges::find(reduced["permissions"], Json("plugin:opener|open_url")) -
                                 reduced["permissions"].begin());
    // A separate Dispatcher shares the runner's host, state and pool but uses the reduced
    // permissions.
    Dispatcher dispatcher(runner.runner.host, runner.runner.state, PermissionSet::from_json(reduced), runner.runner.pool);
    std::promise<Result<Json>> answer;
    dispatcher.dispatch("plugin:opener|open_url", Json{{"url", "https://talvo.gg/"}},
                        [&](Result<Json> result) { answer.set_value(std::move(result)); });
    EXPECT_EQ(answer.get_future().get().error(), "Command plugin:opener|open_url not allowed by the permission set");
    // The refusal arrives through the callback. Waiting for the pool to go idle means no queued
    // work can still open the URL when the recorder is checked.
    runner.runner.pool.wait_idle();
    EXPECT_TRUE(runner.opener->opened.empty());
}

}  // namespace
}  // namespace talvo
