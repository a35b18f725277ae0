/*
 * Connects the walks to the correction wizard: short accessors fetch its screens from the running
 * back-end, lookups turn a name or model into a row, card or simulated device, and the step lists
 * at the end chain these into a route. A step pairs a condition that is polled with an action for
 * when it holds, so conditions report "not yet" as false, null or -1. Two process-wide records,
 * one for the held worker pool and one for the last connection, are shared between the functions
 * that set them and those that use them.
 */
#include "wizard_road.h"

#include <QAbstractListModel>
#include <QLatin1String>
#include <QVariant>

#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "main_window_view.h"
#include "procedures/lifetime_impl.h"
#include "simulator/demo_devices.h"
#include "simulator/device_shim.h"
#include "support/gate.h"
#include "ui/qml_types/qt_device_handle.h"
#include "ui/screens/qor/qconfiguration_screen.h"
#include "ui/screens/shared/qconnecting_screen.h"
#include "ui/screens/shared/qdiscovery_screen.h"
#include "ui/screens/qor/qmeasurement_review_screen.h"
#include "ui/screens/qor/qmeasurement_screen.h"
#include "ui/screens/shared/qmicrophone_selection_screen.h"
#include "ui/screens/qor/qreview_screen.h"
#include "ui/screens/qor/qupload_screen.h"
#include "ui/screens/base/qscreen_base.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qpi_string_list.h"
#include "ui/widgets/qproperty_interface_base.h"
#include "ui/widgets/qsettings_room_3d.h"

namespace qor::test {

namespace {

using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;
using qor3_qml_cpp::screen_state;

}  // namespace

// The controller and its screens are asked for anew on each call, so nothing here keeps a screen
// pointer between steps.
qor3_qml_cpp::qrun_qor_controller* wizard() { return walk::back().get_run_qor_controller(); }
qor3_qml_cpp::qconfiguration_screen* configuration() { return wizard()->get_configuration_screen(); }
qor3_qml_cpp::qmeasurement_screen* measure() { return wizard()->get_measurement_screen(); }
qor3_qml_cpp::qmeasurement_review_screen* measurement_review() { return wizard()->get_measurement_review_screen(); }
qor3_qml_cpp::qreview_screen* review() { return wizard()->get_review_screen(); }
qor3_qml_cpp::qupload_screen* upload() { return wizard()->get_upload_screen(); }
QObject* profiles_screen() { return wizard()->get_speaker_profiles_screen(); }
QObject* enables_screen() { return wizard()->get_speaker_enables_screen(); }
QObject* levels_screen() { return wizard()->get_levels_screen(); }
QObject* targets_screen() { return wizard()->get_targets_screen(); }

RUN_QOR_STATE wizard_step() { return walk::back().get_run_qor_state(); }
bool measure_shown() { return view_shown("qor/measure/Measure.qml"); }
// The whole status text is compared as well as the state, so a pause at position 2 does not
// satisfy paused_at(3), and a change to the wording of that message must be made here too.
bool paused_at(int position) {
    return measure_shown() && measure()->get_state() == screen_state::paused &&
           measure()->get_status_message() == QStringLiteral("Measuring from position %1").arg(position);
}
bool calculate_shown() { return view_shown("qor/customization/Calculate.qml"); }
bool review_shown() { return view_shown("qor/summary/Review.qml") && wizard_step() == RUN_QOR_STATE::REVIEW; }

// The count sits behind a shared pointer because a std::function is copied freely, and every copy
// must count down together. With n = 15 the first 14 calls return false and the 15th returns true;
// n of 1 or less is true at once. The count is not reset, so build a new predicate for each wait.
std::function<bool()> after_ticks(int n) {
    auto left = std::make_shared<int>(n);
    return [left] { return --*left <= 0; };
}

// Until the back-end is ready a null pointer goes to the other overload, so that walk::back() is
// not called too early.
bool at_launch() { return at_launch(walk::back_end_ready() ? &walk::back() : nullptr); }

QString visible_text(const char* name) {
    const QVariant text = item_property(name, "text");
    return text.isValid() ? text.toString() : QStringLiteral("<none>");
}

bool is_first_subwoofer(const qor3_qml_cpp::qt_device_handle& row) {
    return row.model_name().contains(QLatin1String(first_subwoofer_model));
}

// The pointer is borrowed from the list's own smart pointer, so look the row up again when it is
// needed instead of keeping it while the list may change.
qor3_qml_cpp::qt_device_handle* device_row_of_model(const QString& model) {
    for (const auto& row : wizard()->get_discovery_screen()->device_rows()) {
        if (row->model_name().contains(model)) return row.get();
    }
    return nullptr;
}

// Unlike the search by model this wants the exact name; with duplicates the first row wins.
qor3_qml_cpp::qt_device_handle* device_row(const QString& friendly_name) {
    for (const auto& row : wizard()->get_discovery_screen()->device_rows()) {
        if (row->friendly_name() == friendly_name) return row.get();
    }
    return nullptr;
}

QStringList listed_devices() {
    QStringList names;
    for (const auto& row : wizard()->get_discovery_screen()->device_rows()) {
        names << row->friendly_name();
    }
    return names;
}

qor3_qml_cpp::qt_device_handle* first_subwoofer() { return device_row_of_model(QLatin1String(first_subwoofer_model)); }

int demo_microphone_row() {
    QAbstractListModel* rows = wizard()->get_microphone_selection_screen()->get_microphones();
    for (int i = 0; i < rows->rowCount(); ++i) {
        // The list model hands out each row's object under the role Qt::UserRole + 1, and the name
        // is then read from that object as a property.
        QObject* row = rows->data(rows->index(i, 0), Qt::UserRole + 1).value<QObject*>();
        if (row && row->property("name").toString() == QLatin1String("Demo")) return i;
    }
    return -1;
}

// The step is tested first and the card list is checked for null before it is counted, so this can
// be polled before the configuration has been filled.
bool configuration_ready() {
    return walk::back().get_run_qor_state() == RUN_QOR_STATE::CONFIGURATION &&
           configuration()->get_settings_cards() != nullptr && configuration()->get_settings_cards()->count() > 0 &&
           !configuration()->get_busy();
}

// Only the first card is searched, and the first row of the wanted type is taken. The type check
// has to come before the static_cast, which verifies nothing by itself.
qor3_qml_cpp::QPIStringListSelector* positions_row() {
    auto* cards = configuration()->get_settings_cards();
    if (cards == nullptr || cards->count() == 0) return nullptr;
    auto* rows = cards->at(0)->get_settings();
    for (int i = 0; i < rows->count(); ++i) {
        auto* row = rows->at(static_cast<std::size_t>(i));
        if (row->get_type() == qor3_qml_cpp::PI_TYPE_WRAPPER::PI_TYPE::STRING_LIST_SELECTOR) {
            return static_cast<qor3_qml_cpp::QPIStringListSelector*>(row);
        }
    }
    return nullptr;
}

QString chosen_positions() {
    auto* row = positions_row();
    return row && row->index() < row->values().size() ? row->values().at(row->index()) : QStringLiteral("<none>");
}

qor3_qml_cpp::qsettings_room_3d* configuration_card(const QString& title) {
    auto* cards = configuration()->get_settings_cards();
    // Testing the pointer in the loop condition makes a missing list behave like an empty one; the
    // row and title lookups below do the same.
    for (int i = 0; cards && i < cards->count(); ++i) {
        auto* card = cards->at(static_cast<std::size_t>(i));
        if (card->get_title() == title) return card;
    }
    return nullptr;
}

// Labels are matched by their beginning, so a prefix that two rows share finds the earlier one. An
// unknown card title ends in null just like an unknown label.
qor3_qml_cpp::QPropertyInterfaceBase* configuration_row(const QString& card_title, const QString& label) {
    auto* card = configuration_card(card_title);
    auto* rows = card ? card->get_settings() : nullptr;
    for (int i = 0; rows && i < rows->count(); ++i) {
        auto* row = rows->at(static_cast<std::size_t>(i));
        if (row->get_label().startsWith(label)) return row;
    }
    return nullptr;
}

QStringList configuration_titles() {
    QStringList titles;
    auto* cards = configuration()->get_settings_cards();
    for (int i = 0; cards && i < cards->count(); ++i) titles << cards->at(static_cast<std::size_t>(i))->get_title();
    return titles;
}

QStringList configuration_labels(const QString& card_title) {
    QStringList labels;
    auto* card = configuration_card(card_title);
    auto* rows = card ? card->get_settings() : nullptr;
    for (int i = 0; rows && i < rows->count(); ++i) labels << rows->at(static_cast<std::size_t>(i))->get_label();
    return labels;
}

std::shared_ptr<qor::device_shim::device_shim> connected_shim() {
    return shim_with_state_file(qor::device_shim::SELCOURT_SUB_STATE_FILE);
}

std::shared_ptr<qor::device_shim::device_shim> shim_with_state_file(const std::string& file) {
    // The cast is unchecked and relies on the back-end's library being a qor_lib_impl, the type
    // through which the demo devices are reached.
    auto* lib = static_cast<qor::qor_lib_impl*>(walk::back().qor_lib());
    for (const auto& shim : lib->demo_devices()) {
        const std::string path = shim ? shim->path() : std::string();
        // This is an "ends with" test. The length check must come first, because the unsigned
        // subtraction would wrap for a shorter path. For file "sub.json" and path "/logs/sub.json"
        // the 8 characters from offset 6 are compared. A null entry has an empty path, which no
        // non-empty file name matches.
        if (path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0) {
            return shim;
        }
    }
    return nullptr;
}

namespace {
// The gate is declared before the futures so that it is destroyed after them, since the held
// workers wait on it.
struct held_pool {
    gate opening;
    std::vector<std::future<void>> workers;
};
held_pool& held() {
    static held_pool h;
    return h;
}

// The mutex guards the pointer alone, not the connection behind it.
struct recorded_connections {
    std::mutex mutex;
    std::shared_ptr<recording_connection> last;
};
recorded_connections& recorded() {
    static recorded_connections r;
    return r;
}
}  // namespace

// The list of workers doubles as the "already held" mark. Releasing does not empty it, so a later
// call does nothing, even after the gate has been opened.
void hold_the_pool() {
    if (!held().workers.empty()) return;
    qor::worker_threadpool& pool = *walk::back().tp();
    fact("pool_workers_held", static_cast<int>(pool.max_workers()));
    held().workers = hold_workers(pool, held().opening);
}

void release_the_pool() { held().opening.open(); }

// The handler needs to see busy and then idle, and it remembers the first in a shared flag. Its
// context object is a child of the screen, so the connection ends with the screen if that goes
// first.
void hold_the_pool_after(qor3_qml_cpp::qscreen_base* screen) {
    auto was_busy = std::make_shared<bool>(false);
    auto* context = new QObject(screen);
    QObject::connect(screen, &qor3_qml_cpp::qscreen_base::busy_changed, context, [screen, was_busy, context] {
        if (screen->get_busy()) {
            *was_busy = true;
            return;
        }
        // An idle signal with no busy phase before it is not the end of a commit and is ignored.
        if (!*was_busy) return;
        hold_the_pool();
        // Deleting the context makes this a one-time hold. The deletion is deferred because the
        // handler belonging to that context is still running.
        context->deleteLater();
    });
}

void record_connection(std::shared_ptr<recording_connection> connection) {
    std::lock_guard lock(recorded().mutex);
    recorded().last = std::move(connection);
}

// The shared pointer is copied under the lock, so the caller's connection stays alive even if a
// newer one is recorded meanwhile.
std::shared_ptr<recording_connection> last_connection() {
    std::lock_guard lock(recorded().mutex);
    return recorded().last;
}

// Searches from the newest message back. For the head "VOL " the message "VOL -20;" gives "-20",
// while "VOL ?;" is passed over as a query. The head is a plain prefix, so include the separator
// when another command begins with the same letters.
QString last_sent(const char* head) {
    auto connection = last_connection();
    if (!connection) return QStringLiteral("<no connection>");
    // The sent messages are held as a local copy, and the reverse search runs over that.
    const auto sent = connection->sent();
    for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
        if (it->rfind(head, 0) == 0 && it->find('?') == std::string::npos) {
            std::string value = it->substr(std::string(head).size());
            if (!value.empty() && value.back() == ';') value.pop_back();
            return QString::fromStdString(value);
        }
    }
    return QStringLiteral("<none>");
}

namespace {

// The device is passed as a function because its row need not be listed yet when the steps are
// built. Both the condition and the action call it, so the action connects to the row as it is
// then.
std::vector<walk::step> steps_through(std::function<qor3_qml_cpp::qt_device_handle*()> device) {
    return {
        {"launch", [] { return at_launch(); }, [] { invoke_action(walk::back().get_launch_screen()->get_start_button()); }},
        {"listed", [device] { return view_shown("shared/Discovery.qml") && device() != nullptr; },
         [device] { wizard()->get_discovery_screen()->connect_to(device()); }},
        {"connected",
         [] { return wizard()->get_connecting_screen()->get_message() == QLatin1String("Connection Complete"); },
         [] { invoke_action(wizard()->get_connecting_screen()->get_continue_button()); }},
    };
}

}  // namespace

std::vector<walk::step> steps_to_the_configuration() { return steps_through(first_subwoofer); }

std::vector<walk::step> steps_to_the_configuration(const QString& friendly_name) {
    // The name is captured by value, since the steps run after this function has returned.
    return steps_through([friendly_name] { return device_row(friendly_name); });
}

std::vector<walk::step> steps_to_the_review_offer() {
    std::vector<walk::step> steps = steps_to_the_configuration();
    std::vector<walk::step> rest = {
        {"configuration", [] { return configuration_ready() && positions_row() != nullptr; },
         [] {
             // The step's condition has already made sure that this row exists.
             auto* row = positions_row();
             const int two = row->values().indexOf(QStringLiteral("2"));
             // With the values 1, 2, 3 the index of "2" is 1; where "2" is not offered indexOf
             // gives -1 and the first value is taken. The index is set only when it differs, so a
             // choice that is already right is left alone.
             const int wanted = two >= 0 ? two : 0;
             if (row->index() != wanted) row->set_index(wanted);
         }},
        {"configured", [] { return !configuration()->get_busy(); },
         [] { invoke_action(configuration()->get_continue_button()); }},
        {"microphones", [] { return view_shown("shared/MicrophoneSelection.qml") && demo_microphone_row() >= 0; },
         [] { wizard()->get_microphone_selection_screen()->on_microphone_selected(demo_microphone_row()); }},
        // Every position's pause is answered with Continue until the measurement is complete.
        {"measured",
         [] {
             // This condition also acts: each poll that finds a pause presses Continue. The number
             // of positions can vary, so one step handles all the pauses and ends only when the
             // state reads complete.
             if (!view_shown("qor/measure/Measure.qml")) return false;
             if (measure()->get_state() == screen_state::paused) invoke_action(measure()->get_continue_button());
             return measure()->get_state() == screen_state::complete;
         },
         [] { invoke_action(measure()->get_continue_button()); }},
        {"review offer",
         [] {
             // The open prompt is part of the condition because the view and the step can both be
             // current before the upload question appears.
             return view_shown("qor/summary/Review.qml") &&
                    walk::back().get_run_qor_state() == RUN_QOR_STATE::REVIEW && prompt_open();
         },
         nullptr},
        // A click while the question still moves into place can land on another button.
        {"review offer settled", after_ticks(15), nullptr},
    };
    steps.insert(steps.end(), rest.begin(), rest.end());
    return steps;
}

// The first step waits until no prompt is open, so that the prompt seen after closing the window
// is the quit question and not one left from before.
std::vector<walk::step> steps_to_quit() {
    return {
        {"quit", [] { return !prompt_open(); }, [] { main_window()->close(); }},
        {"quit question", [] { return prompt_open(); }, nullptr},
        {"quit question settled", after_ticks(15), [] { answer_prompt("prompt_secondary"); }},
    };
}

}  // namespace qor::test
