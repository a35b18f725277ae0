#pragma once
// The reusable window driver: the real application in-process under Xvfb, driven step by step.
//
// How a walk is written
// ---------------------
// A walk is two programs made by one CMake call in the walk's folder:
//
//     qor_window_walk(connect DRIVER connect_walk.cpp TEST connect_walk_test.cpp)
//
// which makes the driver `qor_connect_walk` (in bin/, beside the application) and the test
// `test_connect_walk`, whose every test starts the driver for one scenario in its own process.
//
// The driver lists its scenarios: the user's folders as they are before the start (settings,
// the demo devices' state, the version on the download server, a loopback device, fakes in
// the screens' procedure slots) and the steps. A step is {name, ready, act}: `act` runs on the
// GUI thread once `ready` holds (polled); a step that stays unready for 60 s ends the process
// with "FACT timeout=<name>". The release notes are closed before the first step. Steps write
// what they see with fact(name, value) and save a picture with shoot_step(name).
//
//     int main(int argc, char** argv) {
//         using namespace qor::test;
//         walk::scenario launch;
//         launch.settings.newest_version = "99.0.0";
//         launch.steps = [] {
//             return std::vector<walk::step>{
//                 {"launch", [] { return view_shown("launch/Launch.qml"); },
//                  [] { shoot_step("launch"); invoke_action(walk::back().get_launch_screen()->get_start_button()); }},
//                 {"prompt", [] { return prompt_open(); },
//                  [] { prompt_facts("update"); answer_prompt("prompt_secondary"); }},
//                 {"quit", [] { return !prompt_open(); }, [] { main_window()->close(); }},
//             };
//         };
//         return walk::walk_main(argc, argv, {{"launch", launch}});
//     }
//
// The last step must let the application end (close the main window, answer a quit question).
// The test reads the facts:
//
//     TEST(connect_walk, launch) {
//         qor::test::walk_runner runner;
//         const qor::test::walk_result r = runner.run("launch");
//         qor::test::expect_clean_end(r);
//         EXPECT_EQ(r["update_title"], "...");
//     }
//
// A scenario with `first_launch` starts as the very first launch does: the settings hold demo
// mode and the first-launch flag and nothing else is set, so the language window comes first,
// then the mode window, and there are no release notes; the back-end (walk::back()) exists once
// a language is chosen.
//
// A second runner.run() on the same runner restarts the application on the same folders (give
// that scenario `write_settings = false`); runner.log_text() is the application's log.
//
// The prompt's native buttons (prompt_answers.h) are there too, for a walk that reads what the
// prompt holds rather than what the window shows of it.
//
// Rules: press native models (invoke_action, the screens' slots) for most of the way and real
// clicks (click_item by objectName) only where the QML wiring itself is what is checked; wait
// on conditions or signal_count, never on time; keep a scenario well under a minute.

#include "chart_reading.h"
#include "main_window_view.h"
#include "support/windows/prompt_answers.h"
#include "signal_count.h"
#include "walk_main.h"
#include "window_steps.h"
#include "wizard_road.h"
