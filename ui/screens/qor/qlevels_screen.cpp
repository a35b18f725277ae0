/*
 * Edits a copy of one profile's levels and distance unit and writes it back into the document
 * through a task. prepare fixes profile_ and fills the copy the cards are bound to, so it has to
 * run before unchanged and commit_task, which both read that copy. The task balances the profile's
 * curves with the edited levels and stores both together.
 */
#include "ui/screens/qor/qlevels_screen.h"

#include <utility>

#include "calc/level_calculators.h"
#include "file_management/file.h"
#include "ui/bindings/levels_model.h"
#include "ui/screens/base/settings_step_comparison.h"
#include "ui/shell/back_end_base.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {

using RUN_QOR_STATE = RUN_QOR_STATE_WRAPPER::RUN_QOR_STATE;

qor::mini_pals::logging::LocalLogger LOG_LEVELS("qlevels_screen");

}  // namespace

qlevels_screen::qlevels_screen(back_end_base& back_end, qrun_qor_controller& controller)
    : qsettings_step_screen(back_end, RUN_QOR_STATE::LEVELS, controller, LOG_LEVELS) {
    publish_empty<QSettingsGraph>();
}

void qlevels_screen::prepare(calculator_args& args) {
    qor::file& document = get_file();
    profile_ = document.current_profile;
    // Runs before the copies below are taken, so that they reflect the calculated document.
    document.perform_all_calculations_to(args, profile_, qor::file_progress::customizing_enables);
    auto edited = std::make_shared<copy>();
    edited->units = document.distance_units;
    edited->levels = document.levels.at(profile_);
    if (!document.normalized_delays.empty()) edited->distances = document.normalized_delays.at(profile_);
    auto model = bind_levels(args, this, document, edited->units, edited->distances, edited->levels, legend_);
    copy_ = edited;
    publish(std::move(model), std::move(edited));
}

bool qlevels_screen::unchanged() const {
    const qor::file& document = get_back_end().get_file();
    // Distances are not compared: the rows cannot edit them, and a changed unit is caught by
    // itself.
    return same_levels(copy_->levels, document.levels.at(profile_)) && copy_->units == document.distance_units;
}

std::function<void()> qlevels_screen::commit_task(calculator_args args) {
    qor::file& document = get_file();
    // Levels and unit are captured by value, so later edits do not reach a running task. The
    // document is captured by reference and must outlive it.
    return [args, &document, profile = profile_, levels = copy_->levels, units = copy_->units]() mutable {
        const qor::calculations::speaker_curves& curves = document.remapped_measurements.at(profile);
        // Has to come before the next statement, which moves the levels away.
        qor::calculations::speaker_curves balanced = qor::calculations::balance_all(args)(curves, levels, profile);
        document.accept_and_update_levels(args, profile, std::move(levels), std::move(balanced), units);
    };
}

void qlevels_screen::clear_view() { legend_.removeAll(); }

QString qlevels_screen::step_title() const { return tr("Levels"); }

void qlevels_screen::show_help() {
    prompt()->display_async_ok_prompt(
        tr("Speaker Levels Help"),
        tr("Speaker Levels allows you to adjust the target level for the system as a whole and also for each "
           "individual speaker in the system, relative to the target level."));
}

}  // namespace qor3_qml_cpp
