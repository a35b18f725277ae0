#pragma once
// The command sequences that drive an earlier-family device around a measurement: the sweep
// of one speaker, its stop, and the mute sequence the oldest models need before a sweep.

#include <chrono>
#include <string_view>

#include "device/basic_command.h"
#include "device/basic_command_generator.h"
#include "foundation/speaker_model.h"

namespace qor::gn2_priv {

// How long a started sweep plays before its command completes, so that the recording that
// follows meets the sweep already running.
inline constexpr std::chrono::milliseconds sweep_start_wait{1500};

// The default comparison; on a match it first sleeps sweep_start_wait on the running engine's
// clock.
bool sweep_start_comparator(std::string_view reply, std::string_view setter_text);

// "QORCRP" with the speaker's sweep bit as four upper-case hexadecimal digits: "Start log chirp",
// completing sweep_start_wait after the device confirms it, or for the "None" speaker "Stop log
// chirp" ("QORCRP0000;"). A speaker without a bit throws std::invalid_argument.
basic_command sweep_command(speaker const* spkr);

// The oldest models (types 8 to 10) play a sweep only after a short muted one on the left
// speaker: "Z1MUT1;", "QORCRP0001;", "QORCRP0;", "Z1MUT0;".
void append_oldest_sweep_preparation(basic_command_generator& g);

}  // namespace qor::gn2_priv
