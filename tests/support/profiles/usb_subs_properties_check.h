/*
 * Checks a model's property list, names and order first, then looks each name up and compares the
 * held value, its type and whether it can be changed.
 */
#pragma once
// The device settings the older USB subwoofers and the HID subwoofers share: four values the
// program holds and never sends, looked up by their names with the NUL.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "device/basic_property_impl.h"
#include "device/target_profile.h"
#include "foundation/version.h"

namespace qor::test {

// For "qor_eq" the length is 6 and the view spans 7 characters, the last being the NUL. The view
// does not own the text, so pass literals.
inline std::string_view with_nul(const char* name) {
    return std::string_view(name, std::char_traits<char>::length(name) + 1);
}

inline void expect_usb_subs_properties(target_profile const& m) {
    const auto names = m.property_names();
    // A mismatch must end the function here, because the rows below index names[0] to names[3].
    ASSERT_EQ(names, (std::vector<std::string_view>{with_nul("qor_eq"), with_nul("qor_val"),
                                                    with_nul("firmware_version"), with_nul("supports_qor_mobile")}));
    struct row {
        std::string_view name;
        std::variant<bool, version_t> value;
        bool changeable;
    };
    const std::vector<row> rows = {{names[0], false, true},
                                   {names[1], true, false},
                                   {names[2], version_t{0, 0, 1}, false},
                                   {names[3], false, false}};
    for (auto const& r : rows) {
        SCOPED_TRACE(std::string(r.name));
        auto p = m.lookup_property(r.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->get_name(), r.name);
        std::visit(
            [&p](auto const& expected) {
                // Null when the property holds another type than the row expects, so a version
                // stored as a bool fails here. The assertion leaves only the lambda; the checks
                // after the visit still run.
                auto const* held = std::get_if<std::decay_t<decltype(expected)>>(&p->get_value());
                ASSERT_NE(held, nullptr);
                EXPECT_EQ(*held, expected);
            },
            r.value);
        EXPECT_EQ(p->check_value(), nullptr) << "nothing is sent";
        auto* held = dynamic_cast<static_property_impl*>(p.get());
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->is_mutable, r.changeable);
    }
    // This literal converts to a view of 6 characters, without the NUL, so a lookup that ignored
    // the length would fail here.
    EXPECT_EQ(m.lookup_property("qor_eq"), nullptr) << "names carry their NUL";
    EXPECT_EQ(m.lookup_property(with_nul("master_volume")), nullptr);
}

}  // namespace qor::test
