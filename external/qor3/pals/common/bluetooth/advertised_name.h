#pragma once
// The advertised local name of the maker's peripherals: model code, "|", display name and
// optionally "|" and more text.

#include <optional>
#include <string>
#include <string_view>

namespace qor::mini_pals::bluetooth {

struct advertised_name {
    std::string model_code;
    std::string name;  // leading blanks removed, trailing blanks kept
};

// Nothing when the text holds no "|".
std::optional<advertised_name> parse_advertised_name(std::string_view local_name);

// The service UUID of the model table's first row for `model_code`, or "" when it has none.
std::string service_uuid_for_model(std::string_view model_code);

}  // namespace qor::mini_pals::bluetooth
