#include "ui/shell/back_end_base.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QStandardPaths>

#include <algorithm>
#include <utility>

#include "file_management/app_settings.h"
#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "pals/common/audio/microphone_handle.h"
#include "procedures/connection_holder.h"
#include "procedures/dev_info.h"
#include "procedures/qor_lib.h"
#include "ui/bindings/app_settings_model.h"
#include "ui/qml_types/qt_vector.h"
#include "ui/screens/qscreen_base.h"
#include "ui/shell/application_version.h"
#include "ui/widgets/qaction.h"

namespace qor3_qml_cpp {

namespace {

using RUN_QOR_STATE = back_end_base::RUN_QOR_STATE;

template <class State>
qscreen_base* first_screen_for(const back_end_base::screen_table<State>& table, State state) {
    const auto found =
        std::find_if(table.begin(), table.end(), [state](const auto& entry) { return entry.first == state; });
    return found == table.end() ? nullptr : found->second;
}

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

constexpr int grid_zoom_step = 15;
constexpr int grid_zoom_min = 70;
constexpr int grid_zoom_max = 280;

}  // namespace

QString back_end_base::config_folder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).absolutePath();
}

back_end_base::back_end_base(back_end_initializer::options options)
    : QObject(nullptr),
      back_end_initializer(std::move(options)),
      prompt_(std::make_unique<qprompt>()),
      header_(new qheaders(this)),
      file_(std::make_unique<qor::file>()) {
    const QString folder = config_folder();
    const std::string folder_text = folder.toUtf8().toStdString();
    settings_controller_ = std::make_shared<qor::app_settings_controller>(folder_text);
    file_manager_ = std::make_unique<qor::file_manager>(folder_text, *tp());
    file_controller_ = std::make_unique<file_controller>(this, folder);
    download_controller_ = std::make_unique<download_controller>(this, file_controller_.get());
    window_controller_ = std::make_unique<window_controller>(this, prompt_.get(), qor_lib()->get_device_names_by_brand(),
                                                             settings_controller_.get(), file_controller_.get());
    // Until the Preferences rows exist, the views see the one empty list.
    application_settings_ = empty_settings_rows();
    qor::application_settings& settings = settings_controller_->read_application_settings();
    set_demo(settings.is_demo_mode);
    settings_rows_ = bind_app_settings(this, settings);
    application_settings_ = settings_rows_.get();
}

back_end_base::~back_end_base() = default;

void back_end_base::rebind_application_settings() {
    std::unique_ptr<qt_vector_base> old = std::move(settings_rows_);
    settings_rows_ = bind_app_settings(this, settings_controller_->read_application_settings());
    application_settings_ = settings_rows_.get();
    emit application_settings_changed();
    // A view may still be reading the old list until it has heard the signal.
    old.release()->deleteLater();
}

// ---- screen tables -------------------------------------------------------------------------

void back_end_base::set_screen_handler(APP_STATE state, qscreen_base* screen) { tables_.app.emplace_back(state, screen); }

void back_end_base::set_screen_handler(RUN_QOR_STATE state, qscreen_base* screen) {
    tables_.run_qor.emplace_back(state, screen);
}

void back_end_base::set_screen_handler(QUICK_MEASURE_STATE state, qscreen_base* screen) {
    tables_.quick_measure.emplace_back(state, screen);
}

void back_end_base::set_screen_handler(RESET_EQUALIZATION_STATE state, qscreen_base* screen) {
    tables_.reset_equalization.emplace_back(state, screen);
}

void back_end_base::set_screen_handler(FIRMWARE_UPDATE_STATE state, qscreen_base* screen) {
    tables_.firmware_update.emplace_back(state, screen);
}

void back_end_base::set_screen_handler(PAIRING_TOOL_STATE state, qscreen_base* screen) {
    tables_.pairing_tool.emplace_back(state, screen);
}

void back_end_base::set_screen_handler(DATA_TERMINAL_STATE state, qscreen_base* screen) {
    tables_.data_terminal.emplace_back(state, screen);
}

// ---- mode switches -------------------------------------------------------------------------

void back_end_base::set_current_state(APP_STATE state, std::function<void()> completion) {
    // Closing is final: a completion belongs to a switch that no longer happens.
    if (current_state_ == APP_STATE::CLOSING) {
        return;
    }
    if (current_screen_ != nullptr) {
        if (current_screen_->get_busy()) {
            return;
        }
        auto continuation = [this, state, completion] {
            set_current_state(state, nullptr);
            if (completion) {
                completion();
            }
        };
        if (current_screen_->request_commit(continuation)) {
            return;
        }
    }
    set_current_state_impl(state, nullptr);
    if (completion) {
        completion();
    }
}

void back_end_base::set_current_state_impl(APP_STATE state, qscreen_base* screen) {
    if (screen == nullptr) {
        screen = first_screen_for(tables_.app, state);
    }
    if (current_state_ == APP_STATE::CLOSING) {
        return;
    }
    current_state_ = state;
    if (current_screen_ != nullptr) {
        current_screen_->deactivate();
    }
    current_screen_ = screen;
    if (state != APP_STATE::CLOSING) {
        emit current_state_changed();
    }
    if (current_screen_ != nullptr) {
        current_screen_->activate();
    }
}

void back_end_base::set_current_ui_state(APP_STATE state) { set_current_state(state, nullptr); }

void back_end_base::set_current_ui_state(RUN_QOR_STATE state, qor::speaker_profile const* profile) {
    set_current_run_qor_state(state, profile);
}

void back_end_base::set_current_ui_state(QUICK_MEASURE_STATE state) { set_current_quick_measure_state(state); }

void back_end_base::set_current_ui_state(RESET_EQUALIZATION_STATE state) {
    set_current_reset_equalization_state(state);
}

void back_end_base::set_current_ui_state(FIRMWARE_UPDATE_STATE state) { set_current_firmware_update_state(state); }

void back_end_base::set_current_ui_state(PAIRING_TOOL_STATE state) { set_current_pairing_tool_state(state); }

void back_end_base::set_current_ui_state(DATA_TERMINAL_STATE state) { set_current_data_terminal_state(state); }

// The five tool modes switch their steps alike: no consent, their own table, mode and signal.
#define QOR_MODE_STEP_SWITCH(setter, State, table, mode, stored, signal) \
    void back_end_base::setter(State state) {                             \
        if (current_state_ == APP_STATE::CLOSING) {                       \
            return;                                                       \
        }                                                                 \
        set_current_state_impl(APP_STATE::mode, first_screen_for(tables_.table, state)); \
        if (state != stored) {                                            \
            stored = state;                                               \
            emit signal();                                                \
        }                                                                 \
    }

QOR_MODE_STEP_SWITCH(set_current_quick_measure_state, QUICK_MEASURE_STATE, quick_measure, QUICK_MEASURE,
                     quick_measure_state_, current_quick_measure_state_changed)
QOR_MODE_STEP_SWITCH(set_current_reset_equalization_state, RESET_EQUALIZATION_STATE, reset_equalization,
                     RESET_EQUALIZATION, reset_equalization_state_, current_reset_equalization_state_changed)
QOR_MODE_STEP_SWITCH(set_current_firmware_update_state, FIRMWARE_UPDATE_STATE, firmware_update, FIRMWARE_UPDATE,
                     firmware_update_state_, current_firmware_update_state_changed)
QOR_MODE_STEP_SWITCH(set_current_pairing_tool_state, PAIRING_TOOL_STATE, pairing_tool, PAIRING_TOOL,
                     pairing_tool_state_, current_pairing_tool_state_changed)
QOR_MODE_STEP_SWITCH(set_current_data_terminal_state, DATA_TERMINAL_STATE, data_terminal, DATA_TERMINAL,
                     data_terminal_state_, current_data_terminal_state_changed)

#undef QOR_MODE_STEP_SWITCH

void back_end_base::commit_screen(std::function<void()> f) {
    if (current_screen_ != nullptr) {
        if (current_screen_->get_busy()) {
            return;
        }
        if (current_screen_->request_commit(f)) {
            return;
        }
    }
    f();
}

void back_end_base::connect_action(qaction& action, FIRMWARE_UPDATE_STATE state) {
    connect(&action, &qaction::invoked, this, [this, state] { set_current_firmware_update_state(state); });
}

void back_end_base::connect_action(qaction& action, PAIRING_TOOL_STATE state) {
    connect(&action, &qaction::invoked, this, [this, state] { set_current_pairing_tool_state(state); });
}

// ---- the wizard ----------------------------------------------------------------------------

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

// ---- the document and the device -----------------------------------------------------------

void back_end_base::reset_file() {
    *file_ = qor::file{};
    target_.reset();
    microphone_.reset();
    connection_.reset();
    detour_.active = false;
}

void back_end_base::set_target(std::shared_ptr<qor::dev_info_t> target) { target_ = std::move(target); }

void back_end_base::set_connection(std::shared_ptr<qor::connection_holder> connection) {
    connection_ = std::move(connection);
}

void back_end_base::set_microphone(std::shared_ptr<qor::microphone_handle> microphone) {
    microphone_ = std::move(microphone);
}

qor::discovery_and_query_proc* back_end_base::get_discovery() { return procedures().discovery(*qor_lib()); }

// ---- the document's file -------------------------------------------------------------------

void back_end_base::set_current_file_path(std::string path) {
    current_file_path_ = std::move(path);
    emit formatted_file_path_changed();
}

QString back_end_base::get_current_qfile_path() const { return QString::fromStdString(current_file_path_); }

QString back_end_base::get_current_formatted_file_path() const {
    if (current_file_path_.empty()) {
        return {};
    }
    const QString path = get_current_qfile_path();
    return QStringLiteral(" (") + path.mid(path.lastIndexOf('/') + 1) + QStringLiteral(")");
}

void back_end_base::write_last_used_file_path(const QUrl& url) {
    settings_controller_->set_last_used_file_path(url.path(QUrl::FullyDecoded).toUtf8().toStdString());
}

QUrl back_end_base::read_last_used_file_path() {
    const std::string stored = settings_controller_->get_last_used_file_path();
    if (stored.empty()) {
        return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }
    return QUrl::fromLocalFile(QString::fromStdString(stored));
}

// ---- windows -------------------------------------------------------------------------------

void back_end_base::load_application_windows() {
    if (engine_ == nullptr) {
        return;
    }
    engine_->load(QUrl(QStringLiteral("qrc:/views/windows/QOR.qml")));
    window_controller_->load_windows(engine_);
}

// ---- QML slots -----------------------------------------------------------------------------

void back_end_base::new_file_clicked() {
    reset_file();
    set_current_run_qor_state(RUN_QOR_STATE::MEASUREMENT, nullptr);
}

void back_end_base::quick_measure_clicked() {
    reset_file();
    set_current_quick_measure_state(QUICK_MEASURE_STATE::DISCOVERY);
}

void back_end_base::erase_eq_clicked() {
    reset_file();
    set_current_reset_equalization_state(RESET_EQUALIZATION_STATE::DISCOVERY);
}

void back_end_base::submit_application_settings() { settings_controller_->write_app_settings(); }

int back_end_base::get_grid_zoom() { return settings_controller_->get_grid_zoom(); }

void back_end_base::increase_grid_zoom() {
    const int zoom = settings_controller_->get_grid_zoom();
    if (zoom < grid_zoom_max) {
        settings_controller_->set_grid_zoom(std::min(zoom + grid_zoom_step, grid_zoom_max));
        emit grid_zoom_changed();
    }
}

void back_end_base::decrease_grid_zoom() {
    const int zoom = settings_controller_->get_grid_zoom();
    if (zoom > grid_zoom_min) {
        settings_controller_->set_grid_zoom(std::max(zoom - grid_zoom_step, grid_zoom_min));
        emit grid_zoom_changed();
    }
}

bool back_end_base::is_wizard_mode() { return settings_controller_->is_wizard_mode(); }

QString back_end_base::get_application_version() { return QString::fromLatin1(application_version); }

QString back_end_base::get_library_version() { return QString::fromLatin1(qor::ver_name_str); }

}  // namespace qor3_qml_cpp
