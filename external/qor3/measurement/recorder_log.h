#pragma once
// The one logger of the recorder unit ("AUDIO_RECORDER"), shared by its source files.

#include "logging/local_logger.h"

namespace qor {

const mini_pals::logging::LocalLogger& recorder_log();

}  // namespace qor
