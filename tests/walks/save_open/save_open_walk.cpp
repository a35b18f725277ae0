// Save As and File → Open in the real window: a document of the room stand-in is opened from the
// launch screen's recent list, saved through the Save As dialog as "Demo Room" typed without an
// extension, and opened again through File → Open, whose dialog lists only documents. Beside it
// in the recent list sits a document with a long name, whose date must stay whole. And the
// discovery list's model lines, which write each brand once.

#include <QAbstractItemModel>
#include <QFileDialog>
#include <QListView>
#include <QQuickItem>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "file_management/file.h"
#include "file_management/file_manager.h"
#include "support/profiles/calculated_document.h"
#include "support/profiles/test_families.h"
#include "ui/screens/launch/qlaunch_screen.h"
#include "ui/shell/back_end.h"
#include "window_driver.h"
#include "wizard_walk_views.h"

namespace {

using namespace qor::test;
using walk::step;
using APP_STATE = qor3_qml_cpp::back_end_base::APP_STATE;
using RUN_QOR_STATE = qor3_qml_cpp::back_end_base::RUN_QOR_STATE;

qor::mini_pals::logging::LocalLogger LOG_SAVE_OPEN_WALK("SAVE_OPEN_WALK");

constexpr const char* typed_name = "Demo Room";
constexpr const char* saved_name = "Demo Room.qor3";

std::string listed_path;
std::string long_path;

std::filesystem::path documents() { return std::filesystem::path(std::getenv("HOME")) / "Documents"; }

// The room stand-in's fronts and subwoofer, customised up to the targets: quick to open.
qor::file room_document(qor::worker_threadpool& pool) {
    wizard_choices choices;
    choices.stop_at = qor::file_progress::customizing_targets;
    return calculated_room_document(pool, LOG_SAVE_OPEN_WALK, fronts_and_subwoofer(), 1, {&qor::basic_speaker_profile::profile1},
                                    2, choices);
}

void seed_documents() {
    walk::prepare_document_folders(documents());
    install_room_family();
    qor::worker_threadpool pool(4);
    qor::file_manager files(walk::config_folder().string(), pool);
    const qor::file doc = room_document(pool);
    long_path = (documents() / "The long listening room on the second floor behind the library with the new "
                               "subwoofer and the old front speakers.qor3")
                    .string();
    listed_path = (documents() / "Living room.qor3").string();
    if (!files.save_as(long_path, doc) || !files.save_as(listed_path, doc)) throw std::runtime_error("cannot save");
}

QQuickItem* recent_row(const std::string& path) {
    for (QQuickItem* row : items_named("recent_file_row")) {
        if (row->property("file_path").toString() == QString::fromStdString(path)) return row;
    }
    return nullptr;
}

QQuickItem* child_named(QQuickItem* in, const QString& name) {
    if (!in) return nullptr;
    if (in->objectName() == name) return in;
    for (QQuickItem* child : in->childItems()) {
        if (QQuickItem* found = child_named(child, name)) return found;
    }
    return nullptr;
}

// The file dialog the user types into: without a desktop's own dialog, a widget one.
// The names the dialog's list shows in its folder, as its filter leaves them.
QStringList listed_names(QFileDialog* dialog) {
    QStringList names;
    auto* list = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
    if (!list || !list->model()) return names;
    const QModelIndex root = list->rootIndex();
    for (int i = 0; i < list->model()->rowCount(root); ++i) {
        names << list->model()->index(i, 0, root).data().toString();
    }
    return names;
}

QString current_path() { return QString::fromStdString(walk::back().get_current_file_path()); }

// How often the wizard has entered its opening step (each entry makes the header anew).
int& openings() {
    static int count = 0;
    return count;
}

void count_openings() {
    QObject::connect(&walk::back(), &qor3_qml_cpp::back_end_base::header_changed, &walk::back(), [] {
        if (walk::back().get_run_qor_state() == RUN_QOR_STATE::OPENING_FILE) ++openings();
    });
}

// The document of the n-th opening is open at the step it leads to.
bool opened(int n) {
    return openings() >= n && walk::back().get_current_state() == APP_STATE::RUN_QOR && !prompt_open() &&
           walk::back().get_run_qor_state() != RUN_QOR_STATE::OPENING_FILE &&
           current_view() != QLatin1String("qor/OpenFile.qml") && !current_view().isEmpty();
}

std::vector<step> save_and_open() {
    return {
        {"launch", [] { return view_shown("launch/Launch.qml") && recent_row(listed_path) && recent_row(long_path); },
         [] {
             QQuickItem* row = recent_row(long_path);
             QQuickItem* name = child_named(row, QStringLiteral("recent_file_name"));
             QQuickItem* date = child_named(row, QStringLiteral("recent_file_date"));
             if (!name || !date) {
                 fact("missing_click_target", QStringLiteral("recent_file_date"));
                 return;
             }
             fact("long_date", date->property("text").toString());
             fact("long_date_shown", date->isVisible());
             const QRectF in_row = date->mapRectToItem(row, QRectF(0, 0, date->property("contentWidth").toReal(),
                                                                    date->height()));
             // Left of the row's remove button.
             QQuickItem* remove = child_named(row, QStringLiteral("recent_file_remove"));
             fact("long_date_inside", remove && in_row.left() >= 0 && in_row.right() <= remove->x());
             fact("long_name_truncated", name->property("truncated").toBool());
             shoot_step("launch");
             count_openings();
             click(main_window(), recent_row(listed_path));
         }},
        {"opened", [] { return opened(1); },
         [] {
             fact("first_path", current_path());
             trigger("item_save_as");
         }},
        {"save as dialog", [] { return shown_file_dialog() != nullptr; },
         [] {
             QFileDialog* dialog = shown_file_dialog();
             fact("save_default_suffix", dialog->defaultSuffix());
             dialog->setDirectory(QString::fromStdString(documents().string()));
             type_and_accept(dialog, QString::fromLatin1(typed_name));
         }},
        {"saved", [] { return current_path().endsWith(QLatin1String(saved_name)) && !walk::back().get_show_save_as(); },
         [] {
             fact("saved_path", current_path());
             fact("saved_exists", std::filesystem::exists(walk::back().get_current_file_path()));
             fact("typed_exists", std::filesystem::exists(documents() / typed_name));
             fact("open_enabled", action_enabled("item_open"));
             trigger("item_open");
         }},
        {"open dialog", [] { return shown_file_dialog() != nullptr; },
         [] { shown_file_dialog()->setDirectory(QString::fromStdString(documents().string())); }},
        // A document hidden by the dialog's filter never shows up here.
        {"open dialog lists", [] { return listed_names(shown_file_dialog()).contains(QLatin1String(saved_name)); },
         [] {
             QFileDialog* dialog = shown_file_dialog();
             QStringList names = listed_names(dialog);
             names.sort();
             fact("open_listed", names.join(QLatin1Char('|')));
             fact("open_filter", dialog->selectedNameFilter());
             type_and_accept(dialog, QString::fromLatin1(saved_name));
         }},
        // Working on the opened document, the application asks whether to save it first.
        {"save question", [] { return prompt_open(); },
         [] {
             prompt_facts("save_question");
             answer_prompt("prompt_secondary");
         }},
        {"reopened", [] { return opened(2); },
         [] {
             fact("openings", openings());
             fact("reopened_path", current_path());
             fact("reopened_view", current_view());
             fact("reopened_serial", QString::fromStdString(walk::back().get_file().info.serial_number));
             shoot_step("reopened");
         }},
        {"quit", [] { return !prompt_open(); }, [] { main_window()->close(); }},
        {"quit question", [] { return prompt_open(); }, nullptr},
        {"quit question settled", after_ticks(15), [] { answer_prompt("prompt_secondary"); }},
    };
}

// The texts of the discovery rows' model lines that are shown.
QStringList device_model_lines() {
    QStringList lines;
    for (QQuickItem* line : items_named("device_row_model")) {
        if (line->isVisible()) lines << line->property("text").toString();
    }
    return lines;
}

std::vector<step> device_names() {
    return {
        {"launch", [] { return view_shown("launch/Launch.qml"); },
         [] { invoke_action(walk::back().get_launch_screen()->get_start_button()); }},
        // The demo devices, each with its model line filled in, the Selcourt one among them: the
        // devices come in one by one, and on a loaded machine the first two may be all there is.
        {"listed",
         [] {
             const QStringList lines = device_model_lines();
             return view_shown("shared/Discovery.qml") && lines.size() >= 2 && !lines.contains(QString()) &&
                    lines.join(QLatin1Char('|')).contains(QLatin1String("Selcourt "));
         },
         [] {
             fact("device_models", device_model_lines().join(QLatin1Char('|')));
             shoot_step("device_names");
             main_window()->close();
         }},
    };
}

}  // namespace

int main(int argc, char** argv) {
    walk::scenario scenario;
    scenario.settings.before_start = seed_documents;
    scenario.steps = save_and_open;
    walk::scenario names;
    names.steps = device_names;
    return walk::walk_main(argc, argv, {{"save_and_open", scenario}, {"device_names", names}});
}
