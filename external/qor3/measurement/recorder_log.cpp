/*
 * Defines the recorder logger once and hands it out by reference.
 */
#include "measurement/recorder_log.h"

namespace {
qor::mini_pals::logging::LocalLogger LOG_AUDIO_RECORDER("AUDIO_RECORDER");
}

namespace qor {

const mini_pals::logging::LocalLogger& recorder_log() { return LOG_AUDIO_RECORDER; }

}  // namespace qor
