#pragma once
// Pictures numbered in the order of the walk, so that the folder reads as the road: the main
// window, another window by objectName, or the whole screen.

#include <QString>

namespace qor::test {

// "<nn>_<name>", nn counting up from 01 over the whole process.
QString numbered(const char* name);
void picture(const char* name);
void picture_of(const char* window, const char* name);
// The whole screen: a file dialog is a window of its own, over the main window. An unsaved
// picture is the fact "unsaved_shot".
void picture_of_screen(const char* name);

}  // namespace qor::test
