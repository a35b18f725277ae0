#pragma once
// A component's named logger. Every component keeps one static LocalLogger; all loggers
// share one list of sinks (the log file and standard output) installed by LogHelper.

#include <memory>
#include <mutex>
#include <vector>

#include <spdlog/logger.h>
#include <spdlog/sinks/sink.h>

namespace qor::mini_pals::logging {

class LocalLogger {
public:
    explicit constexpr LocalLogger(const char* name) noexcept : name_(name) {}
    LocalLogger(const LocalLogger&) = delete;
    LocalLogger& operator=(const LocalLogger&) = delete;

    // The component's logger, created (or taken from spdlog's registry) on first use over the
    // sinks installed at that moment. A logger first obtained before logging was initialised
    // keeps no sinks for the rest of the run.
    std::shared_ptr<spdlog::logger> get() const;

    const char* name() const noexcept { return name_; }

    static std::mutex init_mutex;
    static std::vector<std::shared_ptr<spdlog::sinks::sink>>& get_sinks();

private:
    const char* name_;
    mutable std::shared_ptr<spdlog::logger> logger_;
    mutable std::atomic<bool> ready_{false};
};

}  // namespace qor::mini_pals::logging

// Log statements carry the source file, line and function of the statement.
#define QOR_LOG(local_logger, level, ...)                                                          \
    (local_logger).get()->log(spdlog::source_loc{__FILE__, __LINE__, SPDLOG_FUNCTION}, level,      \
                              __VA_ARGS__)
#define QOR_LOG_INFO(local_logger, ...) QOR_LOG(local_logger, spdlog::level::info, __VA_ARGS__)
#define QOR_LOG_ERROR(local_logger, ...) QOR_LOG(local_logger, spdlog::level::err, __VA_ARGS__)
