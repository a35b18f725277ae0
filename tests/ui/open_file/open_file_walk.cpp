// Opening saved documents in the real window: two documents of the room stand-in sit in the
// launch screen's recent list, one sound and one cut short. The sound one, clicked in the list,
// shows the opening view and then the step its stage leads to; the cut one is reported as
// corrupted with its path and leads back to the launch screen.

#include <QQuickItem>
#include <QString>

#include <filesystem>
#include <string>
#include <vector>

#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "procedures/qor_lib.h"
#include "support/fakes/test_dispatcher.h"
#include "support/profiles/calculated_document.h"
#include "support/rooms/pipeline_room.h"
#include "ui/screens/qopen_file_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "window_driver.h"

namespace {

using namespace qor::test;
using walk::step;
using APP_STATE = qor3_qml_cpp::back_end_base::APP_STATE;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;

qor::mini_pals::logging::LocalLogger LOG_OPEN_WALK("OPEN_FILE_WALK");

std::string sound_path;
std::string cut_path;

qor3_qml_cpp::qopen_file_screen* opening() { return walk::back().get_run_qor_controller()->get_open_file_screen(); }

std::filesystem::path documents() { return std::filesystem::path(std::getenv("HOME")) / "Documents"; }

// The room stand-in's fronts and subwoofer at one position, customised up to the targets: quick
// to open, and every profile past measuring.
qor::file room_document(qor::worker_threadpool& pool) {
    std::vector<placed_speaker> layout;
    for (auto& placed : layout_5_1()) {
        if (placed.spkr == qor::basic_speaker::left() || placed.spkr == qor::basic_speaker::right() ||
            placed.spkr->isSub()) {
            layout.push_back(placed);
        }
    }
    wizard_choices choices;
    choices.stop_at = qor::file_progress::customizing_targets;
    return calculated_room_document(pool, LOG_OPEN_WALK, layout, 1, {&qor::basic_speaker_profile::profile1}, 2,
                                    choices);
}

// Both saved with a file manager on the application's folder, so that the launch screen lists
// them; the cut one loses the second half of its text afterwards.
void seed_documents() {
    {
        // The library hands the registry the program's families when it is first made, which
        // would drop the stand-in installed before; so it is made once first.
        std::filesystem::create_directories(walk::log_folder());
        test_dispatcher dispatcher;
        auto lib = qor::qor_lib::initialize(qor::AppType::all_models, &dispatcher, "", walk::log_folder().string());
    }
    install_room_family();
    std::filesystem::create_directories(walk::config_folder());
    std::filesystem::create_directories(documents());
    qor::worker_threadpool pool(4);
    qor::file_manager files(walk::config_folder().string(), pool);
    const qor::file doc = room_document(pool);
    sound_path = (documents() / "Living room.qor3").string();
    cut_path = (documents() / "Cut short.qor3").string();
    if (!files.save_as(cut_path, doc) || !files.save_as(sound_path, doc)) throw std::runtime_error("cannot save");
    std::filesystem::resize_file(cut_path, std::filesystem::file_size(cut_path) / 2);
}

QQuickItem* recent_row(const std::string& path) {
    for (QQuickItem* row : items_named("recent_file_row")) {
        if (row->property("file_path").toString() == QString::fromStdString(path)) return row;
    }
    return nullptr;
}

bool at_launch() { return view_shown("launch/Launch.qml") && recent_row(sound_path) && recent_row(cut_path); }

bool opening_shown() {
    return view_shown("qor/OpenFile.qml") && walk::back().get_run_qor_state() == RUN_QOR_STATE::OPENING_FILE &&
           opening()->get_busy() && !opening()->get_device()->model_name().isEmpty();
}

void view_facts(const char* prefix) {
    const std::string p(prefix);
    fact((p + "_title").c_str(), item_property("open_file_title", "text").toString());
    fact((p + "_message").c_str(), item_property("open_file_message", "text").toString());
    fact((p + "_device_loading").c_str(), item_property("open_file_device", "show_loading").toBool());
    fact((p + "_device_model").c_str(), item_property("open_file_device", "model_name").toString());
    fact((p + "_continue_enabled").c_str(), opening()->get_continue_button()->get_enabled());
    fact((p + "_cancel_enabled").c_str(), opening()->get_cancel_button()->get_enabled());
}

std::vector<step> open_both() {
    return {
        {"launch", [] { return at_launch(); },
         [] {
             fact("recent_rows", static_cast<int>(items_named("recent_file_row").size()));
             shoot_step("launch");
             click(main_window(), recent_row(sound_path));
         }},
        {"opening", [] { return opening_shown(); },
         [] {
             view_facts("opening");
             shoot_step("opening");
         }},
        {"opened", [] { return walk::back().get_run_qor_state() != RUN_QOR_STATE::OPENING_FILE && !prompt_open(); },
         [] {
             fact("next_step", static_cast<int>(walk::back().get_run_qor_state()));
             fact("next_view", current_view());
             fact("opened_serial", QString::fromStdString(walk::back().get_file().info.serial_number));
         }},
        {"next step drawn", [] { return current_view() != QLatin1String("qor/OpenFile.qml"); },
         [] {
             shoot_step("next_step");
             walk::back().go_to_open_file(QString::fromStdString(cut_path));
         }},
        // Working on the opened document, the application asks whether to save it first.
        {"save question", [] { return prompt_open(); },
         [] {
             prompt_facts("save_question");
             answer_prompt("prompt_secondary");
         }},
        {"corrupted", [] { return prompt_open() && prompt_title() == QLatin1String("File Corrupted"); },
         [] {
             prompt_facts("corrupted");
             fact("corrupted_view", current_view());
             shoot_step("corrupted");
             answer_prompt("prompt_primary");
         }},
        {"back at launch", [] { return view_shown("launch/Launch.qml") && !prompt_open(); },
         [] {
             fact("back_at_launch", walk::back().get_current_state() == APP_STATE::LAUNCH);
             main_window()->close();
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    walk::scenario both;
    both.settings.before_start = seed_documents;
    both.steps = open_both;
    return walk::walk_main(argc, argv, {{"open_both", both}});
}
