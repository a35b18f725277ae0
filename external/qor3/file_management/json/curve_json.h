#pragma once
// A curve in JSON:
//   {"m_Text": label,
//    "m_cvData": {"ImagVect": [...], "RealVect": [...], "format": integer},
//    "m_ivIndex": {"domain": integer, "values": [...]}}
// The two data arrays are held as they are in the curve's format (real and imaginary parts,
// magnitude and phase, or level in dB and phase).

#include <nlohmann/json_fwd.hpp>

#include "dsp/curve.h"

namespace qor {

void to_json(nlohmann::json& j, const CCurve& curve);
// Every member is required. The arrays are taken as they are, whatever their lengths; domain and
// format are whole numbers (truncated, held to 32 bits). The label is assigned first, then the
// axis, then the format with both data arrays, so a failure in "m_cvData" leaves a new label and
// axis behind.
void from_json(const nlohmann::json& j, CCurve& curve);

}  // namespace qor
