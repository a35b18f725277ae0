/*
 * Edits the target customization of one profile, the one that is current when prepare runs.
 * prepare first brings that profile's calculations far enough, then copies its customization and
 * phase filters and binds the cards to the copy. unchanged and commit_task work with the same
 * profile_ and copy_, so they depend on an earlier prepare.
 */
#include "ui/screens/qor/qtargets_screen.h"

#include <utility>

#include "file_management/file.h"
#include "ui/screens/base/settings_step_comparison.h"
#include "ui/shell/back_end_base.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {

using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;

qor::mini_pals::logging::LocalLogger LOG_TARGETS("qtargets_screen");

}  // namespace

qtargets_screen::qtargets_screen(back_end_base& back_end, qrun_qor_controller& controller)
    : qsettings_step_screen(back_end, RUN_QOR_STATE::TARGETS, controller, LOG_TARGETS) {
    publish_empty<QSettingsGraph>();
}

void qtargets_screen::prepare(calculator_args& args) {
    qor::file& document = get_file();
    // Remembered here so that the later comparison and write go to the profile whose values were
    // copied, even if the document's current profile changes meanwhile.
    profile_ = document.current_profile;
    // Must come before the customization is read: the at() below throws if the map has no entry
    // for this profile.
    document.perform_all_calculations_to(args, profile_, qor::file_progress::customizing_levels);
    auto edited = std::make_shared<copy>();
    edited->customization = document.target_customizations_map.at(profile_);
    // Phase filters are optional. A profile without them keeps the default-made phases of the new
    // copy.
    if (auto found = document.phase_filters.find(profile_); found != document.phase_filters.end()) {
        edited->phases = found->second;
    }
    auto model = bind_targets(args, this, document, edited->customization, edited->phases, legend_);
    copy_ = edited;
    publish(std::move(model), std::move(edited));
}

// The phases are left out of the comparison because commit_task writes only the customization.
bool qtargets_screen::unchanged() const {
    const qor::file& document = get_back_end().get_file();
    return same_customization(copy_->customization, document.target_customizations_map.at(profile_));
}

std::function<void()> qtargets_screen::commit_task(calculator_args args) {
    qor::file& document = get_file();
    // Profile and customization are captured by value, so the task does not depend on later edits
    // or on a later prepare. The customization is moved out when the task runs, which therefore
    // suits a single run.
    return [args, &document, profile = profile_, customization = copy_->customization]() mutable {
        document.accept_and_update_targets(args, profile, std::move(customization));
    };
}

void qtargets_screen::clear_view() { legend_.removeAll(); }

QString qtargets_screen::step_title() const { return tr("Targets"); }

void qtargets_screen::show_help() {
    prompt()->display_async_ok_prompt(
        tr("Target Help"),
        tr("Adjust target allows you to adjust the room gain target, set the maximum frequency to which QOR will "
           "apply corrections. For speakers you can adjust crossover settings, slopes, and low-pass Q factors. For "
           "subwoofers you can adjust crossover settings, slopes, and the minimum frequency to which QOR will "
           "apply."));
}

}  // namespace qor3_qml_cpp
