/*
 * Builds the device properties that write a level trim as whole decibels, rounding in the format,
 * so that 2.6 becomes 3. The two makers pass name, code, checker and surrounding commands on alike
 * and differ only in the formatter.
 */
#include "profiles/earlier_receivers/vhk_gn2_level_trims.h"

#include <fmt/format.h>

namespace qor {

// Nought has to take the unsigned branch, since the "+" format would write it as "+0".
std::shared_ptr<custom_formated_basic_property_impl<double>> make_stupid_vhk_formated_trim(
    properties::property_type<double> const& type, std::string&& code, std::vector<std::shared_ptr<command>>&& before,
    std::vector<std::shared_ptr<command>>&& after) {
    return std::make_shared<custom_formated_basic_property_impl<double>>(
        type.name, code, type.checker, std::move(before), std::move(after),
        [](double db) { return db > 0 ? fmt::format("{:+0.0f}", db) : fmt::format("{:0.0f}", db); });
}

// Needs no branch: a minus is the only sign this format writes.
std::shared_ptr<custom_formated_basic_property_impl<double>> make_stupid_vhk_formated_trim_gn1(
    properties::property_type<double> const& type, std::string&& code, std::vector<std::shared_ptr<command>>&& before,
    std::vector<std::shared_ptr<command>>&& after) {
    return std::make_shared<custom_formated_basic_property_impl<double>>(
        type.name, code, type.checker, std::move(before), std::move(after),
        [](double db) { return fmt::format("{:0.0f}", db); });
}

}  // namespace qor
