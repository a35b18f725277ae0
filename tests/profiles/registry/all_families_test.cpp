#include "device/target_profile_manager.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <thread>

#include "profiles/registry/all_families.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "support/profiles/stand_in_profile.h"
#include "support/gate.h"

namespace qor {
namespace {

using group = profile_families::group;

// Stand-ins of exactly the registry's group sizes; wherever a family has put its real group in
// the one place, that group is used instead, so these tests keep holding as the families land.
profile_families const& families() {
    // Built once, on the first call; later calls return the same set, so pointers taken in one
    // test stay comparable in another.
    static const profile_families f = [] {
        static std::deque<test::stand_in_profile> store;
        // Codes count from 1: make("WL", 8) gives WL_1 to WL_8, in that order.
        auto make = [](const std::string& family, std::size_t n, Brand brand = Brand::VERRIN) {
            group g;
            for (std::size_t i = 1; i <= n; ++i) {
                const std::string code = family + "_" + std::to_string(i);
                store.emplace_back(brand, code, "Friendly " + code);
                g.push_back(&store.back());
            }
            return g;
        };
        profile_families s;
        s.wireless = make("WL", 8, Brand::SELCOURT);
        // The two stereo models are single pointers rather than groups, so the only element of a
        // one-model group is taken.
        s.stereo_integrated_amplifier = make("SAI", 1).front();
        s.stereo_preamplifier = make("SAP", 1).front();
        s.earlier_receivers = make("ER", 7);
        s.earlier_soundbars = make("SB", 4);
        s.current_receivers_main = make("CR", 7);
        s.current_receivers_other = make("CRX", 2);
        s.multizone_amplifiers = make("MZ", 4);
        s.firmware_only = make("FO", 2);
        s.electrostatic = make("ES", 8, Brand::HOLMUND);
        s.legacy_usb_subwoofers = make("LUS", 22, Brand::HOLMUND);
        s.hid_subwoofers = make("HID", 2, Brand::SELCOURT);
        s.speaker_pair = make("SP", 1, Brand::SELCOURT);
        // Each subwoofer gets its own prefix, so the codes run from SW1_1 to SW26_1. Brands are
        // mixed so that both subwoofer editions have models: i = 0, 3, ... 24 gives 9 of SELCOURT
        // and leaves 17 of HOLMUND.
        for (std::size_t i = 0; i < 26; ++i) {
            const Brand b = i % 3 == 0 ? Brand::SELCOURT : Brand::HOLMUND;
            s.subwoofers.push_back(make("SW" + std::to_string(i + 1), 1, b).front());
        }

        const profile_families real = profiles::make_profile_families();
        auto take = [](group& stand_in, const group& g) {
            if (!g.empty()) {
                stand_in = g;
            }
        };
        take(s.wireless, real.wireless);
        if (real.stereo_integrated_amplifier != nullptr && real.stereo_preamplifier != nullptr) {
            s.stereo_integrated_amplifier = real.stereo_integrated_amplifier;
            s.stereo_preamplifier = real.stereo_preamplifier;
        }
        take(s.earlier_receivers, real.earlier_receivers);
        take(s.earlier_soundbars, real.earlier_soundbars);
        take(s.current_receivers_main, real.current_receivers_main);
        take(s.current_receivers_other, real.current_receivers_other);
        take(s.multizone_amplifiers, real.multizone_amplifiers);
        take(s.firmware_only, real.firmware_only);
        take(s.electrostatic, real.electrostatic);
        take(s.legacy_usb_subwoofers, real.legacy_usb_subwoofers);
        take(s.hid_subwoofers, real.hid_subwoofers);
        take(s.speaker_pair, real.speaker_pair);
        take(s.subwoofers, real.subwoofers);
        return s;
    }();
    return f;
}

class registry_test : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. Managers built from an AppType alone, and the
    // static lookups, depend on it.
    static void SetUpTestSuite() { target_profile_manager::install_families(families()); }
};

void append(group& out, const group& g) { out.insert(out.end(), g.begin(), g.end()); }

TEST_F(registry_test, group_sizes_are_the_registrys) {
    const auto& f = families();
    EXPECT_EQ(f.wireless.size(), 8u);
    EXPECT_EQ(f.earlier_receivers.size(), 7u);
    EXPECT_EQ(f.earlier_soundbars.size(), 4u);
    EXPECT_EQ(f.current_receivers_main.size(), 7u);
    EXPECT_EQ(f.current_receivers_other.size(), 2u);
    EXPECT_EQ(f.multizone_amplifiers.size(), 4u);
    EXPECT_EQ(f.firmware_only.size(), 2u);
    EXPECT_EQ(f.electrostatic.size(), 8u);
    EXPECT_EQ(f.legacy_usb_subwoofers.size(), 22u);
    EXPECT_EQ(f.hid_subwoofers.size(), 2u);
    EXPECT_EQ(f.speaker_pair.size(), 1u);
    EXPECT_EQ(f.subwoofers.size(), 26u);
}

TEST_F(registry_test, the_built_families_stand_in_their_own_groups) {
    // This second call must return pointers to the same profiles as the call inside families(),
    // since the groups are compared by address.
    const profile_families real = profiles::make_profile_families();
    const auto& f = families();
    ASSERT_FALSE(real.current_receivers_main.empty());
    ASSERT_FALSE(real.current_receivers_other.empty());
    EXPECT_EQ(f.current_receivers_main, real.current_receivers_main);
    EXPECT_EQ(f.current_receivers_other, real.current_receivers_other);
    EXPECT_EQ(f.subwoofers, real.subwoofers);
    ASSERT_FALSE(real.wireless.empty());
    EXPECT_EQ(f.wireless, real.wireless);
    ASSERT_FALSE(real.earlier_receivers.empty());
    ASSERT_FALSE(real.earlier_soundbars.empty());
    EXPECT_EQ(f.earlier_receivers, real.earlier_receivers);
    EXPECT_EQ(f.earlier_soundbars, real.earlier_soundbars);
}

TEST_F(registry_test, editions_register_their_models_in_order) {
    const auto& f = families();
    group receivers;
    const auto& er = f.earlier_receivers;
    // This edition does not keep the family's own order: earlier receivers 3 to 6 come before 0 to
    // 2, and the integrated amplifier precedes the preamplifier. With both current groups the
    // count is 7 + 2 + 7 + 2 = 18.
    receivers = {er[3], er[4], er[5], er[6], er[0], er[1], er[2], f.stereo_integrated_amplifier,
                 f.stereo_preamplifier};
    append(receivers, f.current_receivers_main);
    append(receivers, f.current_receivers_other);

    // Here the preamplifier comes first and the earlier receivers keep their family order. The
    // running total is 8 + 2 + 7 + 7 + 6 + 4 + 8 + 22 + 2 + 1 + 2 + 26 = 95.
    group all = f.wireless;
    all.push_back(f.stereo_preamplifier);
    all.push_back(f.stereo_integrated_amplifier);
    append(all, f.earlier_receivers);
    append(all, f.current_receivers_main);
    const auto& mz = f.multizone_amplifiers;
    const auto& fo = f.firmware_only;
    // The firmware-only models are interleaved, one after each pair of multizone amplifiers.
    append(all, {mz[0], mz[1], fo[0], mz[2], mz[3], fo[1]});
    append(all, f.earlier_soundbars);
    append(all, f.electrostatic);
    append(all, f.legacy_usb_subwoofers);
    append(all, f.hid_subwoofers);
    append(all, f.speaker_pair);
    append(all, f.current_receivers_other);
    append(all, f.subwoofers);

    group holmund;
    group selcourt;
    // Splitting by brand keeps the family's relative order, which the list comparison below relies
    // on.
    for (auto const* p : f.subwoofers) {
        (p->brand() == Brand::HOLMUND ? holmund : selcourt).push_back(p);
    }

    struct row {
        AppType app;
        std::size_t size;
        const group& expected;
    };
    const std::vector<row> rows = {
        {AppType::receivers_and_amplifiers, 18, receivers},
        {AppType::all_models, 95, all},
        {static_cast<AppType>(7), 95, all},
        {AppType::holmund_subwoofers, holmund.size(), holmund},
        {AppType::selcourt_subwoofers, selcourt.size(), selcourt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.app));
        // One manager reads the installed families and the other is handed them directly; both
        // must give the same list.
        const target_profile_manager from_installed(r.app);
        const target_profile_manager m(r.app, f);
        EXPECT_EQ(m.get_all_supported_target_devices().size(), r.size);
        EXPECT_EQ(m.get_all_supported_target_devices(), r.expected);
        EXPECT_EQ(from_installed.get_all_supported_target_devices(), r.expected);
        EXPECT_EQ(m.by_model.size(), r.size);  // code names are unique
        EXPECT_LE(m.by_model.load_factor(), 1.0f);
        for (auto const* p : r.expected) {
            EXPECT_EQ(m.LookupByModel(p->name()), p) << p->name();
        }
    }
    // The two subwoofer editions split the family between them.
    EXPECT_EQ(holmund.size() + selcourt.size(), 26u);
    // The sum alone would also hold for a split of 26 and 0.
    EXPECT_FALSE(holmund.empty());
    EXPECT_FALSE(selcourt.empty());
    // A set of pointers drops repeats, so 95 entries prove that no profile is listed twice.
    std::set<target_profile const*> unique(all.begin(), all.end());
    EXPECT_EQ(unique.size(), 95u);
}

TEST_F(registry_test, lookups_are_exact_and_edition_bound) {
    const auto& f = families();
    const target_profile_manager holmund(AppType::holmund_subwoofers);
    target_profile const* const receiver = f.current_receivers_main.front();
    // A manager finds only the models of its own edition, while LookupAnyByModel searches all of
    // them.
    EXPECT_EQ(holmund.LookupByModel(receiver->name()), nullptr);
    EXPECT_EQ(target_profile_manager::LookupAnyByModel(receiver->name()), receiver);

    const std::string code(receiver->name());
    // Swaps the case of each letter, so KX900202 would become kx900202. A code without letters
    // would come out unchanged and be found, hence the ASSERT_NE.
    std::string other_case = code;
    for (auto& c : other_case) {
        c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c) : std::tolower(c));
    }
    ASSERT_NE(other_case, code);
    const target_profile_manager all(AppType::all_models);
    // Near misses: a lookup that ignored case or trimmed spaces would return a model for one of
    // these.
    for (const std::string& name : {std::string(), other_case, code + " ", code.substr(0, code.size() - 1),
                                    std::string("no such model")}) {
        EXPECT_EQ(all.LookupByModel(name), nullptr) << name;
        EXPECT_EQ(target_profile_manager::LookupAnyByModel(name), nullptr) << name;
    }
    for (auto const* sub : f.subwoofers) {
        if (sub->brand() == Brand::HOLMUND) {
            EXPECT_EQ(holmund.LookupByModel(sub->name()), sub);
        }
    }
}

TEST_F(registry_test, the_stereo_amplifiers_are_the_real_models_found_by_their_codes) {
    const auto& f = families();
    EXPECT_EQ(f.stereo_integrated_amplifier, &stereo_amp_and_preamp::stereo_integrated_amp());
    EXPECT_EQ(f.stereo_preamplifier, &stereo_amp_and_preamp::stereo_preamp());
    EXPECT_EQ(target_profile_manager::LookupAnyByModel("KX900202"), f.stereo_integrated_amplifier);
    EXPECT_EQ(target_profile_manager::LookupAnyByModel("KX900201"), f.stereo_preamplifier);
}

TEST_F(registry_test, concurrent_first_lookups_build_the_registry_once) {
    for (int round = 0; round < 3; ++round) {
        target_profile_manager::install_families(families());  // drops the registry of all models
        // The last model of the full list, fetched before the threads start so that they share
        // only the manager's own state.
        target_profile const* const wanted = families().subwoofers.back();
        constexpr int threads = 8;
        test::gate start;
        // Both vectors are sized up front and each thread writes only its own index, so they need
        // no lock.
        std::vector<std::shared_ptr<target_profile_manager const>> seen(threads);
        std::vector<target_profile const*> found(threads);
        std::vector<std::thread> pool;
        for (int i = 0; i < threads; ++i) {
            // The index is captured by value because the loop goes on changing it while the
            // threads run.
            pool.emplace_back([&, i] {
                start.wait();
                found[i] = target_profile_manager::LookupAnyByModel(wanted->name());
                seen[i] = target_profile_manager::all_models();
            });
        }
        // The threads are held at the gate until all are created, so that their first lookups
        // overlap.
        start.open();
        // Joining must come before the results are read and before the next round installs the
        // families again.
        for (auto& t : pool) {
            t.join();
        }
        for (int i = 0; i < threads; ++i) {
            EXPECT_EQ(found[i], wanted);
            // A second build would show as a different pointer here, as the vector keeps every
            // returned manager alive.
            EXPECT_EQ(seen[i], seen[0]);
        }
        EXPECT_EQ(seen[0]->get_all_supported_target_devices().size(), 95u);
    }
}

}  // namespace
}  // namespace qor
