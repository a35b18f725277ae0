/*
 * Numbers pictures in the order they are asked for, with one counter shared by the main window,
 * other windows and the screen.
 */
#include "numbered_pictures.h"

#include <QLatin1Char>

#include "main_window_view.h"
#include "walk_main.h"
#include "window_steps.h"

namespace qor::test {

QString numbered(const char* name) {
    static int next = 0;
    // Counts up before use: a first call with "launch" gives "01_launch".
    return QStringLiteral("%1_%2").arg(++next, 2, 10, QLatin1Char('0')).arg(QLatin1String(name));
}

void picture(const char* name) { shoot_step(numbered(name)); }

void picture_of(const char* window, const char* name) {
    shoot(find_window(QString::fromLatin1(window)), walk::shots(), numbered(name));
}

void picture_of_screen(const char* name) {
    if (!save_screen(walk::shots(), numbered(name))) fact("unsaved_shot", QString::fromLatin1(name));
}

}  // namespace qor::test
