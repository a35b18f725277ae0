#pragma once
// Drives the application's windows from inside its own event loops: a list of steps, each run
// once its condition holds, polled by a timer that lives as long as the application object (so
// it carries on from the release-notes loop into the main loop). What the steps see is written
// to standard output as "FACT name=value" lines for the test that started the process.

#include <QGuiApplication>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

// Windows and items by name, pictures (find_window, find_item, find_object, ...).
#include "support/windows/window_kit.h"

namespace qor::test {

// One line per fact; line breaks in the value are written as "\n".
void fact(const char* name, const QString& value);
void fact(const char* name, bool value);
void fact(const char* name, int value);

void click(QQuickWindow* window, QQuickItem* item);
// Makes the window the active one, where the keyboard focus is.
void activate(QQuickWindow* window);
void key(QQuickWindow* window, Qt::Key k);
// Saves the window's picture as <folder>/<name>.png.
void shoot(QQuickWindow* window, const QString& folder, const QString& name);
// Saves the whole screen's picture as <folder>/<name>.png: the file dialogs are windows of their
// own.
void shoot_screen(const QString& folder, const QString& name);

class window_steps : public QObject {
public:
    struct step {
        const char* name;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    // Starts polling at once; a step still waiting after the time limit (60 s), or a process still
    // running that long after the last step, ends the process with status 98 and a
    // "FACT timeout=<step>" line.
    window_steps(QObject* parent, std::vector<step> steps);

private:
    void tick();

    std::vector<step> steps_;
    std::size_t next_ = 0;
    int ticks_waited_ = 0;
    QTimer timer_;
};

}  // namespace qor::test
