/*
 * Looks up windows, items and objects by objectName, grabs pictures of them and reads which view a
 * loader shows. A lookup without a match gives null or an empty list, and find_item and
 * find_object accept a null window, so their calls can be chained onto find_window. at_launch
 * combines these lookups with the back-end's state.
 */
#include "support/windows/window_kit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWindow>

#include "ui/shell/back_end.h"

namespace qor::test {

namespace {

void collect(QQuickItem* in, const QString& name, std::vector<QQuickItem*>& found) {
    if (in->objectName() == name) {
        found.push_back(in);
    }
    for (QQuickItem* child : in->childItems()) {
        collect(child, name, found);
    }
}

}  // namespace

QQuickWindow* find_window(const QString& name) {
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (w->objectName() == name) {
            // A window of that name that is no QQuickWindow is passed over and the search goes on.
            if (auto* quick = qobject_cast<QQuickWindow*>(w)) {
                return quick;
            }
        }
    }
    return nullptr;
}

bool window_shown(const QString& name) {
    QQuickWindow* w = find_window(name);
    // A visible window may not be on screen yet; isExposed adds that the window system shows it.
    return w && w->isVisible() && w->isExposed();
}

QQuickItem* find_item(QQuickItem* in, const QString& name) {
    if (in->objectName() == name) {
        return in;
    }
    // Goes depth first in childItems order, so when names repeat the first match on that path
    // wins.
    for (QQuickItem* child : in->childItems()) {
        if (QQuickItem* found = find_item(child, name)) {
            return found;
        }
    }
    return nullptr;
}

QQuickItem* find_item(QQuickWindow* window, const QString& name) {
    return window ? find_item(window->contentItem(), name) : nullptr;
}

std::vector<QQuickItem*> find_items(QQuickItem* in, const QString& name) {
    std::vector<QQuickItem*> found;
    if (in) {
        collect(in, name, found);
    }
    return found;
}

QObject* find_object(QQuickWindow* window, const QString& name) {
    // findChild follows QObject ownership instead of the visual tree, so it also reaches objects
    // that are not items.
    return window ? window->findChild<QObject*>(name) : nullptr;
}

QRectF scene_area(const QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

QImage grab_picture(QQuickWindow* window) { return window->grabWindow(); }

QImage grab_picture(QQuickWindow* window, const QRectF& area, int margin) {
    const QImage picture = window->grabWindow();
    // The area is in scene units, the picture in device pixels: at a ratio of 2, an area at 10, 20
    // sized 30 by 40 becomes 20, 40 sized 60 by 80. The margin is added after scaling and so
    // counts device pixels.
    const qreal dpr = window->effectiveDevicePixelRatio();
    const QRect px = QRectF(area.x() * dpr, area.y() * dpr, area.width() * dpr, area.height() * dpr).toAlignedRect();
    return picture.copy(px.adjusted(-margin, -margin, margin, margin).intersected(picture.rect()));
}

bool save_picture(const QImage& picture, const QString& folder, const QString& name) {
    return picture.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

bool save_screen(const QString& folder, const QString& name) {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen && save_picture(screen->grabWindow(0).toImage(), folder, name);
}

// A missing loader and a loader without an item give the same placeholder; an item without a
// file_name property gives an empty text.
QString loader_view(QQuickWindow* window, const QString& loader) {
    QObject* l = find_object(window, loader);
    auto* item = l ? l->property("item").value<QObject*>() : nullptr;
    return item ? item->property("file_name").toString() : QStringLiteral("<none>");
}

// The state alone is not enough: the loader must also be active and hold the launch view.
bool at_launch(const qor3_qml_cpp::back_end* back) {
    const QString main = QStringLiteral("main_window");
    if (!back || !window_shown(main) || back->get_current_state() != qor3_qml_cpp::APP_STATE_WRAPPER::APP_STATE::LAUNCH) {
        return false;
    }
    QQuickWindow* window = find_window(main);
    QObject* loader = find_object(window, QStringLiteral("launch_loader"));
    return loader && loader->property("active").toBool() &&
           loader_view(window, QStringLiteral("launch_loader")) == QLatin1String("launch/Launch.qml");
}

}  // namespace qor::test
