#pragma once
// The earlier family's model objects by model type, as the family's tests reach them.

#include <stdexcept>
#include <string>

#include "profiles/earlier_receivers/vhk_gn2.h"

namespace qor::test {

inline vhk_gn2_base const& gn2_of_type(gn2_model_type type) {
    for (auto const* group : {&vhk_gn2_base::receiver_models(), &vhk_gn2_base::soundbar_models()}) {
        for (auto const* p : *group) {
            auto const& model = dynamic_cast<vhk_gn2_base const&>(*p);
            if (model.model_type == type) {
                return model;
            }
        }
    }
    throw std::runtime_error("no earlier-family model of type " + std::to_string(type));
}

}  // namespace qor::test
