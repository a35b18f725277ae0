/*
 * Checks the look of the running window: whether it stops drawing when nothing changes, whether
 * texts are cut short, and whether items fit inside it. The two layout checks walk the visible
 * item tree recursively and return their findings as one string, which is empty when there are
 * none. The drawing check is a predicate to be polled, which keeps its state between calls.
 */
#include "window_checks.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <string>

#include "main_window_view.h"
#include "window_steps.h"

namespace qor::test {

namespace {

// Shared by the poll and the frame handler, so it lives as long as either of them.
struct frame_watch {
    QMetaObject::Connection connection;
    QElapsedTimer second;
    int frames = 0;
    int seconds = 0;
};

QString item_name(const QQuickItem* item) {
    const QString name = item->objectName();
    return name.isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : name;
}

void collect_truncated(QQuickItem* item, QStringList& found) {
    if (!item->isVisible() || item->opacity() <= 0.0) return;
    // An item without this property gives an invalid variant, which reads as false, so no test of
    // the item's type is needed.
    if (item->property("truncated").toBool()) {
        found << item_name(item) + QLatin1Char(':') + item->property("text").toString();
    }
    for (QQuickItem* child : item->childItems()) collect_truncated(child, found);
}

// Items of zero size are not measured themselves, but their children still are, since a plain
// container often has no size.
void collect_outside(QQuickItem* item, const QRectF& window, QStringList& found) {
    if (!item->isVisible() || item->opacity() <= 0.0) return;
    if (item->width() > 0 && item->height() > 0) {
        const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        // One pixel of slack absorbs rounding: an item starting at x = -0.5 passes, one at x = -2
        // is reported.
        if (!window.adjusted(-1, -1, 1, 1).contains(r)) {
            found << QStringLiteral("%1@%2,%3,%4,%5")
                         .arg(item_name(item))
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height());
            // Only the outermost item that sticks out is listed; its children would mostly repeat
            // the same finding.
            return;
        }
    }
    // What a clipping item holds shows only inside it, which was checked above; but a view that
    // must be scrolled sideways to show its content does not fit either (downwards a list may
    // scroll).
    if (item->clip()) {
        const QVariant content_width = item->property("contentWidth");
        // In a view 200 wide, content of 201 still passes and 202 is reported.
        if (content_width.isValid() && content_width.toReal() > item->width() + 1) {
            found << QStringLiteral("%1 scrolls sideways (%2 in %3)")
                         .arg(item_name(item))
                         .arg(content_width.toReal())
                         .arg(item->width());
        }
        return;
    }
    for (QQuickItem* child : item->childItems()) collect_outside(child, window, found);
}

}  // namespace

// The first call only connects and starts the clock. After that each full second is judged: one
// without frames ends the wait, and so does the fifth in any case. The fact holds the frames of
// the last second alone, so 0 means the window came to rest. The name must outlive the predicate.
std::function<bool()> quiet_second(const char* name) {
    auto watch = std::make_shared<frame_watch>();
    return [watch, name] {
        if (!watch->connection) {
            // Frames may be signalled from the render thread. With the window as context the
            // handler runs in the window's own thread, so the counter needs no lock.
            watch->connection = QObject::connect(main_window(), &QQuickWindow::frameSwapped, main_window(),
                                                 [watch] { ++watch->frames; });
            watch->second.start();
            return false;
        }
        if (watch->second.elapsed() < 1000) return false;
        ++watch->seconds;
        if (watch->frames == 0 || watch->seconds >= 5) {
            QObject::disconnect(watch->connection);
            fact((std::string(name) + "_frames").c_str(), watch->frames);
            return true;
        }
        watch->frames = 0;
        watch->second.restart();
        return false;
    };
}

// Looks through every visible Quick window, so popups and dialogs with a window of their own are
// included.
QString truncated_texts() {
    QStringList found;
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(w);
        if (quick && quick->isVisible()) collect_truncated(quick->contentItem(), found);
    }
    return found.join(QStringLiteral(" | "));
}

// The main window must exist. Scene coordinates begin at its top left corner, hence the rectangle
// from 0,0.
QString items_outside_the_main_window() {
    QStringList found;
    QQuickWindow* w = main_window();
    const QRectF window(0, 0, w->width(), w->height());
    for (QQuickItem* child : w->contentItem()->childItems()) collect_outside(child, window, found);
    return found.join(QStringLiteral(" | "));
}

}  // namespace qor::test
