#pragma once
// The current receivers' correction upload: the program region (vhk_gn4_coefficient_image.h) in
// 256-byte blocks and its finishing check, then the output assignments, the per-profile names,
// group enables, crossovers, subwoofer phase, levels, distances and calibration level, and last
// the upload time and the correction's name between marking the stored correction invalid and
// valid again.

#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "calc/target_capabilities.h"
#include "device/basic_command_generator.h"
#include "device/upload_arguments.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "profiles/current_receivers/vhk_gn4_model_type.h"

namespace qor::gn4_priv {

inline constexpr std::size_t program_block_size = 256;

// The whole upload, built before anything is sent. `upload_time` stamps the upload with a
// given calendar time instead of the clock's, so that a stream can be compared whole. Throws
// what coefficient_image throws; std::out_of_range for a profile without a customisation, a
// name (all but the two-channel model) or levels, and for five or more subwoofers in a
// customisation; std::invalid_argument for a speaker, group or profile outside the family's
// tables.
std::unique_ptr<basic_command_generator> vhk_gn4_upload_commands(
    gn4_model_type type, target_capabilities const& capabilities, std::string correction_name,
    vhk_gn4_measurement_context const& context, upload_arguments const& arguments,
    std::optional<std::time_t> upload_time = std::nullopt);

}  // namespace qor::gn4_priv
