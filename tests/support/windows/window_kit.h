#pragma once
// What a test reads of a real window and how it keeps a picture of it, for the window tests, the
// walks' window driver and the application's drivers alike: windows and items by objectName, a
// window's or the whole screen's picture saved as PNG, the view a mode's loader holds, and
// whether the main window is at the launch view. The prompt's native buttons are in
// prompt_answers.h beside it.

#include <QImage>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QString>

#include <vector>

namespace qor3_qml_cpp {
class back_end;
}

namespace qor::test {

// A window by its objectName, among the application's top-level windows; null when none.
QQuickWindow* find_window(const QString& name);
// Shown and exposed.
bool window_shown(const QString& name);

// An item by objectName through the visual tree from `in` on, `in` included (pop-ups too: they
// sit in the overlay); null when none.
QQuickItem* find_item(QQuickItem* in, const QString& name);
// The same below the window's content; null without a window.
QQuickItem* find_item(QQuickWindow* window, const QString& name);
// Every item of that objectName from `in` on, in the order of the visual tree.
std::vector<QQuickItem*> find_items(QQuickItem* in, const QString& name);
// Any QML object by objectName below the window's root object (pop-ups are not items); null
// without a window.
QObject* find_object(QQuickWindow* window, const QString& name);

// The area the item covers, in the window's coordinates.
QRectF scene_area(const QQuickItem* item);
// The window's picture.
QImage grab_picture(QQuickWindow* window);
// Only the area (in the window's coordinates) and `margin` pixels around it, as far as the window
// reaches.
QImage grab_picture(QQuickWindow* window, const QRectF& area, int margin);
// Writes <folder>/<name>.png; false when it could not be written.
bool save_picture(const QImage& picture, const QString& folder, const QString& name);
// The whole screen as <folder>/<name>.png, the file dialogs (windows of their own) included.
bool save_screen(const QString& folder, const QString& name);

// The view a loader of the window holds now (its file below views/, as the view's `file_name`
// names it), or "<none>".
QString loader_view(QQuickWindow* window, const QString& loader);
// The main window is shown with its launch mode's view, and the back end (null before it exists)
// is at launch.
bool at_launch(const qor3_qml_cpp::back_end* back);

}  // namespace qor::test
