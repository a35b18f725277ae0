#pragma once
// What a walk reads of the real main window and how it presses what the user would press: the
// view each mode's loader holds, the menu actions, the prompt and its buttons, items by
// objectName, and a picture per step.

#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include <functional>
#include <vector>

namespace qor3_qml_cpp {
class qaction;
class qt_device_handle;
}

namespace qor::test {

QQuickWindow* main_window();

// The view a loader holds now (its file below views/, as the view's `file_name` names it), or
// "<none>".
QString loader_view(const char* loader);
bool loader_shows(const char* loader, const char* file);
// The view of the loader that is active now, or "<none>".
QString current_view();
// The main window is shown (it can be pictured) with that view current.
bool view_shown(const char* file);

// A menu action of the main window by objectName.
bool action_enabled(const char* action);
void trigger(const char* action);

// Presses a native action as the view's button would; false (and a "missing_action" fact) for
// none.
bool invoke_action(qor3_qml_cpp::qaction* action);

// Items of that objectName below the window's content, in the order of the visual tree.
std::vector<QQuickItem*> items_named(const char* name);
// The first visible one.
QQuickItem* visible_item(const char* name);
// A real mouse click on the first visible item of that name; false (and a
// "missing_click_target" fact) when there is none.
bool click_item(const char* name);
// A step condition: true once the first visible item of that name has a size and has stayed in
// the same place over three polls. A popup still opening moves its items, and a click then misses.
std::function<bool()> item_settled(const char* name);
// A real click on the row view of the first listed device that `match` accepts. The list's view
// makes its rows after the model has them, late on a loaded machine: this waits up to 30 s for
// the row, then gives a "missing_click_target" fact naming `what`.
bool click_device_row(const std::function<bool(const qor3_qml_cpp::qt_device_handle&)>& match, const QString& what);
// A property of the first visible item of that name; invalid when there is none.
QVariant item_property(const char* name, const char* property);

// ---- the prompt ---------------------------------------------------------------------------
bool prompt_open();
QString prompt_title();
QString prompt_message();
// A button's text, "<hidden>" when it is not shown.
QString prompt_button(const char* name);
// Writes "<prefix>_title", "_message", "_primary", "_secondary", "_tertiary".
void prompt_facts(const char* prefix);
// Clicks one of "prompt_primary", "prompt_secondary", "prompt_tertiary".
bool answer_prompt(const char* button);
// Clicks the shown button with that text, wherever it sits (primary, secondary or tertiary);
// false (and a "missing_click_target" fact) when the prompt shows none.
bool click_prompt_button(const QString& text);

// The main window's picture as <shots>/<name>.png.
void shoot_step(const QString& name);

}  // namespace qor::test
