#pragma once
// The objects of a family's models and the list of them that the registry takes. A family builds
// its table once, on first use (after the speaker model its capabilities point into), and keeps it
// until the process ends; the list holds the models in the order they were added. A family that
// offers its models in several lists as well (a receiver family's main line and the others) names
// a number of groups: each model then also joins one of them, in the same order.

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "device/target_profile.h"

namespace qor {

template <class Model, std::size_t Groups = 0>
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

    // Also at the end of group `group` (std::out_of_range past the last group).
    void add(std::unique_ptr<Model> model, std::size_t group)
        requires(Groups > 0)
    {
        groups_.at(group).push_back(model.get());
        add(std::move(model));
    }

    std::vector<target_profile const*> const& list() const { return list_; }

    std::vector<target_profile const*> const& group(std::size_t group) const
        requires(Groups > 0)
    {
        return groups_.at(group);
    }

    // The model added as the `index`th, as its own type.
    Model const& at(std::size_t index) const { return *owned_.at(index); }

private:
    std::vector<std::unique_ptr<Model>> owned_;
    std::vector<target_profile const*> list_;
    std::array<std::vector<target_profile const*>, Groups> groups_;
};

}  // namespace qor
