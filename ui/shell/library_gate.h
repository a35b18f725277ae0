#pragma once
// Work queued on the dispatcher for the core library (a screen's start or cancel of discovery)
// may come to run after the back-end has begun to go. It runs through the gate, which the
// back-end closes before it releases the library: what runs after that finds the gate shut.

#include <mutex>

namespace qor3_qml_cpp {

class library_gate {
public:
    // Runs f() while the library is there. The lock is held during f, so f must not block.
    template <class F>
    bool run(F&& f) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!open_) {
            return false;
        }
        f();
        return true;
    }

    // Waits for a call in progress; none runs after it.
    void close() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = false;
    }

private:
    std::mutex mutex_;
    bool open_ = true;
};

}  // namespace qor3_qml_cpp
