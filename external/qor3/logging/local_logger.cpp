/*
 * Hands out spdlog loggers lazily: the first get() takes the logger from spdlog's registry or
 * builds one over the shared sink list, and later calls return the cached handle.
 */
#include "logging/local_logger.h"

#include <spdlog/spdlog.h>

namespace qor::mini_pals::logging {

std::mutex LocalLogger::init_mutex;

std::vector<std::shared_ptr<spdlog::sinks::sink>>& LocalLogger::get_sinks() {
    static std::vector<std::shared_ptr<spdlog::sinks::sink>> sinks;
    return sinks;
}

std::shared_ptr<spdlog::logger> LocalLogger::get() const {
    // Fast path without the mutex: once published, the handle never changes.
    if (ready_.load(std::memory_order_acquire)) {
        return logger_;
    }
    std::lock_guard<std::mutex> lock(init_mutex);
    // Tested again under the mutex, since another thread may have published the logger meanwhile.
    if (!ready_.load(std::memory_order_relaxed)) {
        auto existing = spdlog::get(name_);
        if (!existing) {
            const auto& sinks = get_sinks();
            existing = std::make_shared<spdlog::logger>(name_, sinks.begin(), sinks.end());
            spdlog::register_logger(existing);
        }
        logger_ = std::move(existing);
        // Stored last, so a thread whose acquire load sees true also sees the finished logger_.
        ready_.store(true, std::memory_order_release);
    }
    return logger_;
}

}  // namespace qor::mini_pals::logging
