/*
 * Builds the shared logger on first use and returns that same instance.
 */
#include "procedures/measurement/full_measurement_log.h"

namespace qor {

const mini_pals::logging::LocalLogger& measurement_log() {
    static const mini_pals::logging::LocalLogger log("MEASUREMENT");
    return log;
}

}  // namespace qor
