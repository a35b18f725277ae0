/*
 * Writes a version as text and parses it back component by component.
 */
#include "file_management/json/version_json.h"

#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qor {

void to_json(nlohmann::json& j, const version_t& version) { j = to_string(version); }

void from_json(const nlohmann::json& j, version_t& version) {
    if (!j.is_string()) {
        (void)j.get<std::string>();  // the library's own "type must be string" error
    }
    std::string_view text = j.get_ref<const std::string&>();
    version_t read;
    read.major = parse_version_component(text);
    read.minor = parse_version_component(text);
    read.patch = parse_version_component(text);
    if (!text.empty()) {
        throw std::invalid_argument("version strings must have format x.y.z");
    }
    version = read;
}

}  // namespace qor
