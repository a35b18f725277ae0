#pragma once
// Screens that tests put in the stand-ins' places: they count their activations and exits, can
// be made busy, and can hold a switch back (request_commit) until the test lets it through.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "ui/screens/base/qscreen_base.h"
#include "ui/screens/base/qsub_screen.h"
#include "ui/shell/back_end_base.h"

namespace qor::test {

class recording_screen : public qor3_qml_cpp::qscreen_base {
public:
    template <class State>
    recording_screen(qor3_qml_cpp::back_end_base& back_end, State state) : qscreen_base(back_end, state) {}

    void activate() override { ++activations; }
    void deactivate() override { ++deactivations; }
    bool request_commit(std::function<void()> continuation) override {
        ++commit_requests;
        if (!hold_commits) {
            return false;
        }
        held = std::move(continuation);
        return true;
    }

    int activations = 0;
    int deactivations = 0;
    int commit_requests = 0;
    bool hold_commits = false;
    std::function<void()> held;
};

// Moves the last entry registered for `screen` to the front of its table, so that it wins.
template <class State>
void put_first(qor3_qml_cpp::back_end_base::screen_table<State>& table, qor3_qml_cpp::qscreen_base* screen) {
    auto it = std::find_if(table.begin(), table.end(), [screen](const auto& e) { return e.second == screen; });
    if (it != table.end()) {
        auto entry = *it;
        table.erase(it);
        table.insert(table.begin(), entry);
    }
}

// One recording screen per wizard step, each first in the wizard table.
struct wizard_screens {
    explicit wizard_screens(qor3_qml_cpp::back_end_base& back_end) {
        using qor3_qml_cpp::RUN_QOR_STATE_WRAPPER;
        for (int s = 0; s <= static_cast<int>(RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE::PHASE_ADJUST); ++s) {
            const auto state = static_cast<RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE>(s);
            screens.push_back(std::make_unique<recording_screen>(back_end, state));
            put_first(back_end.edit_screen_tables().run_qor, screens.back().get());
        }
    }
    recording_screen& operator[](qor3_qml_cpp::RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE state) {
        return *screens[static_cast<std::size_t>(state)];
    }
    std::vector<std::unique_ptr<recording_screen>> screens;
};

}  // namespace qor::test
