#include "window_steps.h"

#include <QTest>

#include <cstdio>
#include <cstdlib>

namespace qor::test {

namespace {

constexpr int tick_ms = 25;
// Generous: a liveness limit for a loaded machine under the sanitizers, not a timing check.
constexpr int limit_ms = 60000;

}  // namespace

void fact(const char* name, const QString& value) {
    QString flat = value;
    flat.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    std::printf("FACT %s=%s\n", name, flat.toUtf8().constData());
    std::fflush(stdout);
}

void fact(const char* name, bool value) { fact(name, QString::number(value ? 1 : 0)); }

void fact(const char* name, int value) { fact(name, QString::number(value)); }

void click(QQuickWindow* window, QQuickItem* item) {
    if (!window || !item) {
        fact("missing_click_target", item ? item->objectName() : QStringLiteral("?"));
        return;
    }
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void activate(QQuickWindow* window) {
    // Without a window manager a window is only active once it asks to be; keys go to the
    // active window's focus item.
    window->requestActivate();
    if (!QTest::qWaitForWindowActive(window, 5000)) {
        fact("inactive_window", window->objectName());
    }
}

void key(QQuickWindow* window, Qt::Key k) {
    if (!window) {
        return;
    }
    activate(window);
    QTest::keyClick(window, k);
}

void shoot(QQuickWindow* window, const QString& folder, const QString& name) {
    // A window not yet exposed has no scene graph to grab from.
    if (!window || !window->isExposed()) {
        fact("missing_shot", name);
        return;
    }
    if (!save_picture(grab_picture(window), folder, name)) {
        fact("unsaved_shot", name);
    }
}

void shoot_screen(const QString& folder, const QString& name) {
    if (!save_screen(folder, name)) {
        fact("unsaved_shot", name);
    }
}

window_steps::window_steps(QObject* parent, std::vector<step> steps) : QObject(parent), steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    timer_.start(tick_ms);
}

void window_steps::tick() {
    // After the last step the program must end by itself.
    const bool done = next_ >= steps_.size();
    if (done || (steps_[next_].ready && !steps_[next_].ready())) {
        if (++ticks_waited_ * tick_ms > limit_ms) {
            fact("timeout", done ? QStringLiteral("the end") : QString::fromLatin1(steps_[next_].name));
            std::_Exit(98);
        }
        return;
    }
    step& s = steps_[next_];
    ticks_waited_ = 0;
    ++next_;
    fact("step", QString::fromLatin1(s.name));
    if (s.act) {
        s.act();
    }
}

}  // namespace qor::test
