/*
 * Runs the windowed program: run_window builds a WindowApp holding the logging, the page
 * connection, the shared state, the host services and the dispatcher, then hands control to a
 * GApplication. The first command line in the primary instance creates the window and its web
 * view. Later launches reach the running instance as remote command lines, which only pass on deep
 * links and raise the window. Services that need the window or the application reach them through
 * getters that read WindowApp fields; those fields are filled in later and cleared when the window
 * is destroyed. The process ends with std::_Exit once the main loop returns.
 */
#include "shell/gtk/window_app.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#include <gtk/gtk.h>
#include <spdlog/spdlog.h>

#include "app/shared_state.h"
#include "bridge/dispatcher.h"
#include "config/app_config.h"
#include "logging/logging.h"
#include "os/app_dirs.h"
#include "os/running_program.h"
#include "services/host_services.h"
#include "shell/compositing_policy.h"
#include "shell/dev_url.h"
#include "shell/gtk/automation.h"
#include "shell/gtk/gtk_dialogs.h"
#include "shell/gtk/gtk_process_control.h"
#include "shell/gtk/page_connection.h"
#include "shell/gtk/web_view.h"
#include "shell/gtk/window_host.h"

namespace talvo::gtk {

namespace {

// Lives for the whole process, because run_window never destroys it, so the callbacks holding its
// address stay valid until exit.
struct WindowApp {
    WindowApp(const AppConfig& app_config, LoggingSetup log_setup) : config(app_config), logging(std::move(log_setup)) {}

    // A reference, so the configuration passed in must outlive the app.
    const AppConfig& config;
    LoggingSetup logging;
    PageConnection page;
    std::unique_ptr<WindowHost> host;
    StateRegistry state;
    // Runs the dispatcher's work and the cancellation posted on each page load.
    ThreadPool runtime{2};
    std::unique_ptr<Dispatcher> dispatcher;
    std::shared_ptr<HostServices> services;
    // These are filled in after construction; the getters handed to the services read them at call
    // time and may see null.
    GApplication* gtk_app = nullptr;
    GtkWindow* main_window = nullptr;
    WebKitWebView* main_view = nullptr;
    bool automation = false;
};

// The embedded UI, unless TALVO_DEV_URL points the window at the UI's development server.
std::string start_url(const AppConfig& config) {
    if (auto dev = dev_url_from_environment()) return *dev;
    return std::string(app_origin) + "/" + config.window.url;
}

// TALVO_COMPOSITING, or the automatic choice when it is unset or unusable.
CompositingSetting compositing_setting() {
    const char* value = std::getenv("TALVO_COMPOSITING");
    if (auto setting = parse_compositing_setting(value)) return *setting;
    spdlog::warn("TALVO_COMPOSITING={} is neither on, off nor auto; choosing automatically", value);
    return CompositingSetting::Automatic;
}

// The error_code overload keeps a missing or unreadable /dev/dri from throwing: the loop then runs
// no times and the answer is false.
bool has_gpu_render_node() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
}

bool choose_compositing() {
    const CompositingSetting setting = compositing_setting();
    // Software GL is judged from the two environment variables and from whether any renderD node
    // exists; the setting then decides together with that.
    const bool software = software_gl(std::getenv("LIBGL_ALWAYS_SOFTWARE"), std::getenv("GALLIUM_DRIVER"),
                                      has_gpu_render_node());
    const bool compositing = use_compositing(setting, software);
    spdlog::info("web view compositing {} ({} GL)", compositing ? "on" : "off", software ? "software" : "GPU");
    return compositing;
}

void log_start() { spdlog::info("oru-desk starting: version={} pid={}", AppConfig::current().package_version, getpid()); }

void create_main_window(GtkApplication* gtk_app, WindowApp& app) {
    GtkWidget* window = gtk_application_window_new(gtk_app);
    gtk_widget_set_name(window, app.config.window.label.c_str());
    gtk_window_set_title(GTK_WINDOW(window), app.config.window.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window), app.config.window.width, app.config.window.height);
    const std::string url = start_url(app.config);
    // A malformed frame allow-list does not stop the window: the policy is rebuilt with no frame
    // patterns, so frames get nothing beyond the application's own pages.
    auto navigation = NavigationPolicy::create(url, app.config.frame_allow);
    if (!navigation) {
        spdlog::error("the frame allow-list is unusable: {}", navigation.error());
        navigation = NavigationPolicy::create(url, {});
    }
    WebKitWebView* view = create_web_view(
        {*app.dispatcher, app.page, url, std::move(*navigation), app.automation, choose_compositing()});
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    gtk_widget_show_all(window);
    app.main_window = GTK_WINDOW(window);
    app.main_view = view;
    // Requests of a page that is replaced die with it.
    g_signal_connect(view, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer data) {
                         auto& self = *static_cast<WindowApp*>(data);
                         // Cancellation runs on the runtime pool rather than on the GTK thread;
                         // the lambda copies the services pointer so they stay alive until it
                         // runs.
                         if (event == WEBKIT_LOAD_STARTED)
                             self.runtime.post([services = self.services] { services->http().cancel_all(); });
                     }),
                     &app);
    // A driver ending its session closes the browsing context.
    if (app.automation)
        g_signal_connect_swapped(view, "close", G_CALLBACK(gtk_widget_destroy), window);
    // Clearing the pointers lets the dialog, automation and second-launch paths see that no window
    // exists instead of using a destroyed one.
    g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer data) {
                         static_cast<WindowApp*>(data)->main_window = nullptr;
                         static_cast<WindowApp*>(data)->main_view = nullptr;
                     }),
                     &app);
}

std::vector<std::string> arguments_of(GApplicationCommandLine* command_line) {
    int count = 0;
    gchar** argv = g_application_command_line_get_arguments(command_line, &count);
    // Skips the program name; std::min keeps an empty argv from giving a range that starts past
    // its end. With count 3 the result holds argv[1] and argv[2].
    std::vector<std::string> arguments(argv + std::min(count, 1), argv + count);
    g_strfreev(argv);
    return arguments;
}

// A later launch of the program hands over to this one: its deep links go to the page, the window
// comes forward; nothing else of its arguments is used.
void on_second_launch(WindowApp& app, const std::vector<std::string>& arguments) {
    app.services->deep_links().receive_later_launch(arguments, *app.host);
    if (!app.main_window) return;
    gtk_window_deiconify(app.main_window);
    gtk_window_present(app.main_window);
}

int on_command_line(GApplication* gtk_app, GApplicationCommandLine* command_line, gpointer data) {
    auto& app = *static_cast<WindowApp*>(data);
    // A remote command line is a later launch forwarded by GApplication; the 0 returned becomes
    // that launch's exit status while this instance keeps running.
    if (g_application_command_line_get_is_remote(command_line)) {
        on_second_launch(app, arguments_of(command_line));
        return 0;
    }
    app.services->deep_links().start_with(arguments_of(command_line));
    // The window is created only if none exists, so a repeated primary command line does not open
    // a second one.
    if (!app.main_window) create_main_window(GTK_APPLICATION(gtk_app), app);
    return 0;
}

}  // namespace

int run_window(std::span<char*> arguments) {
    std::unique_ptr<WindowApp> app;
    try {
        const AppConfig& config = AppConfig::current();
        // Logging goes to stdout here; the page is connected to it only once the host exists, just
        // below.
        app = std::make_unique<WindowApp>(config, install_logging(os::app_log_dir(config.identifier),
                                                                  ConsoleStream::StandardOutput));
        app->host = std::make_unique<WindowHost>(os::app_data_dir(config.identifier), app->page);
        app->logging.connect_page([host = app->host.get()](const std::string& level, const std::string& message) {
            host->emit("log://log", Json{{"level", level}, {"message", message}});
        });
        register_shared_state(app->state);
        const os::RunningProgram program = os::running_program(arguments);
        HostServicesSetup services = HostServicesSetup::from_config(config, program);
        // The getter defers reading gtk_app, which is set only after gtk_application_new below;
        // the restart target is the AppImage when there is one, with the launch arguments stripped
        // of deep links.
        services.process = std::make_shared<GtkProcessControl>(
            [app = app.get()] { return app->gtk_app; }, program.appimage.value_or(program.executable),
            deep_links::DeepLinks(config.deep_link_schemes).without_links(program.arguments));
        // Dialogs look up the window on each use, so they get null before it is shown and after it
        // is gone.
        services.dialogs = std::make_shared<GtkDialogs>([app = app.get()] { return app->main_window; });
        app->services = install_host_services(app->state, std::move(services));
        app->dispatcher = std::make_unique<Dispatcher>(*app->host, app->state, PermissionSet::from_json(config.permissions),
                                                       app->runtime);
    } catch (const std::exception& error) {
        // Any failure while assembling the services ends the program with status 1 before GTK
        // starts.
        std::cerr << "oru-desk: cannot start: " << error.what() << '\n';
        return 1;
    }

    app->automation = automation_requested(arguments);
    if (app->automation)
        enable_automation([app = app.get()] { return app->main_view; });
    GtkApplication* gtk_app = gtk_application_new(
        app->config.identifier.c_str(),
        GApplicationFlags(G_APPLICATION_HANDLES_COMMAND_LINE | (app->automation ? G_APPLICATION_NON_UNIQUE : 0)));
    app->gtk_app = G_APPLICATION(gtk_app);
    g_signal_connect(gtk_app, "command-line", G_CALLBACK(on_command_line), app.get());
    // startup is emitted only in the primary instance, so only that instance logs the start line.
    g_signal_connect(gtk_app, "startup", G_CALLBACK(+[](GApplication*, gpointer) { log_start(); }), nullptr);
    int status = g_application_run(G_APPLICATION(gtk_app), static_cast<int>(arguments.size()), arguments.data());
    // After the loop the process stops with std::_Exit, which skips destructors and atexit
    // handlers, so WindowApp, its pool and the services are never torn down.
    g_object_unref(gtk_app);
    // Downloads stop where they are; nothing is saved on the way out.
    std::_Exit(status);
}

}  // namespace talvo::gtk
