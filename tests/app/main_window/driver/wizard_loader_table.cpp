// Every wizard step and every tool step in the real window: the view each mode's loader holds and
// the menus' state there.

#include <QMetaEnum>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "main_window_scenarios.h"
#include "pals/common/audio/microphone_handle.h"
#include "procedures/connection_holder.h"
#include "support/gate.h"
#include "support/profiles/fixture_document.h"
#include "ui/shell/back_end.h"
#include "ui/widgets/qprompt.h"

namespace qor::test::window_roads {

namespace {

// Every worker of the back-end's pool held at a gate, and let go.
struct held_pool {
    std::unique_ptr<gate> opening;
    std::vector<std::future<void>> workers;
} held;

void hold_the_pool() {
    held.opening = std::make_unique<gate>();
    held.workers = hold_workers(*back().tp(), *held.opening);
}

void release_the_pool() {
    held.opening->open();
    for (auto& f : held.workers) f.get();
    held.workers.clear();
}

}  // namespace

// Every wizard step and every tool step in the real window, with the fixture open, a connection
// and a microphone, so that no detour redirects the request.
std::vector<step> loader_table() {
    std::vector<step> steps{close_release_notes(), {"launch", [] { return at_launch(the_back_end); }, [] {
                                                        back().get_file() = qor::test::fixture_room_document(
                                                            *back().tp(), LOG_DRIVER);
                                                        back().set_connection(std::make_shared<qor::connection_holder>());
                                                        back().set_microphone(std::make_shared<qor::microphone_handle>());
                                                    }}};
    const QMetaEnum steps_enum = QMetaEnum::fromType<RUN_QOR_STATE>();
    for (int i = 0; i < steps_enum.keyCount(); ++i) {
        const auto s = static_cast<RUN_QOR_STATE>(steps_enum.value(i));
        if (s == RUN_QOR_STATE::OPENING_FILE) {
            continue;  // below, last: it opens a file and goes on by itself
        }
        const std::string key = steps_enum.key(i);
        // A busy step (the calculation, the upload) lets nothing else in until it is done.
        steps.push_back({"step", [] { return !back().get_current_screen() || !back().get_current_screen()->get_busy(); },
                         [s, key] {
                             back().get_prompt()->discard();
                             // The calculation waits in the pool's queue until its step has been looked at.
                             if (s == RUN_QOR_STATE::CALCULATING) hold_the_pool();
                             back().set_current_run_qor_state(s);
                             fact(("entered_" + key).c_str(), static_cast<int>(back().get_run_qor_state()));
                             fact(("view_" + key).c_str(), loader_view("run_qor_loader"));
                         }});
        steps.push_back({"facts", [] { return true; }, [key] { menu_facts(key); }});
        if (s == RUN_QOR_STATE::CALCULATING) {
            // Done, the calculation moves the wizard on by itself.
            steps.push_back({"calculated", [] { return true; }, [] { release_the_pool(); }});
            steps.push_back({"moved on", [] { return back().get_run_qor_state() != RUN_QOR_STATE::CALCULATING; },
                             [] {}});
        }
    }
    steps.push_back({"unknown step", [] { return true; }, [] {
                         back().set_current_run_qor_state(static_cast<RUN_QOR_STATE>(99));
                         fact("view_unknown", loader_view("run_qor_loader"));
                     }});
    steps.push_back({"tools", [] { return true; }, [] {
                         back().go_to_firmware_update();
                         fact("view_firmware_update", loader_view("firmware_update_loader"));
                         menu_facts("FIRMWARE_UPDATE");
                         back().set_current_firmware_update_state(
                             qor3_qml_cpp::FIRMWARE_UPDATE_STATE_WRAPPER::FIRMWARE_UPDATE_STATE::FIRMWARE_UPDATE);
                         fact("view_firmware_update_step", loader_view("firmware_update_loader"));
                         fact("background_FIRMWARE_UPDATE_step", background_visible());
                         fact("background_picture_FIRMWARE_UPDATE_step", background_picture());
                         back().go_to_pairing_tool();
                         fact("view_pairing_tool", loader_view("pairing_tool_loader"));
                         back().go_to_data_terminal();
                         fact("view_data_terminal", loader_view("data_terminal_loader"));
                         menu_facts("DATA_TERMINAL");
                         back().quick_measure_clicked();
                         fact("view_quick_measure", loader_view("quick_measure_loader"));
                         back().erase_eq_clicked();
                         fact("view_reset_equalization", loader_view("reset_eq_loader"));
                         menu_facts("RESET_EQUALIZATION");
                     }});
    steps.push_back({"opening file", [] { return true; }, [] {
                         back().set_current_file_path(fixture_path.toStdString());
                         back().set_current_run_qor_state(RUN_QOR_STATE::OPENING_FILE);
                         fact("view_OPENING_FILE", loader_view("run_qor_loader"));
                         menu_facts("OPENING_FILE");
                     }});
    steps.push_back({"opened", [] { return at_review_offer_aside(); }, [] { main_window()->close(); }});
    steps.push_back(quit_question());
    return steps;
}

}  // namespace qor::test::window_roads
