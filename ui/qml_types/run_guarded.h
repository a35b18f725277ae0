#pragma once
// Runs a posted function on an executor's own thread: whatever it throws is written to Qt's
// warning output, so that one faulty callback does not end the loop that runs the others.

#include <functional>

namespace qor3_qml_cpp {

void run_guarded(const std::function<void()>& f, const char* where) noexcept;

}  // namespace qor3_qml_cpp
