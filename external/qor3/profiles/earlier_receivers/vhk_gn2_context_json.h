#pragma once
// The earlier family's measurement context inside a correction document: {"type", "values",
// "version"} with the selections as the device's numbers, the sweep level offset as stored and
// the profiles as {"key", "value"} pairs in stored order. Version 2 is written; an older version
// reads as the model's defaults.

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "profiles/earlier_receivers/vhk_gn2_context.h"

namespace qor::gn2_priv {

// As the context holds it, not normalised first.
nlohmann::json context_to_json(vhk_measurement_context const& context);

// A context of model type `type`, normalised. Throws std::runtime_error "Invalid vhk gn2 model
// type" for a stored form of another model type, std::out_of_range when a profile of the model
// is missing, and the JSON library's and the lookups' errors for missing or mistyped members.
std::unique_ptr<vhk_measurement_context> context_from_json(gn2_model_type type, nlohmann::json const& value);

}  // namespace qor::gn2_priv
