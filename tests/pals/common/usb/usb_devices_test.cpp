/*
 * Guards the table of known USB devices and the lookup that the finder builds on. One test walks
 * all rows and checks counts, id ranges and uniqueness, so adding or removing a row means updating
 * its numbers. The lookup tests then search by vendor, product, release and the device's own name,
 * where a row with secondary_id -1 accepts any release. A last test keeps the table apart from the
 * ids of measurement microphones.
 */
#include "pals/common/usb/usb_devices.h"

#include "pals/common/audio/mic_info_from_vid_pid.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <tuple>

namespace qor::usb_devices {
namespace {

TEST(UsbDeviceTable, HasTheShapeTheFinderReliesOn) {
    const auto rows = usb_device_table();
    ASSERT_EQ(rows.size(), 74u);
    int primary = 0, sister = 0, release_rows = 0, shared_product = 0;
    std::set<std::tuple<int, int, int>> keys;
    std::set<std::string_view> codes;
    for (auto const& row : rows) {
        primary += row.vendor_id == primary_vendor_id;
        sister += row.vendor_id == sister_vendor_id;
        // -1 marks a row that matches any release; the other rows need the exact release number.
        if (row.secondary_id != -1) {
            ++release_rows;
            shared_product += row.vendor_id == primary_vendor_id && row.product_id == 0x1002;
            EXPECT_GE(row.secondary_id, 0x0100);
            EXPECT_LE(row.secondary_id, 0x0120);
        } else if (row.vendor_id == primary_vendor_id) {
            // These rows stay clear of 0x1002, the product id that the older models share. An
            // any-release row with that id could match releases that no row names.
            EXPECT_GE(row.product_id, 0x100A) << row.code_name;
            EXPECT_LE(row.product_id, 0x1028) << row.code_name;
        }
        // insert returns false in second for a key already present, so a duplicate row fails here
        // under its code name. The release is part of the key because many rows differ in nothing
        // else.
        EXPECT_TRUE(keys.insert({row.vendor_id, row.product_id, row.secondary_id}).second) << row.code_name;
        EXPECT_TRUE(codes.insert(row.code_name).second) << row.code_name;
        EXPECT_FALSE(row.friendly_name.empty());
    }
    EXPECT_EQ(primary, 47);
    EXPECT_EQ(sister, 27);
    EXPECT_EQ(release_rows, 22);
    // The remaining release row is the sister vendor's 0x0003, which the lookup cases below use.
    EXPECT_EQ(shared_product, 21);
}

// The text in what also becomes the name of the generated test.
struct lookup_case {
    const char* what;
    unsigned short vendor, product, release;
    std::string name;
    bool found;
    bool uses_secondary_id;
};

class UsbDeviceLookup : public ::testing::TestWithParam<lookup_case> {};

TEST_P(UsbDeviceLookup, FindsTheFirstMatchingRow) {
    const auto& c = GetParam();
    auto info = get_usb_device_info_from(c.vendor, c.product, c.release, std::string(c.name));
    ASSERT_EQ(info.has_value(), c.found) << c.what;
    if (!info) return;
    EXPECT_EQ(info->uses_secondary_id, c.uses_secondary_id) << c.what;
    EXPECT_EQ(info->vendor_id, c.vendor);
    EXPECT_EQ(info->product_id, c.product);
    // With an any-release row this means 0x0999 comes back as 0x0999 and not as -1. Whether the
    // release decided the match is told by uses_secondary_id alone.
    EXPECT_EQ(info->secondary_id, c.release) << "the device's own release number, not the row's";
    EXPECT_EQ(info->address, 0);
    EXPECT_TRUE(info->serial_number.empty());
    EXPECT_TRUE(info->pending);
}

// 0x0113 lies inside the range of releases in the table but has no row, so the match must be exact
// and not by range. Product 0x1002 also has no any-release row to fall back on.
INSTANTIATE_TEST_SUITE_P(
    Cases, UsbDeviceLookup,
    ::testing::Values(
        lookup_case{"older subwoofer by release", 0x1B35, 0x1002, 0x0100, "", true, true},
        lookup_case{"older subwoofer, last release", 0x1B35, 0x1002, 0x0120, "", true, true},
        lookup_case{"shared product id, release no row names", 0x1B35, 0x1002, 0x0113, "", false, false},
        lookup_case{"shared product id, release 0", 0x1B35, 0x1002, 0x0000, "", false, false},
        lookup_case{"any-release row, release ignored", 0x1B35, 0x100A, 0x0999, "", true, false},
        lookup_case{"any-release row, release FFFF", 0x24F3, 0x0204, 0xFFFF, "", true, false},
        lookup_case{"sister older subwoofer", 0x24F3, 0x0003, 0x0100, "", true, true},
        lookup_case{"sister older subwoofer, other release", 0x24F3, 0x0003, 0x0101, "", false, false},
        lookup_case{"unknown vendor", 0x046D, 0x100A, 0x0100, "", false, false},
        lookup_case{"unknown product", 0x1B35, 0x1001, 0x0100, "", false, false}),
    [](auto const& info) {
        // GoogleTest accepts only letters, digits and underscores here, and names must be unique.
        // Two texts that differ just in punctuation would end up with the same name.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(UsbDeviceLookup, FriendlyNameIsTheDevicesOwnUnlessItOnlyRepeatsTheCode) {
    // The index depends on the order of the table. The assertion below catches a change that puts
    // a release row at this place.
    auto const& row = usb_device_table()[21];  // an any-release row
    ASSERT_EQ(row.secondary_id, -1);

    auto own = get_usb_device_info_from(row.vendor_id, row.product_id, 1, "Living room sub");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->friendly_name, "Living room sub");
    EXPECT_EQ(own->code_name, row.code_name);

    // A device that gives its code as its name tells the user nothing new, so the friendly name of
    // the row is used, as it is for an empty name.
    auto same = get_usb_device_info_from(row.vendor_id, row.product_id, 1, std::string(row.code_name));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->friendly_name, row.friendly_name);

    auto none = get_usb_device_info_from(row.vendor_id, row.product_id, 1, "");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->friendly_name, row.friendly_name);
}

// The finder would otherwise offer the user's measurement microphone as a device to connect to.
TEST(UsbDeviceTable, NoRowCarriesTheIdsOfAMeasurementMicrophone) {
    for (auto const& row : usb_device_table()) {
        EXPECT_FALSE(mini_pals::acap::mic_info_from_vid_pid(row.friendly_name, row.vendor_id, row.product_id))
            << row.code_name << std::hex << " " << row.vendor_id << ":" << row.product_id;
    }
}

}  // namespace
}  // namespace qor::usb_devices
