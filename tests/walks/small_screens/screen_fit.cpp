#include "screen_fit.h"

#include <QQuickItem>
#include <QScreen>
#include <QStringList>

#include <string>

#include "window_steps.h"

namespace qor::test {

namespace {

QString rect_text(const QRectF& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What the views press: their buttons' invoke() or activate(), a Qt Quick Controls button, or a
// mouse area that shows the pointing hand (a list's row).
bool is_button(const QQuickItem* item) {
    const QMetaObject* m = item->metaObject();
    if (item->inherits("QQuickAbstractButton") || m->indexOfMethod("invoke()") >= 0 ||
        m->indexOfMethod("activate()") >= 0) {
        return true;
    }
    return item->inherits("QQuickMouseArea") && item->isEnabled() &&
           item->property("cursorShape").toInt() == Qt::PointingHandCursor;
}

// `shown` is the part of the scene that the clipping ancestors let show.
void collect(QQuickItem* item, QRectF shown, const QRectF& reachable, const QPointF& origin, screen_fit& fit,
             QStringList& outside) {
    if (!item->isVisible() || item->opacity() <= 0.0) return;
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    if (is_button(item) && item->width() > 0 && item->height() > 0) {
        const QRectF part = r.intersected(shown);
        // Scrolled out of its view: reachable by scrolling the view, which is checked itself.
        if (!part.isEmpty()) {
            ++fit.buttons;
            const QRectF on_screen = part.translated(origin);
            if (!reachable.adjusted(-1, -1, 1, 1).contains(on_screen)) {
                outside << item->objectName() + QLatin1Char('@') + rect_text(on_screen);
            }
        }
    }
    if (item->clip()) shown = shown.intersected(r);
    for (QQuickItem* child : item->childItems()) collect(child, shown, reachable, origin, fit, outside);
}

}  // namespace

screen_fit fit_on_screen(QQuickWindow* window) {
    screen_fit fit;
    if (!window || !window->screen()) {
        fit.outside = QStringLiteral("<no window>");
        return fit;
    }
    const QRectF screen = window->screen()->geometry();
    const QRectF frame = window->frameGeometry();
    const QRectF client = window->geometry();
    fit.window = rect_text(frame);
    fit.screen = rect_text(screen);
    fit.window_inside = screen.contains(frame);
    // A button is pressed where both the window and the screen show it.
    const QRectF reachable = screen.intersected(client);
    QStringList outside;
    collect(window->contentItem(), QRectF(0, 0, client.width(), client.height()), reachable, client.topLeft(), fit,
            outside);
    fit.outside = outside.join(QStringLiteral(" | "));
    return fit;
}

void screen_fit_facts(const char* prefix, QQuickWindow* window) {
    const screen_fit fit = fit_on_screen(window);
    const std::string p(prefix);
    fact((p + "_window").c_str(), fit.window);
    fact((p + "_screen").c_str(), fit.screen);
    fact((p + "_window_inside").c_str(), fit.window_inside);
    fact((p + "_buttons").c_str(), fit.buttons);
    fact((p + "_outside").c_str(), fit.outside);
}

}  // namespace qor::test
