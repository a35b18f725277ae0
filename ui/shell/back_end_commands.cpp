/*
 * Carries out the document commands of the back-end: offering an auto-saved document, opening,
 * saving, closing, quitting and removing recent files. With a document open, the commands that
 * leave it ask through the prompt first, and Yes goes to save_before_leaving, which saves and then
 * runs the follow-up it was given. If the document has no path yet, that follow-up waits in
 * save_as_completion_ until go_to_save_as has written the file. auto_save_dialog_ tells
 * go_to_save_as to write the recovered document held in pending_auto_save_ instead of the current
 * one.
 */
#include "ui/shell/back_end.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <exception>
#include <utility>

#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "ui/qml_types/context.h"
#include "ui/shell/window_controller.h"

namespace qor3_qml_cpp {

namespace {
using APP_STATE = back_end_base::APP_STATE;
using RUN_QOR_STATE = back_end_base::RUN_QOR_STATE;

// Fills the place of an action where there is none, such as Cancel. go_to_save_as calls the stored
// completion without a check, and calling an empty std::function would throw.
void nothing() {}
}  // namespace

// ---- the auto-saved document -----------------------------------------------------------------

void back_end::offer_auto_save() {
    // Posted, so that the offer has closed before its action runs.
    auto save = context::main_thread->shim([this] {
        // Replaces a completion left by an earlier save-as, which would otherwise close or open a
        // document once the recovered one is written.
        save_as_completion_ = nothing;
        auto_save_dialog_ = true;
        set_show_save_as(true);
    });
    auto discard = context::main_thread->shim([this] {
        if (pending_auto_save_.valid()) {
            dropped_auto_saves_.push_back(std::move(pending_auto_save_));
        }
        auto_save_dialog_ = false;
        get_file_manager().remove_auto_save_file();
    });
    get_prompt()->display_async(tr("Autosave exists"), tr("Save or discard progress?"), tr("Save"), save,
                                tr("Discard"), discard, QString(), nothing);
}

// ---- opening ---------------------------------------------------------------------------------

bool back_end::working_on_document() const {
    // Discovery does not count as working on a document, so opening or quitting from there goes
    // ahead without a question.
    return get_current_state() == APP_STATE::RUN_QOR && get_run_qor_state() != RUN_QOR_STATE::DISCOVERY;
}

void back_end::go_to_open_file(QUrl url) { go_to_open_file(url.toLocalFile()); }

void back_end::go_to_open_file(QString file_path) {
    if (!working_on_document()) {
        open_path(file_path);
        return;
    }
    // Captures the path by value, because the answer comes after this call has returned. No opens
    // at once, Yes only after a successful save.
    auto open = [this, file_path] { open_path(file_path); };
    get_prompt()->display_async(
        tr("Opening a new file"), tr("Opening a new file, would you like to save your changes?"), tr("Yes"),
        [this, open] { save_before_leaving(open, nothing); }, tr("No"), open, tr("Cancel"), nothing);
    get_prompt()->set_escape_button(qprompt::escape_button::tertiary);
}

void back_end::open_path(const QString& path) {
    const std::string utf8 = path.toUtf8().toStdString();
    // The callback holds its own copy of the path, since the parameter is only a reference. The
    // file is reset before current_profile is read, so OPENING_FILE starts with the fresh file's
    // profile.
    set_current_state(APP_STATE::LAUNCH, [this, utf8] {
        get_run_qor_controller()->reset_device();
        reset_file();
        set_current_file_path(utf8);
        set_current_run_qor_state(RUN_QOR_STATE::OPENING_FILE, get_file().current_profile);
    });
}

// ---- saving ----------------------------------------------------------------------------------

back_end::save_outcome back_end::save_in_place() {
    const QString path = get_current_qfile_path();
    // Nothing is written without a path; both callers answer no_file by opening the save-as
    // window.
    if (path.isEmpty()) {
        return save_outcome::no_file;
    }
    return get_file_manager().save_as(path.toUtf8().toStdString(), get_file()) ? save_outcome::saved
                                                                               : save_outcome::failed;
}

void back_end::show_save_failed(std::function<void()> ok) {
    get_prompt()->display_async_ok_prompt(tr("Unable to save"), tr("Error: Unable to save file"), std::move(ok));
}

// The save waits for commit_screen to call back. leave then runs only after a successful write:
// directly for a document with a path, from go_to_save_as for one without, and not at all if the
// save-as window is dismissed. After a failed write, after_failure goes to the report's OK button,
// so passing nothing there keeps the document open.
void back_end::save_before_leaving(std::function<void()> leave, std::function<void()> after_failure) {
    commit_screen([this, leave = std::move(leave), after_failure = std::move(after_failure)] {
        switch (save_in_place()) {
            case save_outcome::no_file:
                go_to_save_as_window(leave);
                break;
            case save_outcome::saved:
                leave();
                break;
            case save_outcome::failed:
                // After the question's own click has closed it, so that the report stays up.
                context::main_thread->run([this, after_failure] { show_save_failed(after_failure); });
                break;
        }
    });
}

void back_end::go_to_save() {
    switch (save_in_place()) {
        case save_outcome::no_file:
            go_to_save_as_window();
            break;
        case save_outcome::failed:
            show_save_failed();
            break;
        case save_outcome::saved:
            break;
    }
}

void back_end::go_to_save_as_window(std::function<void()> completion) {
    // A dismissed window does not run this; the next save-as request overwrites it.
    save_as_completion_ = std::move(completion);
    auto_save_dialog_ = false;
    set_show_save_as(true);
}

void back_end::go_to_save_as_window() { go_to_save_as_window(nothing); }

void back_end::save_as_dismissed() {
    set_show_save_as(false);
    // The offer's document is given up with its dialog; its file stays for the next start.
    if (auto_save_dialog_ && pending_auto_save_.valid()) {
        dropped_auto_saves_.push_back(std::move(pending_auto_save_));
    }
    auto_save_dialog_ = false;
}

void back_end::go_to_save_as(QUrl file_path) {
    QString local = file_path.toLocalFile();
    // A name typed without an extension would be hidden by the open dialog's filter; not every
    // platform's dialog adds the default suffix.
    if (!local.isEmpty() && QFileInfo(local).suffix().isEmpty()) {
        // For example, "song" becomes "song.qor3", while "song.v2" already has the suffix "v2" and
        // stays as typed.
        local += QStringLiteral(".qor3");
    }
    const std::string path = local.toUtf8().toStdString();
    set_show_save_as(false);
    if (auto_save_dialog_ && pending_auto_save_.valid()) {
        auto_save_dialog_ = false;
        reset_file();
        // Moved into a local first, so that the member has given up the result even when get()
        // throws. In that case the failure is reported and no file is written.
        auto reading = std::move(pending_auto_save_);
        try {
            get_file() = qor::file(reading.get());
        } catch (const std::exception&) {
            show_save_failed();
            return;
        }
    }
    auto_save_dialog_ = false;
    if (!get_file_manager().save_as(path, get_file())) {
        show_save_failed();
        return;
    }
    get_launch_screen()->update_recent_list();
    // Reached only after a successful write, so a failed one neither sets this path nor runs the
    // completion.
    set_current_file_path(path);
    // A copy: the completion may store a new one.
    auto completion = save_as_completion_;
    completion();
}

// ---- closing and quitting --------------------------------------------------------------------

void back_end::go_to_close_qor_file() {
    if (get_current_state() == APP_STATE::LAUNCH) {
        return;
    }
    if (!working_on_document()) {
        post_closing_steps();
        return;
    }
    get_prompt()->display_async(
        tr("Closing File"), tr("Would you like to save your changes?"), tr("Yes"),
        [this] { save_before_leaving([this] { post_closing_steps(); }, nothing); }, tr("No"),
        [this] { post_closing_steps(); }, tr("Cancel"), nothing);
    get_prompt()->set_escape_button(qprompt::escape_button::tertiary);
}

void back_end::post_closing_steps() {
    // Posted so that the question's own click can finish first; closing_steps discards a prompt
    // that is still active.
    context::main_thread->run([this] { closing_steps(); });
}

void back_end::closing_steps() {
    get_file_manager().remove_auto_save_file();
    if (get_prompt()->get_active()) {
        get_prompt()->discard();
    }
    set_current_file_path({});
    set_current_state(APP_STATE::LAUNCH, nullptr);
    get_launch_screen()->update_recent_list();
}

// Returns true when there is no document to ask about, and false once the question is shown. Yes
// or No then ends the application through finish_quit, and Cancel leaves it running.
bool back_end::go_to_quit() {
    get_window_controller()->set_show_preferences(false);
    if (!working_on_document()) {
        set_current_state(APP_STATE::CLOSING, nullptr);
        return true;
    }
    // Unlike opening and closing, a failed save does not stop the quit: finish_quit is also the
    // after_failure action and runs once the report is confirmed.
    get_prompt()->display_async(
        tr("Closing Application"), tr("Would you like to save your changes?"), tr("Yes"),
        [this] { save_before_leaving([this] { finish_quit(); }, [this] { finish_quit(); }); }, tr("No"),
        [this] {
            get_file_manager().remove_auto_save_file();
            finish_quit();
        },
        tr("Cancel"), nothing);
    get_prompt()->set_escape_button(qprompt::escape_button::tertiary);
    return false;
}

void back_end::finish_quit() {
    // The connection and microphone are let go before quit(), which only asks the event loop to
    // end.
    set_connection({});
    set_microphone({});
    if (get_prompt()->get_active()) {
        get_prompt()->discard();
    }
    set_current_file_path({});
    QCoreApplication::quit();
}

// ---- recent files and tools ------------------------------------------------------------------

void back_end::go_remove_recent_file(QString file_path) {
    // The recent entry is looked up by its native form: on Windows "C:/a/b.qor3" becomes
    // "C:\a\b.qor3", elsewhere the slashes stay.
    const std::string path = QDir::toNativeSeparators(QUrl::fromLocalFile(file_path).toLocalFile()).toUtf8().toStdString();
    // Yes and No differ only in with_file, and both refresh the list afterwards.
    auto remove = [this, path](bool with_file) {
        get_file_manager().delete_recent_file(path, with_file);
        context::main_thread->run([this] { get_launch_screen()->update_recent_list(); });
    };
    get_prompt()->display_async(
        tr("Removing File"), tr("Would you like to remove the actual file source too?"), tr("Yes"),
        [remove] { remove(true); }, tr("No"), [remove] { remove(false); }, tr("Cancel"), nothing);
    // The third button is Cancel, so Escape removes nothing.
    get_prompt()->set_escape_button(qprompt::escape_button::tertiary);
}

void back_end::go_to_firmware_update() { set_current_firmware_update_state(FIRMWARE_UPDATE_STATE::DISCOVERY); }

void back_end::go_to_pairing_tool() { set_current_pairing_tool_state(PAIRING_TOOL_STATE::DISCOVERY); }

void back_end::go_to_data_terminal() { set_current_data_terminal_state(DATA_TERMINAL_STATE::DISCOVERY); }

}  // namespace qor3_qml_cpp
