#pragma once
// The application from its first line to its last, as a function that main calls and that test
// programs run in-process (one run per process: it makes the QApplication).
//
// The first launch (no settings yet, or the first-launch flag still set) shows the language
// window; the choice builds the back-end and shows the main and mode windows in the same event
// loop. Every other start shows the release notes in an event loop of their own, then builds the
// back-end and runs the main loop. Teardown order: the engine, the translations, the settings,
// the application object, then the back-end (on a first launch the back-end goes first, with
// the first-launch object).

#include <QString>
#include <QUrl>

#include <functional>

#include "ui/shell/back_end_initializer.h"

class QQmlApplicationEngine;
class qor_application;

namespace qor3_qml_cpp {

class back_end;

struct start_up_options {
    // Runs once the application object exists and its names are set, before the folders are
    // made and before any window; tests schedule the steps that drive the windows from here.
    std::function<void(qor_application&)> on_application;
    // Runs right after the back-end has loaded the main and mode windows into `engine`.
    std::function<void(back_end&, QQmlApplicationEngine& engine)> on_back_end;
    // The first launch's language window (tests give one that does not load).
    QUrl language_view = QUrl(QStringLiteral("qrc:/views/windows/LanguageSelection.qml"));
    // What the back-end stands on; the application passes none.
    back_end_initializer::options back_end;
};

// The exit status: that of the last event loop, or -1 after "Fatal error" (no window could be
// loaded), in which case no event loop runs.
int start_up(int& argc, char** argv, start_up_options options = {});

}  // namespace qor3_qml_cpp
