// The wizard's steps: which step a request leads to (the detours through connecting, choosing
// the microphone and calculating), the way forward and back through them, and the header that
// shows where the user is.

#include "ui/shell/back_end_base.h"

#include <algorithm>
#include <utility>

#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "ui/screens/base/qscreen_base.h"

namespace qor3_qml_cpp {

namespace {

using RUN_QOR_STATE = back_end_base::RUN_QOR_STATE;

// Which wizard step fits a profile's progress.
RUN_QOR_STATE step_for_progress(qor::file_progress progress) {
    switch (progress) {
        case qor::file_progress::customizing_context: return RUN_QOR_STATE::CONFIGURATION;
        case qor::file_progress::measuring: return RUN_QOR_STATE::MEASUREMENT;
        case qor::file_progress::customizing_mappings: return RUN_QOR_STATE::SPEAKER_PROFILES;
        case qor::file_progress::customizing_enables: return RUN_QOR_STATE::SPEAKER_ENABLES;
        case qor::file_progress::customizing_levels: return RUN_QOR_STATE::LEVELS;
        case qor::file_progress::customizing_targets: return RUN_QOR_STATE::TARGETS;
        case qor::file_progress::calculate: return RUN_QOR_STATE::CALCULATING;
        default: return RUN_QOR_STATE::REVIEW;
    }
}

}  // namespace

void back_end_base::set_current_run_qor_state(RUN_QOR_STATE state) {
    set_current_run_qor_state(state, file_->current_profile);
}

void back_end_base::set_current_run_qor_state(RUN_QOR_STATE state, qor::speaker_profile const* profile) {
    enter_wizard_step(state, profile, true);
}

void back_end_base::enter_wizard_step(RUN_QOR_STATE requested, qor::speaker_profile const* profile,
                                      bool resolve) {
    if (current_state_ == APP_STATE::CLOSING) {
        return;
    }
    if (current_screen_ != nullptr) {
        if (current_screen_->get_busy()) {
            return;
        }
        if (current_screen_->request_commit(
                [this, requested, profile, resolve] { enter_wizard_step(requested, profile, resolve); })) {
            return;
        }
    }
    if (profile != nullptr) {
        file_->current_profile = profile;
    }
    RUN_QOR_STATE step = requested;
    if (resolve && !(requested == RUN_QOR_STATE::CONFIGURATION && run_qor_state_ == RUN_QOR_STATE::MICROPHONE_SELECTION)) {
        step = resolve_wizard_detour(requested);
    }
    set_current_state_impl(APP_STATE::RUN_QOR, first_screen_for(tables_.run_qor, step));
    const bool changed = step != run_qor_state_;
    run_qor_state_ = step;
    if (has_profiles() && lowest_progress() > 0) {
        file_manager_->update_auto_save(*file_);
    }
    update_header();
    if (changed) {
        emit current_run_qor_state_changed();
    }
}

bool back_end_base::has_context() const { return file_->measurement_metadata.verify_measurement_context(); }

bool back_end_base::has_profiles() const { return !file_->profile_progress.empty(); }

int back_end_base::lowest_progress() const { return static_cast<int>(file_->get_min_progress()); }

void back_end_base::start_detour(RUN_QOR_STATE origin, std::vector<RUN_QOR_STATE> steps) {
    detour_.active = true;
    // Shown first = top of the stack = last element.
    detour_.pending.assign(steps.rbegin(), steps.rend());
    detour_.origin = origin;
    detour_.history.clear();
}

RUN_QOR_STATE back_end_base::connection_rule(RUN_QOR_STATE requested, bool microphone_required) {
    if (connected() || (requested == RUN_QOR_STATE::CONNECTING && chosen())) {
        if (microphone_required && !has_microphone()) {
            start_detour(requested, {RUN_QOR_STATE::MICROPHONE_SELECTION});
            return RUN_QOR_STATE::MICROPHONE_SELECTION;
        }
        return requested;
    }
    if (has_context()) {
        start_detour(requested, {RUN_QOR_STATE::RECONNECTING_TO, RUN_QOR_STATE::CONNECTING});
        return RUN_QOR_STATE::RECONNECTING_TO;
    }
    start_detour(requested, {RUN_QOR_STATE::DISCOVERY, RUN_QOR_STATE::CONNECTING, RUN_QOR_STATE::CONFIGURATION});
    return RUN_QOR_STATE::DISCOVERY;
}

RUN_QOR_STATE back_end_base::reconnection_rule(RUN_QOR_STATE requested) {
    if (connected()) {
        return requested;
    }
    if (requested == RUN_QOR_STATE::CONNECTING && chosen()) {
        return RUN_QOR_STATE::CONNECTING;
    }
    start_detour(requested, {RUN_QOR_STATE::RECONNECTING_TO, RUN_QOR_STATE::CONNECTING});
    return RUN_QOR_STATE::RECONNECTING_TO;
}

RUN_QOR_STATE back_end_base::resolve_wizard_detour(RUN_QOR_STATE r) {
    for (;;) {
        // 1. A completed detour step advances the detour; asking for its origin ends it.
        if (detour_.active) {
            if (!detour_.pending.empty() && run_qor_state_ == detour_.pending.back()) {
                detour_.history.push_back(detour_.pending.back());
                detour_.pending.pop_back();
                if (detour_.pending.empty()) {
                    r = detour_.origin;
                    detour_.active = false;
                } else {
                    r = detour_.pending.back();
                }
            } else if (r == detour_.origin) {
                detour_.active = false;
            }
        }
        // 2. Measuring needs the device and the microphone.
        if (r == RUN_QOR_STATE::MEASUREMENT) {
            return connection_rule(r, true);
        }
        // 3. The steps of a detour towards measuring need the device.
        if (detour_.active && detour_.origin == RUN_QOR_STATE::MEASUREMENT) {
            return connection_rule(r, false);
        }
        // 4. Nothing measured yet to review: measure first.
        if (r == RUN_QOR_STATE::MEASUREMENT_REVIEW && lowest_progress() < 2) {
            r = RUN_QOR_STATE::MEASUREMENT;
            continue;
        }
        // 5, 6. Choosing the microphone and uploading need the device again.
        if (r == RUN_QOR_STATE::MICROPHONE_SELECTION ||
            (detour_.active && detour_.origin == RUN_QOR_STATE::MICROPHONE_SELECTION)) {
            return reconnection_rule(r);
        }
        if (r == RUN_QOR_STATE::UPLOAD) {
            return reconnection_rule(r);
        }
        // 7. Reviewing needs the calculations done.
        if (r == RUN_QOR_STATE::REVIEW && (!has_profiles() || lowest_progress() <= 6)) {
            start_detour(RUN_QOR_STATE::REVIEW, {RUN_QOR_STATE::CALCULATING});
            return RUN_QOR_STATE::CALCULATING;
        }
        // 8. The steps of a detour towards the upload need the device.
        if (detour_.active && detour_.origin == RUN_QOR_STATE::UPLOAD) {
            return reconnection_rule(r);
        }
        // 9. Phase adjustment needs the device and the microphone.
        if (r == RUN_QOR_STATE::PHASE_ADJUST) {
            if (connected() && has_microphone()) {
                return RUN_QOR_STATE::PHASE_ADJUST;
            }
            if (connected()) {
                start_detour(RUN_QOR_STATE::PHASE_ADJUST, {RUN_QOR_STATE::MICROPHONE_SELECTION});
                return RUN_QOR_STATE::MICROPHONE_SELECTION;
            }
            start_detour(RUN_QOR_STATE::PHASE_ADJUST, {RUN_QOR_STATE::RECONNECTING_TO, RUN_QOR_STATE::CONNECTING});
            return RUN_QOR_STATE::RECONNECTING_TO;
        }
        return r;
    }
}

void back_end_base::next_profile_step(RUN_QOR_STATE step, RUN_QOR_STATE after_last) {
    const auto& progress = file_->profile_progress;
    if (progress.empty()) {
        // A document without profiles has nothing to adjust per profile.
        set_current_run_qor_state(RUN_QOR_STATE::REVIEW, nullptr);
        return;
    }
    auto current = std::find_if(progress.begin(), progress.end(),
                                [this](const auto& entry) { return entry.first == file_->current_profile; });
    if (current != progress.end()) {
        ++current;
        if (current != progress.end()) {
            set_current_run_qor_state(step, current->first);
            return;
        }
    }
    set_current_run_qor_state(after_last, progress.begin()->first);
}

void back_end_base::next_screen() {
    if (detour_.active) {
        const auto& pending = detour_.pending;
        set_current_run_qor_state(pending.size() <= 1 ? detour_.origin : pending[pending.size() - 2], nullptr);
        return;
    }
    switch (run_qor_state_) {
        case RUN_QOR_STATE::SPEAKER_PROFILES:
            set_current_run_qor_state(RUN_QOR_STATE::SPEAKER_ENABLES, file_->current_profile);
            return;
        case RUN_QOR_STATE::SPEAKER_ENABLES:
            if (file_->profile_progress.empty()) {
                set_current_run_qor_state(RUN_QOR_STATE::REVIEW, nullptr);
            } else {
                set_current_run_qor_state(RUN_QOR_STATE::LEVELS, file_->profile_progress.begin()->first);
            }
            return;
        case RUN_QOR_STATE::LEVELS:
            next_profile_step(RUN_QOR_STATE::LEVELS, RUN_QOR_STATE::TARGETS);
            return;
        case RUN_QOR_STATE::TARGETS:
            next_profile_step(RUN_QOR_STATE::TARGETS, RUN_QOR_STATE::REVIEW);
            return;
        default:
            set_current_ui_state_by_file();
            return;
    }
}

void back_end_base::previous_screen() {
    if (detour_.active && run_qor_state_ == RUN_QOR_STATE::RECONNECTING_TO) {
        detour_.active = false;
        switch (detour_.origin) {
            case RUN_QOR_STATE::UPLOAD:
            case RUN_QOR_STATE::PHASE_ADJUST:
                set_current_run_qor_state(RUN_QOR_STATE::REVIEW, file_->current_profile);
                return;
            case RUN_QOR_STATE::MICROPHONE_SELECTION:
            case RUN_QOR_STATE::MEASUREMENT:
                set_current_run_qor_state(RUN_QOR_STATE::CONFIGURATION, file_->current_profile);
                return;
            default:
                set_current_ui_state(APP_STATE::LAUNCH);
                return;
        }
    }
    if (detour_.active && !detour_.history.empty()) {
        // Back to the detour step before: the detour keeps its origin and its steps, so it is
        // entered as it is, not resolved as a new request (that would start a detour of its own
        // and lose the way to the step first asked for).
        const RUN_QOR_STATE back = detour_.history.back();
        detour_.history.pop_back();
        detour_.pending.push_back(back);
        enter_wizard_step(back, nullptr, false);
        return;
    }
    set_current_ui_state(APP_STATE::LAUNCH);
}

void back_end_base::set_current_ui_state_by_file() {
    qor::speaker_profile const* profile = file_->current_profile;
    RUN_QOR_STATE step = RUN_QOR_STATE::REVIEW;
    if (profile != nullptr) {
        const auto& progress = file_->profile_progress;
        const auto found = std::find_if(progress.begin(), progress.end(),
                                        [profile](const auto& entry) { return entry.first == profile; });
        if (found != progress.end()) {
            step = step_for_progress(found->second);
        }
    }
    set_current_run_qor_state(step, profile);
}

void back_end_base::update_header() {
    qheaders* made = qheaders::generate(this, *file_, run_qor_state_,
                                        [this](RUN_QOR_STATE state, qor::speaker_profile const* profile) {
                                            set_current_run_qor_state(state, profile);
                                        });
    qheaders* previous = std::exchange(header_, made);
    delete previous;
    emit header_changed();
}

}  // namespace qor3_qml_cpp
