#pragma once
// Which of the receivers' model codes the simulated receivers announce.

#include <cstddef>

#include "device/receiver_model_codes.h"

namespace qor::device_shim {

using qor::CURRENT_RECEIVER_MODEL_CODES;
using qor::EARLIER_RECEIVER_MODEL_CODES;

// The model type of the simulated earlier receiver, whose code it announces.
inline constexpr int EARLIER_RECEIVER_DEMO_TYPE = 2;

// The entries of CURRENT_RECEIVER_MODEL_CODES that the simulated processor (a processor of
// Verrin) and the simulated compact receiver (a compact receiver of Verrin) announce.
inline constexpr std::size_t CURRENT_PROCESSOR_DEMO_INDEX = 5;
inline constexpr std::size_t COMPACT_RECEIVER_DEMO_INDEX = 1;

}  // namespace qor::device_shim
