#pragma once
// References to the shared speaker-model objects in JSON: the object's name. Reading resolves the
// name through the current profile of user_context when there is one (a device family may know
// names of its own), else through the built-in lookups, so the generic names work without a
// device. An unknown name throws the lookup's lookup_error and leaves the target unchanged; a
// value that is not a text throws the library's type error 302 "type must be string, but is ...".

#include <nlohmann/json_fwd.hpp>

#include "foundation/speaker_model.h"

namespace qor {

// A null reference has no name and cannot be read back, so it is refused with json_write_error.
void to_json(nlohmann::json& j, speaker_profile const* const& profile);
void to_json(nlohmann::json& j, speaker const* const& spkr);
void to_json(nlohmann::json& j, speaker_combination const* const& group);
void to_json(nlohmann::json& j, measurement_position const* const& position);

void from_json(const nlohmann::json& j, speaker_profile const*& profile);
void from_json(const nlohmann::json& j, speaker const*& spkr);
void from_json(const nlohmann::json& j, speaker_combination const*& group);
void from_json(const nlohmann::json& j, measurement_position const*& position);

}  // namespace qor
