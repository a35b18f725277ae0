#pragma once
// The one logger of the full measurement ("MEASUREMENT"), shared by its source files.

#include "logging/local_logger.h"

namespace qor {

const mini_pals::logging::LocalLogger& measurement_log();

}  // namespace qor
