/*
 * Gives a test a real back-end that works in a temporary home and searches for devices on
 * loopback. The constructor notes the environment, redirects it and points downloads at the test's
 * own server; back() then builds the back-end on first use. The destructor undoes this in turn:
 * back-end, pending quit, environment.
 */
#include "support/back_end/back_end_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QStandardPaths>
#include <QTimer>
#include <QtGlobal>

#include "support/fakes/fake_network_device.h"
#include "ui/shell/download_controller.h"

namespace qor::test {

qor3_qml_cpp::back_end_initializer::options loopback_back_end_options() {
    qor3_qml_cpp::back_end_initializer::options o;
    o.hardware_threads = [] { return 4u; };
    qor::discovery_settings settings;
    const auto query_port = free_udp_port();
    // The query port is chosen once and captured by value, so repeated calls keep the same target,
    // while the port to listen on is picked anew per call.
    settings.finder_config = [query_port] {
        qor::mini_pals::discovery_and_connection::finder_config config;
        config.network.bind_address = "127.0.0.1";
        config.network.bind_port = free_udp_port();
        config.network.broadcast_address = "127.0.0.1";
        config.network.broadcast_port = query_port;
        return config;
    };
    o.discovery = std::move(settings);
    return o;
}

void use_home(const temp_folder& home) {
    const QByteArray root = QByteArray::fromStdString(home.str());
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_DATA_HOME", root + "/data");
    // Qt works these paths out from the variables just set, so the folders must be created after
    // them.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

namespace {

const char* const home_variables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};

// A back-end that quits (QCoreApplication::quit) marks the thread's event loops to end: every
// loop started afterwards, a signal spy's wait among them, would return at once. The
// application's own loop clears the mark when it starts and again when it ends.
void clear_a_quit() {
    QEventLoop probe;
    // If the loop really runs, this timer ends it with 1; a pending quit makes exec return -1
    // instead.
    QTimer::singleShot(0, &probe, [&probe] { probe.exit(1); });
    if (probe.exec() != -1) {
        return;
    }
    // Queued before exec, which blocks until something ends it.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

}  // namespace

back_end_test::back_end_test() {
    // Must come before use_home, which overwrites these values.
    for (const char* name : home_variables) {
        found_home.emplace_back(qEnvironmentVariableIsSet(name), qgetenv(name));
    }
    use_home(home);
    qor3_qml_cpp::download_controller::set_server_base(QString::fromStdString(download_server.base_address()));
}

back_end_test::~back_end_test() {
    // The back-end goes while the variables still lead to its own home, and before the quit mark
    // is cleared.
    back_.reset();
    // What the next test finds is what this one found.
    clear_a_quit();
    for (std::size_t i = 0; i < found_home.size(); ++i) {
        // A variable that was unset is removed again, not left set to an empty text.
        if (found_home[i].first) {
            qputenv(home_variables[i], found_home[i].second);
        } else {
            qunsetenv(home_variables[i]);
        }
    }
}

qor3_qml_cpp::back_end& back_end_test::back() {
    if (!back_) {
        auto options = loopback_back_end_options();
        // This is a copy, so fakes put into the slots later do not reach this back-end.
        options.procedures = procedures;
        back_ = std::make_unique<qor3_qml_cpp::back_end>(std::move(options));
    }
    return *back_;
}

std::filesystem::path back_end_test::config_path(const std::string& name) const {
    return std::filesystem::path(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString()) /
           name;
}

}  // namespace qor::test
