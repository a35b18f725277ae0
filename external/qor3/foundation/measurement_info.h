#pragma once
// One step of a measurement plan, and where the user points the microphone for a speaker.

#include <cstdint>

#include "foundation/speaker_model.h"

namespace qor {

// Keys as the user interface's REGION_OF_ROOM.
enum class region_of_room : std::int32_t {
    AUDIO_DEVICE = 0,
    FRONT = 1,
    CEILING = 2,
    BACK_LEFT = 3,
    BACK_RIGHT = 4,
    INVALID = 5,
};

// One speaker recorded at one position for one profile; members compared by address.
struct measurement_info {
    speaker_profile const* profile = nullptr;
    qor::speaker const* speaker = nullptr;
    measurement_position const* position = nullptr;

    bool operator==(const measurement_info&) const = default;
};

}  // namespace qor
