// log_probe FOLDER TEXT...: sets logging up in FOLDER the way the application does, then logs
// each TEXT at info through a component logger and one record at debug level.

#include "logging/local_logger.h"
#include "procedures/qor_lib.h"

namespace {
qor::mini_pals::logging::LocalLogger EARLY("EARLY");
qor::mini_pals::logging::LocalLogger PROBE("PROBE");
qor::mini_pals::logging::LocalLogger CURVE_A("CURVE");
qor::mini_pals::logging::LocalLogger CURVE_B("CURVE");
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return 2;
    }
    // Obtained before logging is set up: this logger keeps no outputs for the whole run.
    QOR_LOG_INFO(EARLY, "early record");
    qor::qor_lib::logging_early_initialize(argv[1]);
    qor::qor_lib::logging_early_initialize(argv[1]);  // later calls do nothing
    for (int i = 2; i < argc; ++i) {
        QOR_LOG_INFO(PROBE, "{}", argv[i]);
    }
    QOR_LOG_INFO(EARLY, "early logger after init");
    QOR_LOG(PROBE, spdlog::level::debug, "debug record");
    QOR_LOG_INFO(CURVE_A, "curve a");
    QOR_LOG_INFO(CURVE_B, "curve b");
    return CURVE_A.get() == CURVE_B.get() ? 0 : 3;
}
