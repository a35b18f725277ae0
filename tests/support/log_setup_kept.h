#pragma once
// For a test that sets logging up in a folder of its own (LogHelper::InitializeLogging): put it
// back as the test found it when the test ends, as a fixture's member or a local. The loggers
// first used while it lived, which were made over the test's sinks, then write where loggers
// made afterwards would: into the sinks put back (the log capture's among them).

#include <memory>
#include <set>
#include <string>

#include "logging/log_helper.h"

namespace qor::test {

class log_setup_kept {
public:
    log_setup_kept();
    ~log_setup_kept();
    log_setup_kept(const log_setup_kept&) = delete;
    log_setup_kept& operator=(const log_setup_kept&) = delete;

private:
    std::shared_ptr<const mini_pals::logging::LogHelper::setup> setup_;
    std::set<std::string> loggers_;
};

}  // namespace qor::test
