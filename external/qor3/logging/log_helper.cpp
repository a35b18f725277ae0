/*
 * Builds the process's log set-up and publishes it in two places: the sink list that new loggers
 * copy, and a shared record of folder, log path and sinks. InitializeLogging fills both. The
 * functions that need the folder or log path read the record, so they depend on that call having
 * been made. current_setup and restore_setup save and put back both places as a pair.
 */
#include "logging/log_helper.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include "logging/local_logger.h"

namespace qor::mini_pals::logging {
namespace {

LocalLogger LOG("LOG");

struct log_helper_state {
    std::mutex mutex;
    std::string folder;
    std::string log_file;
    std::vector<std::shared_ptr<spdlog::sinks::sink>> sinks;
};

// Null before the first InitializeLogging, and again after restore_setup puts back a set-up saved
// at that stage.
std::shared_ptr<log_helper_state>& state() {
    static std::shared_ptr<log_helper_state> s;
    return s;
}

std::string join(const std::string& folder, const std::string& name) { return folder + "/" + name; }

}  // namespace

struct LogHelper::setup {
    std::shared_ptr<log_helper_state> state;
    // As they stood, with whatever was added to InitializeLogging's own.
    std::vector<std::shared_ptr<spdlog::sinks::sink>> sinks;
};

void LogHelper::InitializeLogging(std::string directory) {
    auto fresh = std::make_shared<log_helper_state>();
    fresh->folder = std::move(directory);
    const std::string path = join(fresh->folder, LOG_FILE_NAME);
    std::string failure;
    try {
        // The sink's constructor throws when the file cannot be opened, which skips the next
        // statement and leaves log_file empty.
        fresh->sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path, true));
        fresh->log_file = path;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    fresh->sinks.push_back(std::make_shared<spdlog::sinks::stdout_sink_mt>());
    // Must come before the log statements below: LOG's logger copies this list when it is first
    // created.
    LocalLogger::get_sinks() = fresh->sinks;
    state() = std::move(fresh);
    if (failure.empty()) {
        QOR_LOG_INFO(LOG, "logfile is {}", path);
    } else {
        QOR_LOG_ERROR(LOG, "Could not open the log file {}: {}; logging to standard output only", path, failure);
    }
}

void LogHelper::ShutdownLogging() {
    if (auto& s = state()) {
        // Taking the mutex and releasing it at once is the whole effect; the sinks and the record
        // stay installed.
        std::lock_guard<std::mutex> lock(s->mutex);
    }
}

std::string LogHelper::make_full_temp_file_path(std::string file_name) {
    auto& s = state();
    if (!s) {
        throw std::logic_error("make_full_temp_file_path: logging is not initialised");
    }
    std::lock_guard<std::mutex> lock(s->mutex);
    return join(s->folder, file_name);
}

// False also when there was no such file to remove.
bool LogHelper::remove_file(std::string path) { return std::remove(path.c_str()) == 0; }

// Tests by opening for reading, so a file that exists but cannot be read counts as absent.
bool LogHelper::file_exists(std::string path) {
    try {
        // Same as the shared file-open helper, which lives above this library.
        std::ifstream stream(path);
        return stream.is_open();
    } catch (...) {
        return false;
    }
}

std::string LogHelper::log_file_path() {
    auto& s = state();
    if (!s) {
        return {};
    }
    std::lock_guard<std::mutex> lock(s->mutex);
    return s->log_file;
}

std::shared_ptr<const LogHelper::setup> LogHelper::current_setup() {
    auto saved = std::make_shared<setup>();
    // The mutex under which LocalLogger::get builds loggers, so the list is not replaced by
    // restore_setup during the copy.
    std::lock_guard<std::mutex> lock(LocalLogger::init_mutex);
    saved->state = state();
    saved->sinks = LocalLogger::get_sinks();
    return saved;
}

void LogHelper::restore_setup(std::shared_ptr<const setup> saved) {
    if (!saved) {
        return;
    }
    std::lock_guard<std::mutex> lock(LocalLogger::init_mutex);
    LocalLogger::get_sinks() = saved->sinks;
    state() = saved->state;
}

}  // namespace qor::mini_pals::logging
