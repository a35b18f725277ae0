#pragma once
// A version in JSON: the text "major.minor.patch".

#include <nlohmann/json_fwd.hpp>

#include "foundation/version.h"

namespace qor {

void to_json(nlohmann::json& j, const version_t& version);
// A text of three components read with parse_version_component. Anything left after the third
// component throws std::invalid_argument "version strings must have format x.y.z" (a single point
// right after it leaves nothing and is accepted); `version` is only assigned on success.
void from_json(const nlohmann::json& j, version_t& version);

}  // namespace qor
