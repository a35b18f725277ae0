/*
 * A single process-wide sink turns log messages into strings that tests can copy, search or clear.
 * It gets its records by sitting in the sink list that component loggers are built from, or by
 * being attached to one named logger. Installing comes first: until then reads give an empty list
 * and clearing does nothing.
 */
#include "support/log_capture.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include "logging/local_logger.h"

namespace qor::test {

namespace {

// Readers bypass the base class's lock, so the records have a mutex of their own, shared by
// logging threads and tests.
class memory_sink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> copy() {
        std::lock_guard<std::mutex> lock(records_mutex_);
        return records_;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(records_mutex_);
        records_.clear();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The name and payload are views into the message, so they are copied. No formatter is
        // applied: logger NET saying "up" is stored as "[NET] up".
        std::string text = "[" + std::string(msg.logger_name.data(), msg.logger_name.size()) + "] ";
        text.append(msg.payload.data(), msg.payload.size());
        std::lock_guard<std::mutex> lock(records_mutex_);
        records_.push_back(std::move(text));
    }
    void flush_() override {}

private:
    std::mutex records_mutex_;
    std::vector<std::string> records_;
};

// A function-local static is built on first use, so installing during another file's static
// initialisation is possible.
std::shared_ptr<memory_sink>& sink() {
    static std::shared_ptr<memory_sink> s;
    return s;
}

}  // namespace

// Repeated calls add the sink only once. The constant true result lets a static variable's
// initialiser make the call.
bool install_log_capture() {
    std::lock_guard<std::mutex> lock(qor::mini_pals::logging::LocalLogger::init_mutex);
    if (!sink()) {
        sink() = std::make_shared<memory_sink>();
        sink()->set_level(spdlog::level::trace);
        qor::mini_pals::logging::LocalLogger::get_sinks().push_back(sink());
    }
    return true;
}

std::vector<std::string> captured_log() { return sink() ? sink()->copy() : std::vector<std::string>{}; }

void clear_captured_log() {
    if (sink()) {
        sink()->clear();
    }
}

void capture_logger(const std::string& name) {
    // This must come before the lock below: it takes the same non-recursive init_mutex and would
    // deadlock under it.
    install_log_capture();
    std::lock_guard<std::mutex> lock(qor::mini_pals::logging::LocalLogger::init_mutex);
    auto logger = spdlog::get(name);
    if (!logger) {
        // The component takes this one from the registry on its first use.
        const auto& sinks = qor::mini_pals::logging::LocalLogger::get_sinks();
        logger = std::make_shared<spdlog::logger>(name, sinks.begin(), sinks.end());
        spdlog::register_logger(logger);
    }
    auto& sinks = logger->sinks();
    // A logger built from the shared list may already hold the sink, and a second copy would
    // record each message twice.
    if (std::find(sinks.begin(), sinks.end(), sink()) == sinks.end()) {
        sinks.push_back(sink());
    }
}

bool log_contains(const std::string& text) {
    const auto records = captured_log();
    return std::any_of(records.begin(), records.end(),
                       [&](const std::string& r) { return r.find(text) != std::string::npos; });
}

}  // namespace qor::test
