#pragma once
// The saved state of one room correction of one device, and its JSON form. Model objects are
// stored by name and resolved, while reading, through the target profile of the document's
// model, which the reader makes the current profile of user_context. An older layout of the
// same document is still read; only the current one is written.

#include <nlohmann/json_fwd.hpp>

#include "calc/customization_info.h"
#include "calc/distance_units.h"
#include "calc/levels.h"
#include "calc/speaker_mapping.h"
#include "dsp/curve.h"
#include "file_management/audio_measurements_metadata.h"
#include "file_management/device_information.h"
#include "file_management/file_progress.h"
#include "device/basic_phase_filter.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"

namespace qor {

struct persisted_file {
    using measurements_t = audio_measurements_metadata::measurements_t;
    using delays_t = audio_measurements_metadata::delays_t;
    using levels_map = dictionary<speaker_profile const*, levels_t>;
    using customizations_map = dictionary<speaker_profile const*, customization_info>;
    using progress_map = dictionary<speaker_profile const*, file_progress>;
    using phase_filters_t =
        dictionary<speaker_profile const*, dictionary<speaker_combination const*, basic_phase_filter>>;

    device_information info;
    audio_measurements_metadata measurement_metadata;
    measurements_t measurements;
    delays_t delays_ms;
    // Whether the document works with measured delays; only then are they written.
    bool measure_delays_ms = false;
    // Not stored in the document: whoever opens one sets it from the measurement context.
    qor::distance_units distance_units = qor::distance_units::Imperial;
    qor::speaker_mapping speaker_mapping;
    levels_map levels;
    customizations_map target_customizations_map;
    progress_map profile_progress;
    phase_filters_t phase_filters;
};

// Replaces `out` with the document in the current layout; `out` is unchanged on failure.
// Throws std::runtime_error "Invalid/Unsupported model" when the registry does not know the
// metadata's model, and std::runtime_error when the metadata holds no measurement context (its
// JSON belongs to the family, and a document without it could not be read back), and
// std::runtime_error "corrupted curve: ..." for a measurement whose grid and data arrays differ
// in length (the reader would refuse the file).
void to_json(nlohmann::json& out, const persisted_file& doc);

// Fills `doc` from either layout, member group by member group: a failure leaves the groups read
// before it replaced and the others as they were. Failures are the JSON library's errors (403
// for a missing member, 302/304 for a wrong type), std::invalid_argument
// "error: target profile lookup failed" for an unknown model, the lookups' lookup_error for an
// unknown name, std::runtime_error "corrupted curve: ..." for a measurement curve whose grid and
// two data arrays differ in length, and whatever the family's context reader throws.
// `distance_units` is not touched.
void from_json(const nlohmann::json& in, persisted_file& doc);

// The room curve held to its ranges and steps, as every document read does.
advanced_room_curve_t normalized_room_curve(advanced_room_curve_t curve);

}  // namespace qor
