#pragma once
// A real back-end on the settings steps: the room stand-in's document over three speakers of the
// 5.1 layout (front left, centre, subwoofer), measured for two profiles and calculated up to the
// Levels step, with a connection in place; and the helpers the settings step tests share.

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <string>

#include "support/back_end/back_end_fixture.h"
#include "file_management/file.h"
#include "support/gui_wait.h"
#include "procedures/connection_holder.h"
#include "support/back_end/room_family_for_back_ends.h"
#include "screens/qor/wizard_end_fixture.h"
#include "support/profiles/calculated_document.h"
#include "ui/screens/qor/qlevels_screen.h"
#include "ui/screens/base/qsettings_step_screen.h"
#include "ui/screens/qor/qspeaker_enables_screen.h"
#include "ui/screens/qor/qspeaker_profiles_screen.h"
#include "ui/screens/qor/qtargets_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor::test {

inline qor::file two_profile_document(worker_threadpool& pool, file_progress stage) {
    auto context = room_context(wizard_end_layout(), 1, {&basic_speaker_profile::profile1, &basic_speaker_profile::profile2});
    context->biquads = 2;
    wizard_choices choices;
    choices.stop_at = stage;
    qor::file doc = calculated_document(pool, wizard_end_logger(), wizard_end_model(), std::move(context),
                                        wizard_end_layout(), choices);
    doc.current_profile = &basic_speaker_profile::profile1;
    return doc;
}

class settings_step_test : public back_end_test {
protected:
    using RUN_QOR_STATE = qor3_qml_cpp::RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;
    using screen_state = qor3_qml_cpp::screen_state;

    settings_step_test() { install_room_family_for_back_ends(); }

    // The back-end holds the document at `stage` and a connection.
    void prepare(file_progress stage = file_progress::customizing_levels) {
        back().get_file() = two_profile_document(*back().tp(), stage);
        ASSERT_EQ(back().get_file().profile_progress.size(), 2u);
        back().set_connection(std::make_shared<qor::connection_holder>());
    }

    qor3_qml_cpp::qrun_qor_controller& wizard() { return *back().get_run_qor_controller(); }
    qor3_qml_cpp::qprompt& prompt() { return *back().get_prompt(); }
    qor::file& doc() { return back().get_file(); }
    static qor::speaker_profile const* first() { return &basic_speaker_profile::profile1; }
    static qor::speaker_profile const* second() { return &basic_speaker_profile::profile2; }

    void enter(RUN_QOR_STATE step, qor::speaker_profile const* profile = first()) {
        back().set_current_run_qor_state(step, profile);
        ASSERT_EQ(back().get_run_qor_state(), step);
        ASSERT_EQ(doc().current_profile, profile);
    }
    // The document is read only while no step's commit is writing it on the pool.
    bool at(RUN_QOR_STATE step, qor::speaker_profile const* profile) {
        return back().get_run_qor_state() == step && !committing() && doc().current_profile == profile;
    }
    bool committing() {
        qor3_qml_cpp::qsettings_step_screen* steps[] = {wizard().get_speaker_profiles_screen(),
                                                       wizard().get_speaker_enables_screen(),
                                                       wizard().get_levels_screen(), wizard().get_targets_screen()};
        for (auto* step : steps) {
            if (step->get_busy() || step->has_pending_commit()) return true;
        }
        return false;
    }
    // Until the screen's commit has ended and what it posted has run.
    static bool settle(qor3_qml_cpp::qsettings_step_screen& screen) {
        const bool done = pump_until([&] { return !screen.has_pending_commit() && !screen.get_busy(); });
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return done;
    }
};

}  // namespace qor::test
