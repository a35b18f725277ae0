#include <memory>
#include <mutex>

#include "logging/local_logger.h"
#include "logging/log_helper.h"
#include "procedures/qor_lib.h"

namespace qor {
namespace {

mini_pals::logging::LocalLogger QORLIB("QORLIB");

// Lives until process exit; its release waits for a log path operation under way.
struct logging_initializer {
    ~logging_initializer() { mini_pals::logging::LogHelper::ShutdownLogging(); }
};

}  // namespace

void qor_lib::logging_early_initialize(std::string directory) {
    // The keeper's release at exit still locks the log's own state, so that state must be
    // destroyed after it: statics go in reverse order of construction, so it is made first.
    static const bool log_state_first = (mini_pals::logging::LogHelper::log_file_path(), true);
    (void)log_state_first;
    static std::mutex once_mutex;
    static std::unique_ptr<logging_initializer> initializer;
    std::lock_guard<std::mutex> lock(once_mutex);
    if (initializer) {
        return;
    }
    mini_pals::logging::LogHelper::InitializeLogging(std::move(directory));
    initializer = std::make_unique<logging_initializer>();
    QOR_LOG_INFO(QORLIB, "First time init of logging");
}

}  // namespace qor
