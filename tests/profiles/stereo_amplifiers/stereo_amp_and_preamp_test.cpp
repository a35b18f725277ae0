// The stereo amplifier family: models and registry, capabilities and distance units, key
// tables, and the firmware manager with its host-firmware minimum run through the engine.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/firmware_test_files.h"
#include "device/base_firmware_manager.h"
#include "device/connection_helper.h"
#include "device/target_profile_manager.h"
#include "profiles/registry/all_families.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/scripted_connection.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

namespace lyd = lyd_amp_and_preamp;

// Namespace-scope initialisation runs this before main starts any test, so the capture is in place
// by then. The fixture below asserts the stored result before it relies on captured records.
const bool capture = test::install_log_capture();

// Both helpers return references to shared model objects, so tests may compare addresses as well
// as contents.
stereo_amp_and_preamp const& preamp() { return stereo_amp_and_preamp::stereo_preamp(); }
stereo_amp_and_preamp const& integrated() { return stereo_amp_and_preamp::stereo_integrated_amp(); }

TEST(stereo_amp_models, both_models_are_registered_by_code_with_their_firmware_products) {
    // The families have to be installed before the lookups by code below, which go through the
    // registry.
    profiles::install_all_families();
    struct row {
        stereo_amp_and_preamp const* model;
        const char* code;
        const char* friendly;
        std::uint32_t product;
    };
    // The product numbers 9 and 10 tell the two models' firmware apart. Variant, block size and
    // version are the same for both.
    for (auto const& r : {row{&preamp(), "KX900201", "Stereo Preamplifier", 9},
                          row{&integrated(), "KX900202", "Stereo Integrated Amplifier", 10}}) {
        // This compares pointers: the registry must hand back the very object that the accessor
        // returns, not an equal copy.
        EXPECT_EQ(target_profile_manager::LookupAnyByModel(r.code), r.model) << r.code;
        EXPECT_EQ(r.model->name(), r.code);
        EXPECT_EQ(r.model->friendly_name(), r.friendly);
        EXPECT_EQ(r.model->brand(), Brand::VERRIN);
        EXPECT_EQ(r.model->brand_name(), "Verrin");
        EXPECT_EQ(r.model->lookup_pairing_manager(), nullptr);
        // A reference cast throws std::bad_cast if the manager is of another type, which fails the
        // test instead of yielding a null pointer.
        auto const& fw = dynamic_cast<base_firmware_manager const&>(*r.model->lookup_firmware_manager());
        EXPECT_EQ(fw.product_id, r.product);
        EXPECT_EQ(fw.variant_id, 2u);
        EXPECT_EQ(fw.block_size, 128u);
        // The file name is derived from the model code, for example "KX900201 v1.8.30.upd". The
        // version in it is the one the update and minimum checks further down compare against.
        EXPECT_EQ(fw.file_name, std::string(r.code) + " v1.8.30.upd");
    }
    // Vector equality checks the order too: the preamplifier comes first.
    EXPECT_EQ(stereo_amp_and_preamp::models(),
              (std::vector<target_profile const*>{&preamp(), &integrated()}));
    EXPECT_EQ(preamp().capabilities(), integrated().capabilities());
}

TEST(stereo_amp_models, capabilities_are_the_familys) {
    auto const& c = preamp().capabilities();
    EXPECT_EQ(c.chirp.length, 65536u);
    EXPECT_EQ(c.chirp.sample_rate, 48000u);
    // The sweep limits are whole multiples of 48000 / 65536, about 0.7324 Hz. Step 17 gives about
    // 12.45 Hz and step 31569 about 23121.8 Hz, which stays below half the sample rate.
    EXPECT_DOUBLE_EQ(c.chirp.f_start, 17.0 * 48000 / 65536);
    EXPECT_DOUBLE_EQ(c.chirp.f_stop, 31569.0 * 48000 / 65536);
    EXPECT_EQ(c.level_mode, 1);
    // Two steps per dB means levels move in halves of a dB.
    EXPECT_EQ(c.level_steps_per_db, 2.0);
    EXPECT_TRUE(c.reference_speakers.empty());
    EXPECT_EQ(c.max_eq_frequency, 20000.0);
    EXPECT_EQ(c.biquads_per_channel, 15);
    EXPECT_TRUE(c.supports_correction);
    EXPECT_TRUE(c.supports_phase_filter);
    EXPECT_FALSE(c.shows_phase_filter);
    EXPECT_TRUE(c.measure_delays);
    EXPECT_EQ(c.max_profile_name_length, 9);
    // With a single rate, the equalizations given to an upload are keyed by f192000.
    EXPECT_EQ(c.sampling_frequencies, (std::vector<sampling_frequency const*>{&basic_sampling_frequency::f192000}));
    EXPECT_EQ(c.profiles.size(), 4u);
    EXPECT_EQ(c.speakers.size(), 7u);
    EXPECT_EQ(c.combinations, (std::vector<speaker_combination const*>{
                                  basic_speaker_combination::fronts(), basic_speaker_combination::subwoofers(),
                                  basic_speaker_combination::subwoofer1(), basic_speaker_combination::subwoofer2()}));
    // The device units are added first.
    EXPECT_EQ(c.distance_table.ids, (std::vector<std::int32_t>{2, 3, 0, 1}));
}

// Units 1 and 0 count centimetres and inches; units 3 and 2 count steps of 5 cm and 2 inches. At
// 10 ms sound covers 345 cm, which is 135.8 inches and rounds to 136; the coarser units give 345 /
// 5 = 69 and 67.9, rounded to 68.
TEST(stereo_amp_models, delays_become_distances_in_each_unit) {
    auto const& t = preamp().capabilities().distance_table;
    struct row {
        std::int32_t unit;
        double ms;
        double distance;
    };
    // The last rows test the limits. 30 ms would be 1035 cm but stops at 900, which is 180 steps
    // of 5 cm, or 354 inches and so 177 steps of 2 inches. A negative delay gives 0.
    for (auto const& r : {row{1, 10, 345}, row{0, 10, 136}, row{3, 10, 69}, row{2, 10, 68}, row{1, 30, 900},
                          row{3, 30, 180}, row{1, -1, 0}, row{2, 30, 177}}) {
        EXPECT_EQ(t.delay_to_distance(r.unit, r.ms).distance, r.distance) << r.unit << " " << r.ms;
    }
    // Centimetres are shown as metres with two decimals, and inches as feet and inches: 130 is 10
    // * 12 + 10. The device unit 2 is shown as its bare number.
    EXPECT_EQ(t.format(1, 345), "3.45 m");
    EXPECT_EQ(t.format(1, 5), "0.05 m");
    EXPECT_EQ(t.format(0, 130), "10' 10\"");
    EXPECT_EQ(t.format(2, 177), "177");
}

TEST(stereo_amp_models, key_tables_refuse_a_speaker_they_do_not_hold) {
    EXPECT_EQ(lyd::channel_index(basic_speaker::subwoofer2()), 3);
    // The mask has one bit per output: 12 is 4 + 8, bits 2 and 3, so the single `subwoofer` sweeps
    // both subwoofer outputs.
    EXPECT_EQ(lyd::sweep_mask(basic_speaker::subwoofer()), 12);
    EXPECT_EQ(lyd::group_index(basic_speaker_combination::subwoofer2()), 2);
    EXPECT_EQ(lyd::profile_index(&basic_speaker_profile::profile4), 3);
    // The height speakers and their group are absent from this family's tables. A lookup must
    // throw for them, since a default index would address some other channel.
    for (auto const& call : std::vector<std::function<void()>>{
             [] { lyd::channel_index(basic_speaker::height_1_left()); },
             [] { lyd::sweep_mask(basic_speaker::height_1_left()); },
             [] { lyd::group_index(basic_speaker_combination::heights_1()); }}) {
        try {
            call();
            ADD_FAILURE() << "no throw";
        } catch (std::invalid_argument const& e) {
            EXPECT_STREQ(e.what(), "invalid T specified");
        }
    }
}

TEST(stereo_amp_models, power_on_calibration_and_the_reserved_slot_build_nothing) {
    EXPECT_EQ(integrated().power_on_commands(), nullptr);
    EXPECT_EQ(integrated().calibrate(), nullptr);
    EXPECT_EQ(integrated().reserved_commands(), nullptr);
    const auto names = integrated().property_names();
    ASSERT_EQ(names.size(), 4u);
    // The names are compared with their terminating zero included: "qor_eq" has 6 characters and
    // the view has length 7, "supports_qor_mobile" has 19 and the view 20. A view made from the
    // plain literal would be one shorter and not equal.
    EXPECT_EQ(names[0], std::string_view("qor_eq", 7));
    EXPECT_EQ(names[3], std::string_view("supports_qor_mobile", 20));
}

TEST(stereo_amp_firmware, versions_below_the_carried_one_need_an_update) {
    auto const& fw = *preamp().lookup_firmware_manager();
    const auto old = fw.check_if_needs_update(property_value(version_t{1, 8, 29}));
    EXPECT_TRUE(old.needed);
    EXPECT_EQ(old.device_version, "1.8.29");
    EXPECT_EQ(old.required_version, "1.8.30");
    EXPECT_FALSE(fw.check_if_needs_update(property_value(version_t{1, 8, 30})).needed);
    // Version parts compare as numbers. As text "1.10.0" would sort before "1.8.30" and wrongly
    // ask for an update.
    EXPECT_FALSE(fw.check_if_needs_update(property_value(version_t{1, 10, 0})).needed);
    auto const& base = dynamic_cast<base_firmware_manager const&>(fw);
    // Resuming is refused both for a version far above the carried one and for the carried version
    // itself.
    EXPECT_FALSE(base.resume_allowed(property_value(version_t{999, 999, 998})));
    EXPECT_FALSE(base.resume_allowed(property_value(version_t{1, 8, 30})));
}

TEST(stereo_amp_firmware, the_setup_powers_on_and_takes_control_anew_each_time) {
    auto const& fw = *integrated().lookup_firmware_manager();
    auto [first, second, context] = fw.get_update_setup();
    // The first results are still held while the second set is made, so the address comparisons
    // below cannot be fooled by reused memory.
    auto [again, release, other_context] = fw.get_update_setup();
    ASSERT_NE(first, nullptr);
    // An update that does not complete gives the control back and leaves the power on.
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(second->hasMore());
    EXPECT_EQ(second->pop()->setter().text, "CTRL0;");
    EXPECT_FALSE(second->hasMore());
    EXPECT_NE(second.get(), release.get());
    EXPECT_NE(first.get(), again.get());
    EXPECT_NE(context.get(), other_context.get());
    std::vector<std::string> descriptions;
    // Popping consumes a generator, which is why every setup needs its own: a shared one would
    // already be empty at the next update. The order matters as well, with power coming before
    // control.
    while (first->hasMore()) {
        descriptions.emplace_back(first->pop()->description());
    }
    EXPECT_EQ(descriptions, (std::vector<std::string>{"Powering on...", "Acquiring exclusive control..."}));
}

TEST(stereo_amp_firmware, the_preamplifier_refuses_the_integrated_amplifiers_file) {
    test::temp_folder tmp;
    // The header's last argument, 10, is the integrated amplifier's product number, while the
    // preamplifier expects 9. The stream is a temporary, so the file is flushed and closed at the
    // end of this statement, before the manager opens it.
    std::ofstream(tmp / "fw.upd", std::ios::binary) << test::firmware_header(2, 1, 10) + test::sub_payload(20, 1);
    auto const& fw = *preamp().lookup_firmware_manager();
    std::unique_ptr<firmware_update_context> ctx;
    std::uint32_t build = 0;
    try {
        fw.get_firmware_update_commands_from_file((tmp / "fw.upd").string(), property_value(version_t{1, 8, 29}), build,
                                                  ctx);
        ADD_FAILURE() << "no throw";
    } catch (std::invalid_argument const& e) {
        EXPECT_STREQ(e.what(),
                     "Invalid firmware update file (the firmware update file is meant for a different product)");
    }
}

// Runs version commands through a real engine against a scripted connection and a fake clock, then
// reads the outcome from the captured log.
class stereo_amp_host_check : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(capture);
        test::clear_captured_log();
    }

    // Counts the captured records that contain `text` anywhere, so a short tag such as "[LYD]"
    // counts the family's records whatever their wording.
    static int records(std::string const& text) {
        const auto log = test::captured_log();
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&](std::string const& r) { return r.find(text) != std::string::npos; }));
    }

    // The declaration order matters: the connection is built from the clock and the engine from
    // both, and members are initialised in this order.
    std::shared_ptr<test::fake_clock> clock = std::make_shared<test::fake_clock>();
    std::shared_ptr<test::scripted_connection> conn = std::make_shared<test::scripted_connection>(clock);
    connection_helper engine{conn, clock};
};

TEST_F(stereo_amp_host_check, the_device_must_carry_at_least_the_minimum) {
    auto const& fw = *integrated().lookup_firmware_manager();
    ASSERT_TRUE(fw.has_minimum_version_check());
    struct row {
        const char* reply;
        bool runs;
        bool fulfilled;
        const char* record;
    };
    // These strings have to outlive the loop, because the rows keep bare pointers into them.
    const std::string too_old = "[LYD] version check failed. version: 1.8.29 detected: 1.8.29, minimum: 1.8.30";
    const auto invalid = [](std::string v) {
        return "[LYD] version check failed. invalid version version: " + v + ", minimum: 1.8.30";
    };
    const std::string invalid_18 = invalid("1.8"), invalid_b = invalid("1.8.30b");
    // What the device sent goes into the record escaped: a carriage return or a terminal
    // control sequence cannot rewrite the line it stands on.
    const std::string invalid_control = invalid("1.8.30\\r\\x1B[2K");
    // `runs` and `fulfilled` differ for 1.8.29: the reply is well formed, so the command succeeds,
    // but the minimum is missed. A malformed version fails the command itself.
    for (auto const& r : {row{"1.8.30", true, true, nullptr}, row{"1.9.0", true, true, nullptr},
                          row{"2.0.0", true, true, nullptr}, row{"1.8.29", true, false, too_old.c_str()},
                          row{"1.8", false, false, invalid_18.c_str()},
                          row{"1.8.30b", false, false, invalid_b.c_str()},
                          row{"1.8.30\r\x1B[2K", false, false, invalid_control.c_str()}}) {
        // SetUp runs once for the whole test, so the log and the sent texts are cleared again for
        // each row.
        test::clear_captured_log();
        conn->sent.clear();
        const std::string reply = std::string("IDS") + r.reply + ";";
        conn->on_send = [reply](std::string_view) { return std::vector<std::string>{reply}; };
        // Starting from true shows that building the commands resets the flag to false. The flag
        // is then set through the reference while the engine runs, so it must outlive the
        // generator.
        bool fulfilled = true;
        auto g = fw.get_minimum_version_commands(fulfilled);
        EXPECT_FALSE(fulfilled);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->approxCount(), 1u);
        EXPECT_EQ(engine.execute_internal(g.get()), r.runs) << r.reply;
        EXPECT_EQ(fulfilled, r.fulfilled) << r.reply;
        EXPECT_EQ(conn->sent.front(), "IDS?;");
        // The first count proves there is a single record, or none on success. The second proves
        // that this record has the expected text.
        EXPECT_EQ(records("[LYD]"), r.record ? 1 : 0) << r.reply;
        if (r.record) {
            EXPECT_EQ(records(r.record), 1) << r.reply;
        }
    }
}

}  // namespace
}  // namespace qor
