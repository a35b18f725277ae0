/*
 * Lets the user edit a copy of the document's speaker group enables and writes back only the
 * profiles that need it. prepare makes the copy and binds the cards to it, unchanged compares it
 * with the document, and commit_task returns the work that stores it. The document itself stays as
 * it was until that task runs. prepare has to come first, since the other two dereference copy_.
 */
#include "ui/screens/qor/qspeaker_enables_screen.h"

#include <utility>
#include <vector>

#include "file_management/file.h"
#include "ui/screens/base/settings_step_comparison.h"
#include "ui/shell/back_end_base.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {

using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;

qor::mini_pals::logging::LocalLogger LOG_SPEAKER_ENABLES("qspeaker_enables_screen");

// The profile's curves already follow these enables: writing them again would only recalculate.
bool in_place(const qor::file& document, qor::speaker_profile const* profile,
              const qor::calculations::group_enables& edited) {
    // Without remapped measurements the profile has no curves yet, so equal enables are not enough
    // and the write must go ahead.
    if (!document.remapped_measurements.contains(profile)) return false;
    const auto& stored = document.speaker_mapping.spkr_enables;
    const auto found = stored.find(profile);
    return found != stored.end() && same_group_enables(found->second, edited);
}

}  // namespace

qspeaker_enables_screen::qspeaker_enables_screen(back_end_base& back_end, qrun_qor_controller& controller)
    : qsettings_step_screen(back_end, RUN_QOR_STATE::SPEAKER_ENABLES, controller, LOG_SPEAKER_ENABLES) {
    // Gives the view an empty list of the right card type until the first prepare.
    publish_empty<qsettings_room_3d>();
}

void qspeaker_enables_screen::prepare(calculator_args& args) {
    const qor::file& document = get_file();
    // The switches are bound to this object by reference, so it lives on the heap under shared
    // ownership: copy_ holds it for unchanged and commit_task, and publish receives it along with
    // the model.
    auto edited = std::make_shared<profile_group_enables>(document.speaker_mapping.spkr_enables);
    auto model = bind_speaker_enables(args, this, document, *edited);
    copy_ = edited;
    publish(std::move(model), std::move(edited));
}

bool qspeaker_enables_screen::unchanged() const {
    return same_profile_enables(*copy_, get_back_end().get_file().speaker_mapping.spkr_enables);
}

// The task carries its own copy of the edits, so switches moved after this call do not reach it.
// The document is held by reference and must outlive the task.
std::function<void()> qspeaker_enables_screen::commit_task(calculator_args args) {
    qor::file& document = get_file();
    return [args, &document, edited = *copy_] {
        // The progress list may change with each write: its profiles are taken first.
        std::vector<qor::speaker_profile const*> profiles;
        for (const auto& entry : document.profile_progress) profiles.push_back(entry.first);
        for (auto const* profile : profiles) {
            // Throws std::out_of_range if a profile in the progress list has no entry in the
            // edited enables.
            const qor::calculations::group_enables& enables = edited.at(profile);
            // With profiles A and B both calculated and only B edited, A is skipped here and B
            // alone is recalculated.
            if (in_place(document, profile, enables)) continue;
            // The captured edits are const inside this lambda, so a fresh copy is handed over and
            // not the original moved.
            document.accept_and_update_enables(args, profile, qor::calculations::group_enables(enables));
        }
    };
}

QString qspeaker_enables_screen::step_title() const { return tr("Speaker Selection"); }

void qspeaker_enables_screen::show_help() {
    prompt()->display_async_ok_prompt(
        tr("Speaker Selection Help"),
        tr("Speaker Selection allows you to specify which speakers to use in each of the profiles setup in the "
           "previous step. For example, Profile A can be configured for 7.1.4-channel surround sound playback with "
           "all speakers crossed over to a subwoofer at 80Hz, while Profile B can be configured for 2-channel "
           "playback using the full range of the front speakers without a subwoofer."));
}

}  // namespace qor3_qml_cpp
