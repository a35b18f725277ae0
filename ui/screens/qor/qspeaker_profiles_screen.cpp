/*
 * Edits a private copy of the speaker mapping and stores it in the document as a whole. prepare
 * copies the mapping together with the combined measurements and binds the rows, charts and legend
 * to that copy. unchanged compares the copy with the document, and commit_task returns the work
 * that writes it. Both need the copy that prepare makes.
 */
#include "ui/screens/qor/qspeaker_profiles_screen.h"

#include <utility>

#include "file_management/file.h"
#include "ui/bindings/profile_mappings_model.h"
#include "ui/screens/base/settings_step_comparison.h"
#include "ui/shell/back_end_base.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {

using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;

qor::mini_pals::logging::LocalLogger LOG_SPEAKER_PROFILES("qspeaker_profiles_screen");

}  // namespace

qspeaker_profiles_screen::qspeaker_profiles_screen(back_end_base& back_end, qrun_qor_controller& controller)
    : qsettings_step_screen(back_end, RUN_QOR_STATE::SPEAKER_PROFILES, controller, LOG_SPEAKER_PROFILES) {
    publish_empty<QSettingsGraph>();
}

void qspeaker_profiles_screen::prepare(calculator_args& args) {
    const qor::file& document = get_file();
    // Each prepare makes a new object and does not overwrite the old one, so anything still
    // holding the previous copy keeps consistent data.
    auto edited = std::make_shared<copy>();
    edited->mapping = document.speaker_mapping;
    edited->combined = document.combined_measurements;
    auto model = bind_profile_mappings(args, this, document, edited->combined, edited->mapping, legend_);
    copy_ = edited;
    publish(std::move(model), std::move(edited));
}

// Only the mapping counts. The combined measurements are in the copy for the charts and are not
// written back, so they have no say in whether there is something to store.
bool qspeaker_profiles_screen::unchanged() const {
    return same_mapping(copy_->mapping, get_back_end().get_file().speaker_mapping);
}

std::function<void()> qspeaker_profiles_screen::commit_task(calculator_args args) {
    qor::file& document = get_file();
    // Mutable, so that the captured mapping can be moved into the document without a second copy.
    // This makes the task good for one run: a second would hand over a moved-from mapping. The
    // mapping in copy_ is not touched by the move.
    return [args, &document, mapping = copy_->mapping]() mutable {
        document.accept_and_update_mappings(args, std::move(mapping));
    };
}

// The legend is a member of the screen and not part of the published cards, so its entries have to
// be removed separately.
void qspeaker_profiles_screen::clear_view() { legend_.removeAll(); }

QString qspeaker_profiles_screen::step_title() const { return tr("Speaker Profile"); }

void qspeaker_profiles_screen::show_help() {
    prompt()->display_async_ok_prompt(
        tr("Speaker Profile(s) Help"),
        tr("Speaker Profiles allow you to create up to four system profiles which can be uploaded to devices that "
           "support multiple QOR profiles. This allows you to create multiple QOR correction scenarios. For example, "
           "Profile A can be configured for 7.1.4-channel surround sound playback with all speakers crossed over to "
           "a subwoofer at 80Hz, while Profile B can be configured for 2-channel playback using the full range of "
           "the front speakers without a subwoofer."));
}

}  // namespace qor3_qml_cpp
