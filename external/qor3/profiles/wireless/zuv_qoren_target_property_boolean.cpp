/*
 * Queries or switches the room correction and turns the device's answer into a cached boolean.
 * Both generators carry one command that holds a pointer to the property's own value, and
 * verify_getter writes through it when a reply arrives. The property must therefore outlive the
 * generators it hands out.
 */
#include "profiles/wireless/zuv_qoren_target_property_boolean.h"

#include <variant>

#include "device/basic_command_generator.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;
constexpr const char* check_description = "Check QOREN state";
constexpr const char* qoren_code = "QOREN";

}  // namespace

qoren_target_property_boolean::check_cur_value::check_cur_value(property_value* cached)
    : basic_command(mode::both, check_description, qoren_code), cached(cached) {}

qoren_target_property_boolean::check_cur_value::check_cur_value(property_value* cached, bool value)
    : basic_command(mode::both, check_description, qoren_code, value ? "1" : "0"), cached(cached) {}

// The base check goes first, and the short form is tried only when it is not satisfied. For "QOR1"
// result_text becomes "1", the cache true and the verdict done; a reply in neither form keeps the
// base verdict.
VGR qoren_target_property_boolean::check_cur_value::verify_getter(std::string_view reply) {
    const VGR v = basic_command::verify_getter(reply);
    if (v != VGR::done) {
        if (reply == "QOR0") {
            result_text = "0";
        } else if (reply == "QOR1") {
            result_text = "1";
        } else {
            *cached = false;
            return v;
        }
    }
    *cached = result_text == "1";
    return VGR::done;
}

std::unique_ptr<command_generator> qoren_target_property_boolean::check_value() {
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<check_cur_value>(&value));
    return g;
}

std::unique_ptr<command_generator> qoren_target_property_boolean::set_value(property_value v) {
    const bool on = std::get<bool>(v);
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<set_cur_value>(&value, on));
    return g;
}

}  // namespace qor
