#pragma once
// Runs the GUI thread's event loop until a condition holds; false if it still does not after a
// generous while (a liveness check, not a timing assertion).

#include <QCoreApplication>
#include <chrono>
#include <functional>
#include <thread>

namespace qor::test {

inline bool pump_until(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace qor::test
