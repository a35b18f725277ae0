/*
 * Takes the current logging setup and the registered loggers' names on construction; the
 * destructor restores that setup, then gives its sinks to the loggers whose names are new since
 * then.
 */
#include "support/log_setup_kept.h"

#include <spdlog/spdlog.h>

#include "logging/local_logger.h"

namespace qor::test {

namespace {

std::set<std::string> logger_names() {
    std::set<std::string> names;
    spdlog::apply_all([&names](const std::shared_ptr<spdlog::logger>& l) { names.insert(l->name()); });
    return names;
}

}  // namespace

log_setup_kept::log_setup_kept()
    : setup_(mini_pals::logging::LogHelper::current_setup()), loggers_(logger_names()) {}

log_setup_kept::~log_setup_kept() {
    mini_pals::logging::LogHelper::restore_setup(setup_);
    std::lock_guard<std::mutex> lock(mini_pals::logging::LocalLogger::init_mutex);
    // Read after restore_setup, so that these are the sinks put back and not the test's.
    const auto sinks = mini_pals::logging::LocalLogger::get_sinks();
    spdlog::apply_all([&](const std::shared_ptr<spdlog::logger>& l) {
        if (loggers_.count(l->name()) == 0) {
            l->sinks() = sinks;
        }
    });
}

}  // namespace qor::test
