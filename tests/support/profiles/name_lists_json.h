#pragma once
// The test families save the speakers and profiles of a measurement context as arrays of their
// names, each written and read as the document writes and reads one model reference.

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "file_management/json/model_reference_json.h"

namespace qor::test {

template <class T>
nlohmann::json names_json(std::vector<T const*> const& items) {
    nlohmann::json names = nlohmann::json::array();
    for (T const* item : items) {
        nlohmann::json name;
        qor::to_json(name, item);
        names.push_back(std::move(name));
    }
    return names;
}

// A name that is no model's reads as null, as it does in a document.
template <class T>
std::vector<T const*> from_names_json(nlohmann::json const& names) {
    std::vector<T const*> items;
    for (const auto& name : names) {
        T const* item = nullptr;
        qor::from_json(name, item);
        items.push_back(item);
    }
    return items;
}

}  // namespace qor::test
