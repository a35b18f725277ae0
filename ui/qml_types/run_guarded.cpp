/*
 * Calls a function and turns anything it throws into a warning that begins with the caller's
 * label.
 */
#include "ui/qml_types/run_guarded.h"

#include <QtGlobal>
#include <exception>

namespace qor3_qml_cpp {

void run_guarded(const std::function<void()>& f, const char* where) noexcept {
    try {
        // An empty f throws std::bad_function_call, which the first handler logs.
        f();
    } catch (const std::exception& e) {
        qWarning("%s: a queued function threw: %s", where, e.what());
    } catch (...) {
        qWarning("%s: a queued function threw an exception of unknown type", where);
    }
}

}  // namespace qor3_qml_cpp
