#pragma once
// The objects of a family's models and the list of them that the registry takes. A family builds
// its table once, on first use (after the speaker model its capabilities point into), and keeps it
// until the process ends; the list holds the models in the order they were added.

#include <memory>
#include <utility>
#include <vector>

#include "device/target_profile.h"

namespace qor {

template <class Model>
class model_table {
public:
    // Calls `build` once with the table, which adds the family's models in the family's order.
    template <class Build>
    explicit model_table(Build&& build) {
        std::forward<Build>(build)(*this);
    }

    void add(std::unique_ptr<Model> model) {
        list_.push_back(model.get());
        owned_.push_back(std::move(model));
    }

    std::vector<target_profile const*> const& list() const { return list_; }

private:
    std::vector<std::unique_ptr<Model>> owned_;
    std::vector<target_profile const*> list_;
};

}  // namespace qor
