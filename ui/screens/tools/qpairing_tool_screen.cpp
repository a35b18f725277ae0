/*
 * Turns the speakers reported by a procedure into editable cards, and runs the tone and apply
 * tasks on them. One task runs at a time, guarded by task_running_: activate() starts the first,
 * which fetches the speakers, and the buttons start the later ones. Results reach the GUI thread
 * through callbacks_, and each new set of speakers replaces the whole card list. Cards edit values
 * that live in the procedure, so on leaving, the cards go first, then their bindings, then the
 * procedure.
 */
#include "ui/screens/tools/qpairing_tool_screen.h"

#include <QCoreApplication>
#include <QObject>

#include <utility>

#include "foundation/type_erased_binding.h"
#include "logging/local_logger.h"
#include "ui/qml_types/string_helper.h"
#include "ui/bindings/te_speaker_room_model.h"
#include "ui/shell/back_end_base.h"
#include "ui/shell/qpairing_tool_controller.h"
#include "ui/widgets/qprompt.h"

namespace qor3_qml_cpp {

namespace {
using PAIRING_TOOL_STATE = PAIRING_TOOL_STATE_WRAPPER::PAIRING_TOOL_STATE;

qor::mini_pals::logging::LocalLogger logger("qpairing_tool_screen");

// One summary line per binding visited: what the speaker was set to.
class ennumerate_values : public qor::type_erased_bind_handler {
public:
    // The list is borrowed and must outlive the visitor; summary_lines() keeps both on its stack.
    explicit ennumerate_values(QStringList* lines) : lines_(lines) {}

    void handle_text(name_t& name, enabled_t&, qor::basic_property<std::string>& value,
                     qor::value_descriptor_t<unsigned long> const&) override {
        const std::string text = value.get();
        pair(name, QString::fromLatin1(text.data(), static_cast<int>(text.size())));
    }
    // A flag has no value part: one labelled Mute reads "Mute" when true and "Not Mute" when
    // false.
    void handle_bool(name_t& name, enabled_t&, qor::basic_property<bool>& value) override {
        if (value.get()) {
            *lines_ << label(name);
        } else {
            *lines_ << QObject::tr("Not %1").arg(label(name));
        }
    }
    void handle_selector(name_t& name, enabled_t&, qor::basic_property<int>& index,
                         qor::basic_property<std::vector<std::string>>& labels) override {
        const int at = index.get();
        const std::vector<std::string> texts = labels.get();
        // A value outside the choices has no label to show.
        const QString chosen = at >= 0 && static_cast<std::size_t>(at) < texts.size()
                                   ? string_helper::get_translation(texts[static_cast<std::size_t>(at)])
                                   : QString();
        pair(name, chosen);
    }
    void handle_real(name_t& name, enabled_t&, qor::basic_property<double>& value,
                     qor::basic_property<qor::value_descriptor_t<double>>&,
                     std::function<std::string(double)> to_text) override {
        // The converter may be an empty function, and calling that would throw. QString::number
        // then writes up to six significant digits, so 0.1234567 becomes 0.123457.
        pair(name, to_text ? QString::fromStdString(to_text(value.get())) : QString::number(value.get()));
    }
    void handle_real(name_t& name, enabled_t&, qor::basic_property<double>& value,
                     qor::basic_property<qor::value_descriptor_t<double>>&) override {
        pair(name, QString::number(value.get()));
    }
    void handle_static_text(name_t& name, enabled_t&) override { *lines_ << label(name); }

private:
    static QString label(name_t& name) { return string_helper::get_translation(name.get()); }
    // Both arguments go into one arg() call, which replaces the markers in a single pass; with
    // chained calls, a "%2" inside a label would be taken for the value's place. The text is
    // translated in the screen's context, while "Not %1" uses QObject's.
    void pair(name_t& name, const QString& value) {
        *lines_ << qpairing_tool_screen::tr("%1: %2").arg(label(name), value);
    }

    QStringList* lines_;
};

}  // namespace

// settings_ starts as an empty list, not null, because replace_cards() reads the old list without
// a check and the view can bind to it before the first report.
qpairing_tool_screen::qpairing_tool_screen(back_end_base& back_end, qpairing_tool_controller& controller)
    : qscreen_base(back_end, PAIRING_TOOL_STATE::PAIRING_TOOL),
      prompt_(controller.get_prompt()),
      play_tone_button_(this, tr("Play ID Tone")),
      apply_changes_button_(this, tr("Apply Changes")),
      device_(controller.get_device()),
      settings_(new qt_vector<qsettings_room_3d>(this)) {
    play_tone_button_.connect_action([this] { play_tone(); });
    apply_changes_button_.connect_action([this] { apply_changes(); });
}

qpairing_tool_screen::~qpairing_tool_screen() {
    // Its task posts into this screen; it is over before the screen goes.
    procedure_.reset();
}

void qpairing_tool_screen::set_status_message(QString text) {
    status_message_ = std::move(text);
    emit status_message_changed();
}

// Wraps a member such as speakers_received() for the procedure. The inner shim moves the rows out
// of the box, so one report can be delivered only once.
qor::pairing_tool_proc::rooms_callback qpairing_tool_screen::on_gui(void (qpairing_tool_screen::*member)(speakers_t)) {
    // The rows are move-only: they travel to the GUI thread in a shared box.
    auto posted = callbacks_.shim([this, member](std::shared_ptr<speakers_t> speakers) {
        (this->*member)(std::move(*speakers));
    });
    return [posted](speakers_t speakers) { posted(std::make_shared<speakers_t>(std::move(speakers))); };
}

void qpairing_tool_screen::activate() {
    ready_count_ = 0;
    commit_continuation_ = nullptr;
    // The last visit may have ended in the middle of a task, with one button loading and the other
    // disabled.
    for (qbutton* b : {&play_tone_button_, &apply_changes_button_}) {
        b->set_enabled(true);
        b->set_loading(false);
    }
    set_busy(true);
    // Once callbacks_ is renewed, the old task can no longer clear this flag, and a stale true
    // would block both buttons.
    task_running_ = false;
    callbacks_.renew();
    procedure_.reset();
    const auto connection = get_connection();
    if (!connection) {
        QOR_LOG_ERROR(logger, "Pairing tool entered without a connection");
        // The screen stays open here; with procedure_ null, the tone and apply actions return at
        // once.
        set_busy(false);
        return;
    }
    const auto& procedures = get_back_end().procedures();
    procedure_ = procedures.pairing_tool(connection, callbacks_.shim(this, &qpairing_tool_screen::error_callback),
                                         callbacks_.shim(this, &qpairing_tool_screen::ended),
                                         procedures.pairing_tool_timing);
    // Fetching the speakers counts as a task, so the flag goes up before the call and the buttons
    // do nothing until speakers_received() lowers it.
    task_running_ = true;
    procedure_->customize(on_gui(&qpairing_tool_screen::speakers_received));
    set_status_message(tr("Initializing"));
}

void qpairing_tool_screen::speakers_received(speakers_t speakers) {
    task_running_ = false;
    set_status_message(tr("Select the personality"));
    set_busy(false);
    show_speakers(std::move(speakers));
}

// Builds a complete new list, publishes it and only then lets the old one go, so the view has a
// list to show throughout. The speakers are consumed; the model returns the cards, the object that
// keeps their bindings alive, and the refresh to run once the rooms are ready.
void qpairing_tool_screen::show_speakers(speakers_t speakers) {
    auto model = bind_te_speaker_room(this, std::move(speakers));
    auto* list = new qt_vector<qsettings_room_3d>(this);
    list->assign(std::move(model.cards));
    qt_vector<qsettings_room_3d>* old = replace_cards(list, std::move(model.keep_alive));
    // Counting restarts before the new rooms are connected, and a refresh still waiting for the
    // previous cards is overwritten.
    ready_count_ = 0;
    pending_refresh_ = std::move(model.refresh);
    for (int i = 0; i < list->count(); ++i) {
        connect(list->at(static_cast<std::size_t>(i))->get_room(), &qt_3d_room::valid_changed, this,
                &qpairing_tool_screen::on_room_ready);
    }
    emit settings_changed();
    // The views let go of the old cards in their own time: until then the bindings those cards
    // show stay (the procedure that holds their values is still there).
    old->deleteLater();
}

// Swaps the list and its keep-alive object together, but neither announces the change nor deletes
// the old list: the caller must emit settings_changed() and then dispose of what is returned. The
// old keep-alive object moves into a handler on the old list's destruction, so it lasts as long as
// that list does.
qt_vector<qsettings_room_3d>* qpairing_tool_screen::replace_cards(qt_vector<qsettings_room_3d>* list,
                                                                  std::shared_ptr<void> keep_alive) {
    qt_vector<qsettings_room_3d>* old = std::exchange(settings_, list);
    // The old rooms no longer count for this screen.
    for (int i = 0; i < old->count(); ++i) {
        // An old card may live on until the event loop deletes it. If its room still reported
        // here, one old and one new signal would make 2 and start the refresh for two new cards
        // too early.
        disconnect(old->at(static_cast<std::size_t>(i))->get_room(), nullptr, this, nullptr);
    }
    // The cards go first (a list deletes its rows before it announces its end), then what they edit.
    connect(old, &QObject::destroyed, [kept = std::exchange(keep_alive_, std::move(keep_alive))] {});
    return old;
}

void qpairing_tool_screen::on_room_ready() {
    ++ready_count_;
    // With three cards, the third signal runs the refresh. It is moved out first, so it runs once
    // and later signals only raise the count.
    if (pending_refresh_ && ready_count_ == settings_->count()) {
        auto refresh = std::exchange(pending_refresh_, nullptr);
        refresh();
    }
}

// A task asked for while another runs would be ignored by the procedure and never report back.
// The tone does not make the screen busy: the user may leave while it plays, and the switch then
// waits for its end.
void qpairing_tool_screen::play_tone() {
    if (!procedure_ || task_running_) {
        return;
    }
    task_running_ = true;
    play_tone_button_.set_loading(true);
    // The other action is locked for the duration and tone_complete() unlocks it; the screen
    // itself is not marked busy.
    apply_changes_button_.set_enabled(false);
    set_status_message(tr("Playing ID Tone"));
    procedure_->play_id_tone(callbacks_.shim(this, &qpairing_tool_screen::tone_complete));
}

void qpairing_tool_screen::tone_complete() {
    task_running_ = false;
    set_busy(false);
    play_tone_button_.set_loading(false);
    apply_changes_button_.set_enabled(true);
    set_status_message(tr("tone complete"));
}

void qpairing_tool_screen::apply_changes() {
    if (!procedure_ || task_running_) {
        return;
    }
    task_running_ = true;
    // Unlike the tone, applying marks the whole screen busy. No values are passed on, since the
    // cards have already edited those held by the procedure.
    set_busy(true);
    apply_changes_button_.set_loading(true);
    play_tone_button_.set_enabled(false);
    set_status_message(tr("Configuring personality"));
    procedure_->set_name_and_type(on_gui(&qpairing_tool_screen::changes_complete));
}

// Lines follow the order of the speakers and, within each, of their bindings, with no separator
// between speakers: two speakers with two bindings each give four lines.
QStringList qpairing_tool_screen::summary_lines(const speakers_t& speakers) {
    QStringList lines;
    ennumerate_values visitor(&lines);
    for (const auto& speaker : speakers) {
        for (const auto& binding : speaker.settings) {
            // The binding picks the handler that fits its kind, and that handler appends to the
            // list.
            binding->accept(visitor);
        }
    }
    return lines;
}

void qpairing_tool_screen::changes_complete(speakers_t speakers) {
    task_running_ = false;
    set_busy(false);
    apply_changes_button_.set_loading(false);
    play_tone_button_.set_enabled(true);
    set_status_message(tr("changes complete"));
    // The summary must be taken before show_speakers(), which moves the speakers away.
    QStringList lines = summary_lines(speakers);
    // The leading line break adds to the one from join() and leaves a blank line above this
    // sentence.
    lines << tr("\r\nPress continue to go to the launch screen or cancel to make additional changes.");
    show_speakers(std::move(speakers));
    prompt_->display_async(
        tr("Changes Complete"), lines.join(QStringLiteral("\r\n")), tr("Continue"),
        [this] { get_back_end().previous_screen(); }, tr("Cancel"), [] {});
    prompt_->set_escape_button(qprompt::escape_button::secondary);
}

// The task still counts as running while the prompt is open: task_running_ is not touched here, so
// play and apply stay blocked until the resumed task completes or ended() arrives.
void qpairing_tool_screen::error_callback(err_t err) {
    QOR_LOG_INFO(logger, "Pairing tool error {}", static_cast<int>(err));
    auto cancel = [this] {
        if (procedure_) {
            procedure_->cancel();
        }
    };
    if (err == err_t::step_failed) {
        prompt_->display_async(
            tr("Device connection lost."), tr("Please power cycle the audio device and try again"), tr("Retry"),
            [this] {
                if (procedure_) {
                    procedure_->resume();
                }
            },
            tr("Cancel"), cancel);
        prompt_->set_escape_button(qprompt::escape_button::secondary);
        return;
    }
    prompt_->display_async(tr("Update Failed."), tr("Please power cycle the audio device and try again"), tr("Cancel"),
                           cancel);
    // Cancel is the first and only button here, so Escape maps to primary; in the retry prompt it
    // is the second.
    prompt_->set_escape_button(qprompt::escape_button::primary);
}

// The buttons come back as well: the task that set them busy is over.
void qpairing_tool_screen::ended() {
    task_running_ = false;
    set_status_message(tr("Canceled"));
    set_busy(false);
    for (qbutton* b : {&play_tone_button_, &apply_changes_button_}) {
        b->set_enabled(true);
        b->set_loading(false);
    }
    // Runs last, when the flags and buttons are already restored, because the continuation may
    // leave this screen. Without one, the user stays here and the procedure is kept for another
    // try.
    if (auto continuation = std::exchange(commit_continuation_, nullptr)) {
        continuation();
    }
}

bool qpairing_tool_screen::request_commit(std::function<void()> continuation) {
    // False means that there is no end to wait for; the continuation is then dropped and ended()
    // will not call it.
    if (!procedure_ || !procedure_->cancel()) {
        return false;
    }
    set_busy(true);
    commit_continuation_ = std::move(continuation);
    return true;
}

void qpairing_tool_screen::deactivate() {
    // The refresh belongs to cards that are deleted below, so it must not run after them.
    pending_refresh_ = nullptr;
    commit_continuation_ = nullptr;
    callbacks_.renew();
    // The rows edit values the procedure holds: they go before it. An empty list stays published,
    // so that the view never meets a missing model.
    qt_vector<qsettings_room_3d>* old = replace_cards(new qt_vector<qsettings_room_3d>(this), nullptr);
    emit settings_changed();
    // Deleted at once rather than later, since the procedure goes on the next line. The view has
    // already been told of the empty list, and the old bindings go with this one.
    delete old;
    procedure_.reset();
}

void qpairing_tool_screen::show_help() {
    prompt_->display_async_ok_prompt(
        tr("Pairing Tool Help"),
        tr("The 'Pairing Tool' tool allows you to manually assign the Left/Right state of your device."));
}

}  // namespace qor3_qml_cpp
