/*
 * Supplies the whole-wizard walks with what they read and press outside the settings cards, and
 * with two ready-made step sequences. Small readers look at the header, the visible texts, the
 * file dialog and the recent list; the sequences use them as conditions and actions to finish an
 * upload, or to save, close and reopen a document. Order matters in those sequences: facts and
 * pictures are taken before the click that takes away what they show.
 */
#include "wizard_walk_views.h"

#include <QApplication>
#include <QDir>
#include <QLatin1Char>
#include <QLineEdit>
#include <QMetaObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>
#include <QWidget>

#include <utility>

#include "card_lists.h"
#include "file_management/file.h"
#include "main_window_view.h"
#include "numbered_pictures.h"
#include "ui/screens/launch/qlaunch_screen.h"
#include "ui/screens/base/qsub_screen.h"
#include "ui/screens/qor/qupload_screen.h"
#include "ui/shell/back_end.h"
#include "ui/shell/qrun_qor_controller.h"
#include "ui/widgets/qheader_element.h"
#include "ui/widgets/qheaders.h"
#include "window_steps.h"
#include "wizard_road.h"

namespace qor::test {

// Only the upper end is checked, so i must not be negative. An entry holding some other type also
// comes back as null.
qor3_qml_cpp::qheader_element* main_header(int i) {
    const QVariantList elements = walk::back().get_header()->get_main_header();
    return i < elements.size() ? elements.at(i).value<qor3_qml_cpp::qheader_element*>() : nullptr;
}

// Walks the item tree with its own stack. A hidden or fully transparent item is dropped together
// with all its children, as they cannot be seen either.
bool text_shown(const QString& text) {
    QQuickWindow* w = main_window();
    if (!w) return false;
    std::vector<QQuickItem*> todo{w->contentItem()};
    while (!todo.empty()) {
        QQuickItem* item = todo.back();
        todo.pop_back();
        if (!item->isVisible() || item->opacity() <= 0) continue;
        // Lines are compared whole, so "Saving" is not found in "Saving file", but is found in
        // "Saving" followed by a second line. Pass a single line of text.
        if (item->property("text").toString().split(QLatin1Char('\n')).contains(text)) return true;
        for (QQuickItem* child : item->childItems()) todo.push_back(child);
    }
    return false;
}

QString header_title() { return item_property("header", "title").toString(); }

// A screen that is not a qsub_screen fails the cast, and a null button is then passed on to
// invoke_action.
void press_continue(QObject* screen) {
    auto* sub = qobject_cast<qor3_qml_cpp::qsub_screen*>(screen);
    invoke_action(sub ? sub->get_continue_button() : nullptr);
}

QObject* save_dialog() { return find_object(main_window(), QStringLiteral("save_as_dialog")); }

QFileDialog* shown_file_dialog() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

// True means that the name was typed and accept was called, not that a file has been written;
// saved_as tells that afterwards.
bool type_and_accept(QFileDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit) {
        fact("missing_click_target", QStringLiteral("fileNameEdit"));
        return false;
    }
    edit->setText(name);
    // accept is protected in QFileDialog, but as a slot it can still be called by name.
    QMetaObject::invokeMethod(dialog, "accept");
    return true;
}

std::filesystem::path documents_folder() { return std::filesystem::path(QDir::homePath().toStdString()) / "Documents"; }

// A file dialog must already be showing, as the "save as dialog" step ensures. The folder is made
// first so that the dialog can be pointed at it, and the bare name is then taken relative to it.
void save_in_documents(const char* document_name) {
    std::filesystem::create_directories(documents_folder());
    QFileDialog* dialog = shown_file_dialog();
    dialog->setDirectory(QString::fromStdString(documents_folder().string()));
    type_and_accept(dialog, QString::fromLatin1(document_name));
}

// Both parts are needed: the path tells which document is current, the flag that the popup has
// gone and no longer covers the window.
bool saved_as(const char* document_name) {
    return QString::fromStdString(walk::back().get_current_file_path()).endsWith(QLatin1String(document_name)) &&
           !walk::back().get_show_save_as();
}

// The names come from the model, but they are given out only once rows are visible in the window,
// because a walk goes on to click one of them.
QStringList recent_names() {
    QStringList names;
    QAbstractListModel* list = walk::back().get_launch_screen()->get_recent_file_list();
    for (int i = 0; i < count_of(list); ++i) names << entry_of(list, i)->property("file_name").toString();
    return items_named("recent_file_row").empty() ? QStringList() : names;
}

QString equalisers(const qor::file& doc) {
    QStringList out;
    const auto g = [](double v) { return QString::number(v, 'g', 17); };
    for (const auto& [profile, speakers] : doc.channel_equalizations) {
        for (const auto& [spkr, rates] : speakers) {
            for (const auto& [rate, eq] : rates) {
                QStringList parts{g(eq.gain)};
                for (const auto& b : eq.biquads) {
                    parts << QStringList{g(b.b0), g(b.b1), g(b.b2), g(b.a1), g(b.a2)}.join(QLatin1Char(','));
                }
                out << QStringLiteral("%1/%2/%3:")
                               .arg(QString::fromLatin1(profile->name().data(), static_cast<int>(profile->name().size())),
                                    QString::fromLatin1(spkr->name().data(), static_cast<int>(spkr->name().size())),
                                    QString::number(rate->hz())) +
                           parts.join(QLatin1Char(';'));
            }
        }
    }
    return out.join(QLatin1Char(' '));
}

// The prompt alone is not enough: the screen must also have stopped being busy before the title is
// read.
std::vector<walk::step> steps_through_the_upload_complete() {
    return {
        {"upload complete",
         [] { return view_shown("qor/Upload.qml") && prompt_open() && !wizard()->get_upload_screen()->get_busy(); },
         [] { fact("complete_title_text", visible_text("upload_title")); }},
        {"upload complete settled", after_ticks(20),
         [] {
             prompt_facts("complete");
             picture("upload_complete");
             answer_prompt("prompt_primary");
         }},
    };
}

// The name is captured as a bare pointer, so it must outlive the steps; a string literal does. The
// callbacks must be callable, as they are called without a test for empty.
std::vector<walk::step> steps_to_save_close_and_reopen(const char* document_name, std::function<void()> before_saving,
                                                       std::function<void()> at_saved,
                                                       std::function<bool()> reopened_ready,
                                                       std::function<void()> at_reopened) {
    return {
        {"save as", [] { return true; },
         [before_saving] {
             before_saving();
             walk::back().go_to_save_as_window();
         }},
        {"save as dialog",
         [] { return save_dialog() && save_dialog()->property("visible").toBool() && shown_file_dialog(); }, [] {}},
        {"save as dialog drawn", after_ticks(20),
         [document_name] {
             // The picture comes first, because accepting the name closes the dialog.
             picture_of_screen("save_as_dialog");
             save_in_documents(document_name);
         }},
        {"saved", [document_name] { return saved_as(document_name); },
         [at_saved] {
             // The caller's facts are written while the document is still open; the click on the
             // logo begins closing it.
             at_saved();
             click_item("header_logo");
         }},
        {"closing question", [] { return prompt_open(); }, [] {}},
        {"closing question settled", after_ticks(15),
         [] {
             prompt_facts("closing");
             answer_prompt("prompt_primary");
         }},
        {"launch again", [] { return at_launch() && !prompt_open() && !recent_names().isEmpty(); },
         [] { fact("recent_files", recent_names().join(QLatin1Char('|'))); }},
        {"launch again drawn", after_ticks(20),
         [] {
             // Clicking the row leaves the launch view, so the picture has to be taken before.
             picture("launch_with_recent_file");
             click_item("recent_file_row");
         }},
        {"reopened", std::move(reopened_ready), std::move(at_reopened)},
        {"reopened drawn", after_ticks(20), [] { picture("reopened_review"); }},
    };
}

// The added list is taken by value, so its steps can be moved out without touching the caller's
// copy.
void append(std::vector<walk::step>& to, std::vector<walk::step> more) {
    for (auto& s : more) to.push_back(std::move(s));
}

}  // namespace qor::test
