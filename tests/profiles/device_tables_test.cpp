// The finders' model tables name models by the registry's code: a row whose code finds no
// profile is a device that discovery drops without a word. These tests tie every row of the USB
// and the Bluetooth LE tables to the registry: a row the registry cannot resolve fails here
// unless it is one of the few rows that no family claims.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "device/target_profile_manager.h"
#include "pals/common/discovery_and_connection/ble_uids.h"
#include "pals/common/usb/usb_devices.h"
#include "profiles/registry/all_families.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"
#include "profiles/subwoofers/ozb_subs.h"

namespace qor {
namespace {

// The rows that no family claims, so that discovery does not offer them. Every other row must
// find its profile.
std::set<std::string, std::less<>> unclaimed_rows() {
    return {
        // Amplifiers of another brand: the multi-zone amplifiers are found over the network, not
        // by these rows. The speaker pair's second product id is a revision the family does not
        // take: its firmware files name the first id alone.
        "HPA2", "HPA4", "HPA8", "HTL55B",
        // Firmware-only units without a model of their own (each vendor's second row), and the
        // boot loader.
        "HFW2", "SFW2", "SBOOT"};
}

class device_tables : public ::testing::Test {
protected:
    // Whether a row's code may find no profile: only when no family claims it.
    bool excused(std::string_view code) const { return unclaimed.count(code) != 0; }

    profile_families families = profiles::make_profile_families();
    target_profile_manager registry{AppType::all_models, families};
    std::set<std::string, std::less<>> unclaimed = unclaimed_rows();
};

TEST_F(device_tables, every_claimed_usb_row_finds_its_profile_under_the_same_ids) {
    int resolved = 0;
    for (auto const& row : usb_devices::usb_device_table()) {
        SCOPED_TRACE(std::string(row.code_name));
        auto const* profile = registry.LookupByModel(row.code_name);
        if (!profile) {
            EXPECT_TRUE(excused(row.code_name)) << "no profile, and not a row that no family claims";
            continue;
        }
        ++resolved;
        EXPECT_FALSE(excused(row.code_name)) << "a row with its profile is listed as claimed by no family";
        if (auto const* sub = dynamic_cast<ozb_subs const*>(profile)) {
            EXPECT_EQ(sub->get_product_id(), (std::uint32_t{row.vendor_id} << 16) + row.product_id)
                << "the firmware files name the product by the ids the finder sees";
            EXPECT_EQ(row.secondary_id, -1);
        }
        if (dynamic_cast<usb_subs const*>(profile) != nullptr) {
            EXPECT_NE(row.secondary_id, -1) << "told apart by release number, wrapped in the legacy decorator";
            EXPECT_EQ(profile->friendly_name(), row.friendly_name);
        }
    }
    EXPECT_EQ(resolved, static_cast<int>(families.subwoofers.size() + families.legacy_usb_subwoofers.size() +
                                         families.wireless.size() + families.electrostatic.size() +
                                         families.firmware_only.size() + families.speaker_pair.size()));
}

TEST_F(device_tables, every_claimed_bluetooth_row_finds_its_profile) {
    auto const& rows = mini_pals::discovery_and_connection::ble_uids::get_uids_to_model();
    ASSERT_EQ(rows.size(), 27u);
    std::set<std::string> codes;
    for (auto const& [uuid, code] : rows) {
        SCOPED_TRACE(code);
        EXPECT_EQ(uuid, mini_pals::discovery_and_connection::ble_uids::service_uuid);
        EXPECT_TRUE(codes.insert(code).second) << "one row per model";
        if (registry.LookupByModel(code) == nullptr) {
            EXPECT_TRUE(excused(code)) << "no profile, and not a row that no family claims";
        } else {
            EXPECT_FALSE(excused(code)) << "a row with its profile is listed as claimed by no family";
        }
    }
    // The powered subwoofers come first, in the family's own order.
    ASSERT_GE(rows.size(), families.subwoofers.size());
    for (std::size_t i = 0; i < families.subwoofers.size(); ++i) {
        EXPECT_EQ(rows[i].second, families.subwoofers[i]->name()) << "row " << i;
    }
}

TEST_F(device_tables, the_unclaimed_rows_name_rows_that_exist) {
    std::set<std::string, std::less<>> all;
    for (auto const& row : usb_devices::usb_device_table()) all.emplace(row.code_name);
    for (auto const& [uuid, code] : mini_pals::discovery_and_connection::ble_uids::get_uids_to_model()) {
        all.emplace(code);
    }
    for (auto const& code : unclaimed) EXPECT_TRUE(all.count(code)) << code;
}

}  // namespace
}  // namespace qor
