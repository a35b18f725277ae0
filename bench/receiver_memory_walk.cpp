// What the application holds over a receiver's whole road, run by hand with
// scripts/receiver_memory.sh: the real window on the earlier simulated receiver, with the layout
// it reports and five positions, the measurement, the calculation, the upload, the save and the
// PDF report; the document closed and the same correction made a second time in the same
// process. After each stage, once the window has rested, "FACT rss_<stage>_mb=" gives the
// resident memory, "heap_<stage>_mb" what the allocator has handed out, "heap_free_<stage>_mb"
// what it holds free, "threads_<stage>" the process's threads; at the end "peak_mb" the highest
// resident memory of the run. More on request: QOR_MEMORY_CHARTS=1 counts the chart views alive,
// QOR_MEMORY_THREAD_NAMES=1 names the threads, QOR_MEMORY_SMAPS=<folder> keeps each stage's
// /proc/self/smaps there, QOR_MEMORY_STOP_AT=<stage> ends the process right after that stage's
// reading, without any clean-up, so that a heap profiler's "leaked" list is what it held there.

#include <malloc.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "support/fakes/skipping_clock.h"
#include "ui/screens/qor/qconfiguration_screen.h"
#include "ui/screens/launch/qlaunch_screen.h"
#include "ui/screens/qor/qmeasurement_screen.h"
#include "ui/screens/shared/qmicrophone_selection_screen.h"
#include "ui/screens/qor/qreview_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/shell/window_controller.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qsettings_room_3d.h"
#include "ui/widgets/qwindow_export_pdf.h"
#include "window_driver.h"
#include "wizard_walk_views.h"

namespace {

using namespace qor::test;
using walk::step;
using qor3_qml_cpp::screen_state;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;

constexpr const char* receiver_name = "Demo_Receiver";
constexpr int positions_wanted = 5;
constexpr int corrections = 2;
// Polls (25 ms) of rest before a reading: the charts' frames, the deferred deletions and the
// application's own release of free memory after a step (1.5 s) have run.
constexpr int rest_ticks = 120;

qor3_qml_cpp::qmeasurement_screen* measure() { return wizard()->get_measurement_screen(); }
qor3_qml_cpp::qreview_screen* review() { return wizard()->get_review_screen(); }
qor3_qml_cpp::qwindow_export_pdf* pdf_window() { return walk::back().get_window_controller()->get_window_export_pdf(); }
bool review_shown() { return view_shown("qor/summary/Review.qml") && walk::back().get_run_qor_state() == RUN_QOR_STATE::REVIEW; }
QObject* export_popup() { return find_object(main_window(), QStringLiteral("export_pdf_window")); }
bool export_popup_open() { return export_popup() && export_popup()->property("opened").toBool(); }

// A line of /proc/self/status in MB ("VmRSS", "VmHWM").
double status_mb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string head = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(head, 0) == 0) return std::stod(line.substr(head.size())) / 1024.0;
    }
    return -1.0;
}

int chart_views(QQuickItem* root) {
    int charts = 0;
    std::vector<QQuickItem*> todo{root};
    while (!todo.empty()) {
        QQuickItem* item = todo.back();
        todo.pop_back();
        if (item->objectName() == QLatin1String("chart_view")) ++charts;
        for (QQuickItem* c : item->childItems()) todo.push_back(c);
    }
    return charts;
}

void optional_readings(const std::string& stage) {
    if (std::getenv("QOR_MEMORY_CHARTS")) {
        int charts = 0;
        for (QWindow* w : QGuiApplication::allWindows()) {
            if (auto* qw = qobject_cast<QQuickWindow*>(w)) charts += chart_views(qw->contentItem());
        }
        fact(("charts_" + stage).c_str(), charts);
    }
    if (std::getenv("QOR_MEMORY_THREAD_NAMES")) {
        QStringList names;
        for (const auto& t : std::filesystem::directory_iterator("/proc/self/task")) {
            std::ifstream c(t.path() / "comm");
            std::string n;
            std::getline(c, n);
            names << QString::fromStdString(n);
        }
        names.sort();
        fact(("thread_names_" + stage).c_str(), names.join(QLatin1Char(',')));
    }
    if (const char* folder = std::getenv("QOR_MEMORY_SMAPS")) {
        std::ifstream in("/proc/self/smaps");
        std::ofstream(std::filesystem::path(folder) / (stage + ".smaps")) << in.rdbuf();
    }
}

void reading(const std::string& stage) {
    optional_readings(stage);
    const struct mallinfo2 heap = mallinfo2();
    const auto mb = [](std::size_t bytes) { return QString::number(static_cast<double>(bytes) / 1048576.0, 'f', 1); };
    fact(("rss_" + stage + "_mb").c_str(), QString::number(status_mb("VmRSS"), 'f', 1));
    fact(("heap_" + stage + "_mb").c_str(), mb(heap.uordblks + heap.hblkhd));
    fact(("heap_free_" + stage + "_mb").c_str(), mb(heap.fordblks));
    const auto threads = std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator());
    fact(("threads_" + stage).c_str(), static_cast<int>(threads));
    const char* stop = std::getenv("QOR_MEMORY_STOP_AT");
    if (stop != nullptr && stage == stop) {
        std::fflush(stdout);
        std::_Exit(0);
    }
}

std::vector<step> rest_then_read(const std::string& stage) {
    return {{"rest", after_ticks(rest_ticks), [stage] { reading(stage); }}};
}

qor3_qml_cpp::QPIStringListBase* positions_choice() {
    auto* cards = configuration()->get_settings_cards();
    for (int i = 0; cards && i < cards->count(); ++i) {
        const QString title = cards->at(static_cast<std::size_t>(i))->get_title();
        if (auto* row = qobject_cast<qor3_qml_cpp::QPIStringListBase*>(
                configuration_row(title, QStringLiteral("Number of positions"))))
            return row;
    }
    return nullptr;
}

std::vector<step> one_correction(int round) {
    const std::string n = std::to_string(round);
    const std::string document = "Receiver Memory " + n + ".qor3";
    const std::string report = "Receiver Memory " + n + ".pdf";
    std::vector<step> steps = steps_to_the_configuration(QString::fromLatin1(receiver_name));
    append(steps, {
        {"configuration", [] { return configuration_ready() && positions_choice() != nullptr; },
         [] {
             auto* row = positions_choice();
             const int at = row->values().indexOf(QString::number(positions_wanted));
             if (at < 0) fact("missing_choice", QStringLiteral("positions"));
             if (at >= 0 && row->index() != at) row->set_index(at);
         }},
        {"configured", [] { return !configuration()->get_busy(); },
         [] { invoke_action(configuration()->get_continue_button()); }},
        {"microphones", [] { return view_shown("shared/MicrophoneSelection.qml") && demo_microphone_row() >= 0; },
         [] { wizard()->get_microphone_selection_screen()->on_microphone_selected(demo_microphone_row()); }},
        {"measured",
         [] {
             if (!view_shown("qor/measure/Measure.qml")) return false;
             if (measure()->get_state() == screen_state::paused) invoke_action(measure()->get_continue_button());
             return measure()->get_state() == screen_state::complete;
         },
         [n] {
             reading("measured_" + n);
             invoke_action(measure()->get_continue_button());
         }},
        // The upload is offered the first time the review is shown in a run; later its Continue.
        {"review",
         [] { return review_shown() && !review()->get_busy() && (prompt_open() || review()->upload_prompt_shown()); },
         nullptr},
        {"review offer settled", after_ticks(15), [n] {
             reading("calculated_" + n);
             if (prompt_open()) {
                 answer_prompt("prompt_primary");
             } else {
                 press_continue(review());
             }
         }},
    });
    append(steps, steps_through_the_upload_complete());
    append(steps, {
        {"review after upload", [] { return review_shown() && !review()->get_busy() && !prompt_open(); }, nullptr},
    });
    append(steps, rest_then_read("uploaded_" + n));
    append(steps, {
        {"save as", [] { return true; }, [] { walk::back().go_to_save_as_window(); }},
        {"save as dialog",
         [] { return save_dialog() && save_dialog()->property("visible").toBool() && shown_file_dialog(); },
         [document] { save_in_documents(document.c_str()); }},
        {"saved", [document] { return saved_as(document.c_str()); }, [] { click_item("review_export_pdf"); }},
    });
    append(steps, rest_then_read("saved_" + n));
    append(steps, {
        {"export window", [] { return export_popup_open() && pdf_window()->get_pdf_settings()->rowCount() > 0; },
         [report] {
             pdf_window()->export_to_pdf(
                 QUrl::fromLocalFile(QString::fromStdString((documents_folder() / report).string())));
         }},
        {"exported",
         [report] {
             return !pdf_window()->is_busy() && !export_popup_open() && std::filesystem::exists(documents_folder() / report);
         },
         nullptr},
    });
    append(steps, rest_then_read("reported_" + n));
    append(steps, {
        {"close", [] { return !prompt_open(); }, [] { click_item("header_logo"); }},
        {"closing", [] { return prompt_open() || at_launch(); }, nullptr},
        {"closing settled", after_ticks(15),
         [] {
             if (prompt_open()) answer_prompt("prompt_primary");
         }},
        {"launch again", [] { return at_launch() && !prompt_open(); }, nullptr},
    });
    append(steps, rest_then_read("closed_" + n));
    return steps;
}

walk::scenario corrections_in_a_row() {
    walk::scenario s;
    s.settings.record_connections = record_connection;
    s.settings.command_clock = std::make_shared<skipping_clock>();
    s.steps = [] {
        std::vector<step> steps = {{"launch", [] { return at_launch(); }, nullptr}};
        append(steps, rest_then_read("launch"));
        for (int round = 1; round <= corrections; ++round) append(steps, one_correction(round));
        append(steps, {{"peak", [] { return true; },
                        [] { fact("peak_mb", QString::number(status_mb("VmHWM"), 'f', 1)); }}});
        append(steps, steps_to_quit());
        return steps;
    };
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    return walk::walk_main(argc, argv, {{"corrections_in_a_row", corrections_in_a_row()}});
}
