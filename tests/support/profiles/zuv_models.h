#pragma once
// The wireless family's models as the tests reach them: through the registry, by profile name.

#include <stdexcept>
#include <string>
#include <string_view>

#include "device/target_profile_manager.h"
#include "profiles/registry/all_families.h"
#include "profiles/wireless/zuv_base.h"

namespace qor::test {

inline ZuvBase const& zuv_model(std::string_view name) {
    static const target_profile_manager registry{AppType::all_models, profiles::make_profile_families()};
    auto const* p = dynamic_cast<ZuvBase const*>(registry.LookupByModel(name));
    if (p == nullptr) throw std::runtime_error("no wireless model " + std::string(name));
    return *p;
}

// The single-speaker model and a multi-speaker model with product id 4.
inline ZuvBase const& zuv_single() { return zuv_model("Holmund Wave Mini"); }
inline ZuvBase const& zuv_multi() { return zuv_model("Holmund Wave Two Plus"); }

}  // namespace qor::test
