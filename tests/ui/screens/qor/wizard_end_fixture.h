#pragma once
// A real back-end at the end of the wizard: a calculated document of the room stand-in (the
// front left speaker, the centre and the subwoofer of the 5.1 layout), a connection in place (the
// upload and the phase adjustment are scripted fakes that never use it), and the helpers the
// calculate, review, upload and phase adjust screen tests share.

#include <gtest/gtest.h>

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "support/back_end/back_end_fixture.h"
#include "fake_auto_phase_calibrator.h"
#include "file_management/file.h"
#include "support/gui_wait.h"
#include "procedures/connection_holder.h"
#include "support/windows/prompt_answers.h"
#include "support/back_end/room_family_for_back_ends.h"
#include "support/back_end/tool_procedure_fakes.h"
#include "support/profiles/calculated_document.h"
#include "support/rooms/pipeline_room.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor::test {

// The upload's script: the erase's, and the names the screen uploaded under.
struct upload_script : erase_script {
    std::vector<std::string> names;
};

inline void use_upload_fake(qor3_qml_cpp::screen_procedures& procedures, upload_script& upload) {
    procedures.upload = [&upload](auto, std::string name, qor::file&, auto on_error, auto on_canceled, auto on_done,
                                  auto on_progress) {
        upload.names.push_back(std::move(name));
        upload.on_error = std::move(on_error);
        upload.on_canceled = std::move(on_canceled);
        upload.on_done = std::move(on_done);
        upload.on_progress = std::move(on_progress);
        return std::unique_ptr<upload_proc>(std::make_unique<fake_erase>(upload));
    };
}

inline qor::mini_pals::logging::LocalLogger& wizard_end_logger() {
    static qor::mini_pals::logging::LocalLogger logger("WIZARD_END_TEST");
    return logger;
}

// Three speakers of the 5.1 layout.
inline std::vector<placed_speaker> wizard_end_layout() {
    std::vector<placed_speaker> layout;
    for (auto& placed : layout_5_1()) {
        if (placed.spkr == basic_speaker::left() || placed.spkr == basic_speaker::center() ||
            placed.spkr == basic_speaker::subwoofer()) {
            layout.push_back(placed);
        }
    }
    return layout;
}

// The room stand-in whose device lists the layout's subwoofer among its speakers (the stand-in
// itself lists another).
inline target_profile const& wizard_end_model() {
    return room_variant_model("ROOM-STAND-IN-REVIEW", [](target_capabilities& caps) {
        for (auto*& s : caps.speakers) {
            if (s == basic_speaker::subwoofer1()) s = basic_speaker::subwoofer();
        }
    });
}

// A document calculated to the end, with few filters per speaker so that it is quick.
inline qor::file wizard_end_document(worker_threadpool& pool) {
    auto context = room_context(wizard_end_layout(), 2, {&basic_speaker_profile::profile1});
    context->biquads = 2;
    return calculated_document(pool, wizard_end_logger(), wizard_end_model(), std::move(context), wizard_end_layout());
}

// The scripts are a base of their own, so that they are made before the back-end and outlive it.
struct wizard_end_scripts {
    upload_script upload;
    // The phase adjustment the review's button leads to: a fake, as the connection is a bare one.
    std::shared_ptr<auto_phase_script> phase = std::make_shared<auto_phase_script>();
};

class wizard_end_test : protected wizard_end_scripts, public back_end_test {
protected:
    using APP_STATE = qor3_qml_cpp::APP_STATE_WRAPPER::APP_STATE;
    using RUN_QOR_STATE = qor3_qml_cpp::RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;

    wizard_end_test() {
        install_room_family_for_back_ends();
        use_upload_fake(procedures, upload);
        procedures.auto_phase_calibrator = fake_auto_phase_calibration(phase);
    }

    static qor::file calculated(worker_threadpool& pool) { return wizard_end_document(pool); }

    // The back-end holds a calculated document and a connection.
    void prepare() {
        back().get_file() = calculated(*back().tp());
        ASSERT_EQ(back().get_file().profile_progress.size(), 1u);
        back().set_connection(std::make_shared<qor::connection_holder>());
    }

    qor3_qml_cpp::qrun_qor_controller& wizard() { return *back().get_run_qor_controller(); }
    qor3_qml_cpp::qprompt& prompt() { return *back().get_prompt(); }
    qor::speaker_profile const* profile() const { return &basic_speaker_profile::profile1; }

    // Lets everything the callbacks posted run.
    static void settle() { settle_events(); }
    // The buttons the prompt shows, in order.
    QStringList prompt_buttons() { return shown_prompt_texts(prompt()); }
    // Presses the prompt's button with that text; false when it shows none.
    bool answer(const QString& text) { return answer_prompt_with(prompt(), text); }
};

}  // namespace qor::test
