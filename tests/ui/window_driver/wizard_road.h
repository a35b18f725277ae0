#pragma once
// The wizard's road in the real window on the first simulated subwoofer, for walks that start
// further on: from the launch screen through discovery, connecting, the configuration (two
// positions, or the fewest offered), the demo microphone and the measurement, to the review's
// upload offer.

#include <QString>

#include <functional>
#include <vector>

#include "walk_main.h"

namespace qor3_qml_cpp {
class qrun_qor_controller;
}

namespace qor::test {

qor3_qml_cpp::qrun_qor_controller* wizard();
// True after n polls: lets the window render what a step changed before it is pictured.
std::function<bool()> after_ticks(int n);
// The visible item's text, "<none>" when none is shown.
QString visible_text(const char* name);
// Ends at the review with its upload offer open.
std::vector<walk::step> steps_to_the_review_offer();
// Closes the main window and answers the quit question with No.
std::vector<walk::step> steps_to_quit();

}  // namespace qor::test
