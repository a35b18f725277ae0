// Runs the application in-process for one main-window scenario (argv[1]), with its screenshots in
// the folder argv[2]. Before the start-up it installs the room stand-in family, points the
// download server at a loopback server and prepares the user's folders (settings, the fixture
// document in the recent list, an auto-save); the steps below then drive the windows and write
// what they see as FACT lines (each road in a file of its own). The test that starts this program gives it fresh HOME and XDG
// folders and an X server of its own.

#include <QDesktopServices>
#include <QDir>
#include <QQmlApplicationEngine>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/qor_application.h"
#include "app/start_up.h"
#include "file_management/app_settings.h"
#include "file_management/file_manager.h"
#include "main_window_scenarios.h"
#include "support/back_end/room_family_for_back_ends.h"
#include "support/back_end/tool_procedure_fakes.h"
#include "support/fakes/loopback_http_server.h"
#include "support/profiles/fixture_document.h"
#include "ui/shell/back_end.h"
#include "ui/shell/download_controller.h"

namespace qor::test::window_roads {

namespace {

// ---- what the user's folders hold before the start ------------------------------------------

void write_normal_start_settings() {
    std::filesystem::create_directories(config_folder());
    qor::app_settings_controller settings(config_folder().string());
    settings.set_first_time_launch(false);
}

// A professional in Germany.
void write_german_professional_settings() {
    qor::app_settings_controller settings(config_folder().string());
    settings.set_language_code(qor::language::german);
    settings.set_app_mode(qor::app_mode::professional);
}

// Saved with a file manager on the application's folder, so that it heads the recent list.
void save_fixture() {
    std::filesystem::create_directories(config_folder());
    qor::worker_threadpool pool(4);
    qor::file_manager files(config_folder().string(), pool);
    const std::filesystem::path documents = std::filesystem::path(std::getenv("HOME")) / "Documents";
    std::filesystem::create_directories(documents);
    fixture_path = QString::fromStdString((documents / qor::test::fixture_file_name).string());
    qor::test::write_fixture_file(files, pool, LOG_DRIVER, fixture_path.toStdString());
}

void leave_auto_save() {
    qor::worker_threadpool pool(4);
    qor::file_manager files(config_folder().string(), pool);
    files.update_auto_save(qor::test::fixture_room_record(pool, LOG_DRIVER));
}

// Records what the application asks the desktop to open.
class url_recorder : public QObject {
    Q_OBJECT
public slots:
    void record(const QUrl& url) {
        fact("opened_url", url.toString());
        opened.push_back(url);
    }

public:
    std::vector<QUrl> opened;
};
url_recorder* the_recorder = nullptr;

}  // namespace

std::size_t opened_url_count() { return the_recorder ? the_recorder->opened.size() : 0; }

}  // namespace qor::test::window_roads

int main(int argc, char** argv) {
    using namespace qor::test::window_roads;
    using qor::test::fact;
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <scenario> <screenshot folder>\n", argv[0]);
        return 2;
    }
    const std::string scenario = argv[1];
    shots = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(shots);

    // Nothing downloads from outside: the launch screen and the update check ask this server.
    qor::test::loopback_http_server downloads;
    qor3_qml_cpp::download_controller::set_server_base(QString::fromStdString(downloads.base_address()));
    qor::test::install_room_family_for_back_ends();

    std::vector<step> steps;
    const bool first_launch = scenario == "open_on_first_launch";
    if (!first_launch) {
        write_normal_start_settings();
    }
    if (scenario == "header_german") {
        write_german_professional_settings();
    }
    save_fixture();
    if (scenario == "launch_and_fixture") {
        steps = launch_and_fixture();
    } else if (scenario == "auto_save_offer") {
        leave_auto_save();
        steps = auto_save_offer();
    } else if (scenario == "help_links") {
        steps = help_links();
    } else if (scenario == "open_during_release_notes") {
        steps = open_during_release_notes();
    } else if (scenario == "open_on_launch") {
        steps = open_on_launch();
    } else if (scenario == "open_elsewhere") {
        steps = open_elsewhere();
    } else if (scenario == "open_on_first_launch") {
        steps = open_on_first_launch();
    } else if (scenario == "loader_table") {
        steps = loader_table();
    } else if (scenario == "settings_cards") {
        steps = settings_cards();
    } else if (scenario == "header_bar") {
        steps = header_bar();
    } else if (scenario == "header_german") {
        steps = header_german();
    } else if (scenario == "curve_viewer") {
        steps = curve_viewer_window();
    } else if (scenario == "pdf_export") {
        save_report_fixture();
        steps = pdf_export();
    } else if (scenario == "pdf_folder_again") {
        steps = pdf_folder_again();
    } else if (scenario == "pdf_quit") {
        save_report_fixture();
        steps = pdf_quit();
    } else {
        std::fprintf(stderr, "unknown scenario %s\n", scenario.c_str());
        return 2;
    }

    url_recorder recorder;
    the_recorder = &recorder;
    qor3_qml_cpp::start_up_options options;
    options.on_application = [&steps, &recorder](qor_application& app) {
        for (const char* scheme : {"http", "https", "file"}) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "record");
        }
        new qor::test::window_steps(&app, std::move(steps));
    };
    // The fixture's connection leads to no device: the upload step finishes at once.
    qor::test::use_finishing_upload(options.back_end.procedures);
    options.on_back_end = [](qor3_qml_cpp::back_end& b, QQmlApplicationEngine&) {
        the_back_end = &b;
        document_facts("window_loaded");
    };

    int app_argc = 2;
    std::string path_argument = fixture_path.toStdString();
    char* app_argv[] = {argv[0], path_argument.data(), nullptr};
    const int status = qor3_qml_cpp::start_up(app_argc, app_argv, std::move(options));
    for (const char* scheme : {"http", "https", "file"}) {
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    the_back_end = nullptr;
    the_recorder = nullptr;
    if (scenario == "pdf_quit") {
        fact("pdf_quit_file", std::filesystem::exists(reports_folder() / "quit.pdf"));
    }
    fact("status", status);
    return status;
}

#include "main_window_driver.moc"
