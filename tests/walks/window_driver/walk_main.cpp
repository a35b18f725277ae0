/*
 * Runs one named scenario of a walk inside the real application's process. walk_main looks the
 * scenario up, starts a loopback download server, seeds the settings and state files, then passes
 * start_up the callbacks that create the step timer and publish the back-end. The order matters:
 * folders, server address and fake device are in place before start_up is called. Steps reach the
 * live objects through file-level pointers, which are set on the way in and cleared once start_up
 * has returned.
 */
#include "walk_main.h"

#include <QDesktopServices>
#include <QDir>
#include <QObject>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "app/qor_application.h"
#include "app/start_up.h"
#include "file_management/app_settings.h"
#include "procedures/qor_lib.h"
#include "simulator/demo_devices.h"
#include "support/fakes/loopback_discovery.h"
#include "support/fakes/test_dispatcher.h"
#include "ui/shell/back_end.h"
#include "ui/shell/download_controller.h"

namespace qor::test::walk {

namespace {

// Null until start_up calls on_back_end, so a step that may run earlier asks back_end_ready()
// before it uses back().
qor3_qml_cpp::back_end* the_back_end = nullptr;
QString the_shots;
loopback_http_server* the_http = nullptr;
fake_network_device* the_device = nullptr;

std::filesystem::path xdg(const char* variable) {
    const char* value = std::getenv(variable);
    // An empty value is refused like an unset one: joined with the folder name it would give a
    // relative path, and the walk would write below the working directory.
    if (!value || !*value) {
        std::fprintf(stderr, "%s is not set: a walk runs in folders of its own\n", variable);
        std::_Exit(2);
    }
    return value;
}

// Records what the application asks the desktop to open, instead of opening it.
class url_recorder : public QObject {
    Q_OBJECT
public slots:
    void record(const QUrl& url) { fact("opened_url", url.toString()); }
};

void seed_settings(const walk_settings& s) {
    std::filesystem::create_directories(config_folder());
    qor::app_settings_controller settings(config_folder().string());
    settings.set_first_time_launch(false);
    settings.set_app_mode(s.professional_mode ? qor::app_mode::professional : qor::app_mode::wizard);
    // Changed in place on the controller's own settings, so it has to come before
    // write_app_settings().
    settings.read_application_settings().is_demo_mode = s.demo_mode;
    settings.write_app_settings();
}

// Only what a user who switched demo mode on before the first start would have: every other
// setting is the default, the first-launch flag among them.
void seed_first_launch(const walk_settings& s) {
    std::filesystem::create_directories(config_folder());
    qor::app_settings_controller settings(config_folder().string());
    settings.set_first_time_launch(true);
    settings.read_application_settings().is_demo_mode = s.demo_mode;
    settings.write_app_settings();
}

void seed_passcode(const std::string& passcode) {
    std::filesystem::create_directories(log_folder());
    // A passcode of 1234 gives {"SPC": "1234"}. The stream is a temporary, so the file is closed
    // by the end of this statement, before the application starts.
    std::ofstream(log_folder() / device_shim::SELCOURT_SUB_STATE_FILE) << R"({"SPC": ")" << passcode << R"("})";
}

}  // namespace

qor3_qml_cpp::back_end& back() { return *the_back_end; }
bool back_end_ready() { return the_back_end != nullptr; }
const QString& shots() { return the_shots; }
loopback_http_server& http() { return *the_http; }
fake_network_device* loopback_device() { return the_device; }

// Named after the application, as the start-up names its folders.
std::filesystem::path config_folder() { return xdg("XDG_CONFIG_HOME") / "QOR Talvane"; }
std::filesystem::path log_folder() { return xdg("XDG_DATA_HOME") / "QOR Talvane"; }

void prepare_document_folders(const std::filesystem::path& documents) {
    std::filesystem::create_directories(log_folder());
    {
        // Declared before the library, so it is destroyed after it; the block ends both before the
        // caller goes on.
        test_dispatcher dispatcher;
        auto lib = qor::qor_lib::initialize(qor::AppType::all_models, &dispatcher, "", log_folder().string());
    }
    std::filesystem::create_directories(config_folder());
    std::filesystem::create_directories(documents);
}

int walk_main(int argc, char** argv, const scenario_table& scenarios) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <scenario> <screenshot folder>\n", argv[0]);
        return 2;
    }
    const auto found = scenarios.find(argv[1]);
    if (found == scenarios.end()) {
        std::fprintf(stderr, "unknown scenario %s\n", argv[1]);
        return 2;
    }
    const walk_settings& settings = found->second.settings;
    the_shots = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(the_shots);

    // Nothing downloads from outside: the launch screen's version check asks this server.
    loopback_http_server downloads;
    the_http = &downloads;
    const std::string newest = settings.newest_version;
    // Holds its own copy of the version. The target is matched by prefix, so a query string after
    // current.php still gets the answer; every other target gets 404.
    downloads.set_script([newest](const http_request& r) {
        if (!newest.empty() && r.target.rfind("/downloads/current.php", 0) == 0) {
            return http_answer::ok(newest);
        }
        return http_answer::status_only(404);
    });
    qor3_qml_cpp::download_controller::set_server_base(QString::fromStdString(downloads.base_address()));

    // Runs before the seeding below, so with write_settings on, the seeded settings are written
    // after whatever this hook leaves in the folders.
    if (settings.before_start) {
        settings.before_start();
    }
    if (settings.write_settings) {
        if (settings.first_launch) {
            seed_first_launch(settings);
        } else {
            seed_settings(settings);
        }
    }
    if (settings.first_subwoofer_passcode) {
        seed_passcode(*settings.first_subwoofer_passcode);
    }
    std::unique_ptr<fake_network_device> device;
    if (settings.loopback_device) {
        device = std::make_unique<fake_network_device>(*settings.loopback_device);
        the_device = device.get();
    }

    std::vector<step> steps;
    // A first launch shows no release notes; waiting for their window there would run into the
    // step time limit.
    if (settings.close_release_notes && !settings.first_launch) {
        steps.push_back({"release notes", [] { return window_shown(QStringLiteral("release_notes_window")); },
                         [] { find_window(QStringLiteral("release_notes_window"))->close(); }});
    }
    // The factory is called only now, so it can already use shots(), http() and loopback_device(),
    // but not back().
    for (auto& s : found->second.steps()) {
        steps.push_back(std::move(s));
    }

    url_recorder recorder;
    qor3_qml_cpp::start_up_options options;
    // Captures locals by reference, which is sound because start_up returns before they go. The
    // steps are moved out, so this serves one application object only; that object is the parent
    // of window_steps and deletes it.
    options.on_application = [&steps, &recorder](qor_application& app) {
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "record");
        }
        new window_steps(&app, std::move(steps));
    };
    options.on_back_end = [](qor3_qml_cpp::back_end& b, QQmlApplicationEngine&) { the_back_end = &b; };
    // Without a device the port passed is 0. This assignment comes first because the lines below
    // write through discovery.
    options.back_end.discovery = loopback_demo_settings(settings.record_connections, device ? device->udp_port() : 0);
    options.back_end.discovery->command_clock = settings.command_clock;
    if (settings.finders) {
        // Copies the current loopback factory before the slot is overwritten; calling the slot
        // from inside the new function would recurse without end. The scenario's finders are then
        // filled into the config the loopback factory made.
        options.back_end.discovery->finder_config = [loopback = options.back_end.discovery->finder_config,
                                                     fill = settings.finders] {
            auto config = loopback();
            fill(config);
            return config;
        };
    }
    options.back_end.procedures = settings.procedures;

    // The application sees only the program name, not the scenario and folder arguments. Qt keeps
    // references to argc and argv, so both are locals that outlive the application.
    int app_argc = 1;
    char* app_argv[] = {argv[0], nullptr};
    const int status = qor3_qml_cpp::start_up(app_argc, app_argv, std::move(options));
    // The handlers point at the local recorder, so they are removed before it is destroyed.
    for (const char* scheme : {"http", "https", "file"}) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    the_back_end = nullptr;
    the_device = nullptr;
    the_http = nullptr;
    // Printed as well as returned, since expect_clean_end checks both; a process that ended early
    // leaves no status fact.
    fact("status", status);
    return status;
}

}  // namespace qor::test::walk

#include "walk_main.moc"
