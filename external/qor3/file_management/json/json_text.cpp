/*
 * Serialises JSON after checking that the tree holds no NaN or infinity. A cheap recursive pass
 * answers yes or no; only on a no does a second walk build the path of the first offending number
 * and throw.
 */
#include "file_management/json/json_text.h"

#include <cmath>

namespace qor {
namespace {

// Walks depth first with one shared string as the path. Each level appends a slash and its key or
// index, descends, then cuts the string back to its old length, so siblings start from the same
// prefix. It returns normally only when no bad number lies below value.
void check_finite(const nlohmann::json& value, std::string& pointer) {
    switch (value.type()) {
        case nlohmann::json::value_t::number_float:
            if (!std::isfinite(value.get<double>())) {
                // An empty path means that the top value itself is the bad number.
                throw json_write_error("cannot write a non-finite number in member \"" +
                                       (pointer.empty() ? std::string("/") : pointer) + "\"");
            }
            break;
        case nlohmann::json::value_t::object:
            for (const auto& [key, item] : value.items()) {
                const auto size = pointer.size();
                pointer += "/" + key;
                check_finite(item, pointer);
                pointer.resize(size);
            }
            break;
        case nlohmann::json::value_t::array: {
            std::size_t index = 0;
            for (const auto& item : value) {
                const auto size = pointer.size();
                pointer += "/" + std::to_string(index++);
                check_finite(item, pointer);
                pointer.resize(size);
            }
            break;
        }
        default:
            break;
    }
}

// The quick pass every save makes; the member's name is only worked out once something is wrong.
bool all_finite(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::number_float:
            return std::isfinite(value.get<double>());
        case nlohmann::json::value_t::object:
        case nlohmann::json::value_t::array:
            for (const auto& item : value) {
                if (!all_finite(item)) {
                    return false;
                }
            }
            return true;
        default:
            return true;
    }
}

}  // namespace

std::string to_json_text(const nlohmann::json& value) {
    if (!all_finite(value)) {
        std::string pointer;
        check_finite(value, pointer);
    }
    return value.dump();
}

}  // namespace qor
