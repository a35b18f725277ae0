#pragma once
// "qor_eq": whether the device applies its room correction. The device answers the switch in
// its long form ("QOREN1") or its short form ("QOR1"); both complete the command, and the
// cached value takes the state the device reports, even when it differs from the one set.

#include <memory>
#include <string_view>

#include "device/basic_command.h"
#include "device/target_property.h"
#include "profiles/common/property_names.h"

namespace qor {

class qoren_target_property_boolean : public target_property {
public:
    // The query "QOREN?;"; its answer sets the cached value.
    class check_cur_value : public basic_command {
    public:
        explicit check_cur_value(property_value* cached);
        check_cur_value(property_value* cached, bool value);
        VGR verify_getter(std::string_view reply) override;

        property_value* cached;
    };
    // "QOREN1;" or "QOREN0;", then the same query.
    class set_cur_value : public check_cur_value {
    public:
        set_cur_value(property_value* cached, bool value) : check_cur_value(cached, value) {}
    };

    qoren_target_property_boolean() { set_must_succeed(true); }

    std::unique_ptr<command_generator> check_value() override;
    // Throws std::bad_variant_access for a value that is not a bool, before building anything.
    std::unique_ptr<command_generator> set_value(property_value v) override;
    property_value const& get_value() override { return value; }
    std::string_view get_name() override { return shared_property::qor_eq; }
    bool try_handle(std::string_view) override { return false; }

    property_value value{false};
};

}  // namespace qor
