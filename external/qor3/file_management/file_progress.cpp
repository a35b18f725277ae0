/*
 * Converts wizard stages to and from their stored names through one table indexed by the stage's
 * numeric value.
 */
#include "file_management/file_progress.h"

#include <array>

#include <nlohmann/json.hpp>

#include "file_management/json/json_number.h"

namespace qor {
namespace {

// Must stay in the enum's order: the name at index i belongs to value i, for writing as well as
// reading.
constexpr std::array<std::string_view, 8> names = {
    "customizing_context", "measuring",           "customizing_mappings", "customizing_enables",
    "customizing_levels",  "customizing_targets", "calculate",            "done",
};

}  // namespace

std::string_view file_progress_name(file_progress progress) {
    const auto value = static_cast<std::int32_t>(progress);
    return value >= 0 && value < static_cast<std::int32_t>(names.size()) ? names[static_cast<std::size_t>(value)]
                                                                          : names[0];
}

void to_json(nlohmann::json& j, const file_progress& progress) { j = file_progress_name(progress); }

void from_json(const nlohmann::json& j, file_progress& progress) {
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (text == names[i]) {
                progress = static_cast<file_progress>(i);
                return;
            }
        }
    }
    // Reached by non-strings and by strings that match no name. The number is not compared with
    // the stages, so 9 stays 9.
    progress = static_cast<file_progress>(saturating_int32(j));
}

}  // namespace qor
