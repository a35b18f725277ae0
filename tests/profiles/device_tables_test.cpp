// The finders' model tables name models by the registry's code: a row whose code finds no
// profile is a device that discovery drops without a word. These tests tie every row of the USB
// and the Bluetooth LE tables to the registry, for every family that is built; a family that
// lands with a row the registry cannot resolve fails here.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "device/target_profile_manager.h"
#include "pals/common/discovery_and_connection/ble_uids.h"
#include "pals/common/usb/usb_devices.h"
#include "profiles/registry/all_families.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"
#include "profiles/subwoofers/ozb_subs.h"

namespace qor {
namespace {

using group_of = std::function<profile_families::group const&(profile_families const&)>;

// The rows of families that are not built yet, with the group each family fills when it lands.
// A row is excused only while its group is empty: once the family is installed, its rows must
// resolve like every other.
std::map<std::string, group_of, std::less<>> rows_of_families_not_built() {
    std::map<std::string, group_of, std::less<>> out;
    const auto add = [&out](std::initializer_list<const char*> codes, group_of group) {
        for (const char* code : codes) out.emplace(code, group);
    };
    add({"HS100", "HS101", "HS101B", "HS102", "HS103", "HS103B", "HS104", "HS105", "HS106", "HS107", "HS108",
         "HS109", "HS110", "HS110B", "HS111", "HS112", "HS113", "HS114", "HSX1", "HSX2", "HSX3", "SO10"},
        [](profile_families const& f) -> auto const& { return f.legacy_usb_subwoofers; });
    // Amplifiers of another brand that no family claims: the multi-zone amplifiers are found over
    // the network, not by these rows. The speaker pair's second product id is a revision the
    // family does not take: its firmware files name the first id alone.
    add({"HPA2", "HPA4", "HPA8", "HTL55B"}, [](profile_families const&) -> auto const& {
        static const profile_families::group unclaimed;
        return unclaimed;
    });
    // Firmware-only units without a model of their own (each vendor's second row), and the
    // boot loader: no family claims them, so discovery does not offer them.
    add({"HFW2", "SFW2", "SBOOT"}, [](profile_families const&) -> auto const& {
        static const profile_families::group unclaimed;
        return unclaimed;
    });
    return out;
}

class device_tables : public ::testing::Test {
protected:
    // Whether a row's code may find no profile: only while its family is not built.
    bool excused(std::string_view code) const {
        const auto it = not_built.find(code);
        return it != not_built.end() && it->second(families).empty();
    }

    profile_families families = profiles::make_profile_families();
    target_profile_manager registry{AppType::all_models, families};
    std::map<std::string, group_of, std::less<>> not_built = rows_of_families_not_built();
};

TEST_F(device_tables, every_usb_row_of_a_built_family_finds_its_profile_under_the_same_ids) {
    int resolved = 0;
    for (auto const& row : usb_devices::usb_device_table()) {
        SCOPED_TRACE(std::string(row.code_name));
        auto const* profile = registry.LookupByModel(row.code_name);
        if (!profile) {
            EXPECT_TRUE(excused(row.code_name)) << "no profile and no family that is still to come";
            continue;
        }
        ++resolved;
        EXPECT_FALSE(excused(row.code_name)) << "the family is built: its row is no longer excused";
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

TEST_F(device_tables, every_bluetooth_row_of_a_built_family_finds_its_profile) {
    auto const& rows = mini_pals::discovery_and_connection::ble_uids::get_uids_to_model();
    ASSERT_EQ(rows.size(), 27u);
    std::set<std::string> codes;
    for (auto const& [uuid, code] : rows) {
        SCOPED_TRACE(code);
        EXPECT_EQ(uuid, mini_pals::discovery_and_connection::ble_uids::service_uuid);
        EXPECT_TRUE(codes.insert(code).second) << "one row per model";
        if (registry.LookupByModel(code) == nullptr) {
            EXPECT_TRUE(excused(code)) << "no profile and no family that is still to come";
        } else {
            EXPECT_FALSE(excused(code)) << "the family is built: its row is no longer excused";
        }
    }
    // The powered subwoofers come first, in the family's own order.
    ASSERT_GE(rows.size(), families.subwoofers.size());
    for (std::size_t i = 0; i < families.subwoofers.size(); ++i) {
        EXPECT_EQ(rows[i].second, families.subwoofers[i]->name()) << "row " << i;
    }
}

TEST_F(device_tables, the_excused_rows_name_rows_that_exist) {
    std::set<std::string, std::less<>> all;
    for (auto const& row : usb_devices::usb_device_table()) all.emplace(row.code_name);
    for (auto const& [uuid, code] : mini_pals::discovery_and_connection::ble_uids::get_uids_to_model()) {
        all.emplace(code);
    }
    for (auto const& [code, group] : not_built) EXPECT_TRUE(all.count(code)) << code;
}

}  // namespace
}  // namespace qor
