#pragma once
// Whether a window and what the user presses in it lie on the screen: the window's frame, and
// every button shown, each as much of it as its clipping views let show.

#include <QQuickWindow>
#include <QString>

namespace qor::test {

struct screen_fit {
    // "x,y,w,h" of the window's frame on the screen, and of the screen.
    QString window;
    QString screen;
    bool window_inside = false;
    // The buttons found, and those reaching outside the screen or the window, as
    // "objectName@x,y,w,h" in screen coordinates joined by " | ".
    int buttons = 0;
    QString outside;
};

screen_fit fit_on_screen(QQuickWindow* window);

// Writes "<prefix>_window", "_screen", "_window_inside", "_buttons" and "_outside".
void screen_fit_facts(const char* prefix, QQuickWindow* window);

}  // namespace qor::test
