#pragma once
// What the window-fault walks look for in the main window: frames drawn while nothing changes,
// texts cut off with an ellipsis, and items that lie outside the window.

#include <QString>

#include <functional>

namespace qor::test {

// A step condition that holds once the main window has drawn no frame for a whole second, or
// after five seconds in which every second saw a frame; then writes the frames of the last
// second as the fact "<name>_frames" (0 for a quiet window).
std::function<bool()> quiet_second(const char* name);

// The visible text items of every shown window whose text is cut off, as "objectName:text"
// joined by " | "; empty when none is.
QString truncated_texts();

// The visible items of the main window that reach outside it by more than a pixel, as
// "objectName@x,y,w,h" joined by " | "; empty when none does. An item inside a clipping
// ancestor counts through that ancestor (a scrolled list shows only part of its content), and
// such an ancestor whose content is wider than itself is listed as "name scrolls sideways".
QString items_outside_the_main_window();

}  // namespace qor::test
