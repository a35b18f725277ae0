#pragma once
// The queries that read an earlier-family device's configuration into a new measurement
// context: the main controller's version and the sweep level offset, the amplifier and height
// assignments of the models with heights, and which speaker groups each profile has.

#include <memory>
#include <vector>

#include "device/command.h"
#include "profiles/earlier_receivers/vhk_gn2_contexts.h"

namespace qor::gn2_priv {

// Query-only commands whose parsers write into `context`, which must outlive them. The values
// are kept as the device reports them; the context's normalisation corrects them later.
std::vector<std::shared_ptr<command>> build_queries(vhk_measurement_context& context);

}  // namespace qor::gn2_priv
