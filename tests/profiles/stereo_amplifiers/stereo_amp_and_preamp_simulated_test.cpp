// The stereo amplifier's generators run by the real command engine against the simulated
// integrated amplifier, found through the demo slot of the multi finder.

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "device/auto_phase_manager.h"
#include "device/basic_command_generator.h"
#include "device/connection_helper.h"
#include "device/upload_arguments.h"
#include "device/target_profile_manager.h"
#include "pals/common/discovery_and_connection/make_finder.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"
#include "simulator/device_shim_lyd_ia.h"
#include "simulator/shim_finder.h"
#include "support/coefficient_stream.h"
#include "support/fakes/recording_connection.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

namespace dc = ::qor::mini_pals::discovery_and_connection;
using mode = basic_command::validate_mode;
using lyd_amp_and_preamp::measurement_context_implementation;
using lyd_amp_and_preamp::sub_state;

// Each test gets its own simulated amplifier, reached through the finder, a recording connection
// and the command engine. Tests look at the outcome from two sides: query asks over the
// connection, while read_value looks into the simulated device directly. The recorded connection
// also keeps the texts that were sent.
class stereo_amp_simulated : public test::temp_folder_test {
protected:
    void SetUp() override {
        // The state file lies in the test's temporary folder. The seeded values give the first
        // profile a subwoofer mode and a left distance, which the configuration test reads back.
        amp = std::make_shared<device_shim::device_shim_lyd_ia>(
            (tmp / "lyd_ia_demo.json").string(),
            std::istringstream(R"({"QORSM0":"2","QORSDS00":"69","QORSUMS":"1"})"));
        finder = dc::make_finder({AppConnection::demo}, std::make_shared<device_shim::shim_finder>(
                                                            std::vector<std::shared_ptr<device_shim::device_shim>>{amp}));
        open();
    }
    void TearDown() override {
        // The engine works on the connection, so it goes first. Both pointers after it own the
        // same recording object, which is why both have to be reset.
        engine.reset();
        connection.reset();
        recorded.reset();
    }

    // Connects, or reconnects when called again within a test. Only the connection side is
    // rebuilt; the simulated amplifier stays the same object and keeps its state. A failed
    // assertion returns from this function only, so a test that calls it directly would run on,
    // while a failure during SetUp keeps the test body from starting.
    void open() {
        engine.reset();
        connection.reset();
        recorded.reset();
        dc::hdevice_descriptor_t d;
        ASSERT_TRUE(finder->check_once(d));
        ASSERT_EQ(d.connection_type, dc::connection_type::demo);
        ASSERT_EQ(d.code_name, "KX900202");
        // Compares addresses: the model name must lead to the very object the tests use, not to an
        // equal one.
        ASSERT_EQ(target_profile_manager::LookupAnyByModel(d.code_name), &profile());
        dc::device_connection_interruption_hook hook;
        // The recorder wraps the real connection. It is also kept under its own type because
        // sent() is needed later, while the engine gets the general one.
        recorded = std::make_shared<test::recording_connection>(finder->connect(d, hook));
        connection = recorded;
        engine = std::make_unique<connection_helper>(connection);
    }

    std::string query(const std::string& code) {
        basic_command_generator g;
        g.emplace_command(mode::both, "read " + code, code);
        // A failed read gives "?", which cannot be mistaken for an expected "0" or "1". The result
        // is copied because the generator ends with this function.
        return engine->execute(&g) ? std::string(g.at(0).result_value()) : "?";
    }

    static stereo_amp_and_preamp const& profile() { return stereo_amp_and_preamp::stereo_integrated_amp(); }

    std::shared_ptr<device_shim::device_shim_lyd_ia> amp;
    std::shared_ptr<dc::device_finder> finder;
    std::shared_ptr<test::recording_connection> recorded;
    std::shared_ptr<dc::device_connection> connection;
    std::unique_ptr<connection_helper> engine;
};

TEST_F(stereo_amp_simulated, the_configuration_is_read_into_a_new_context) {
    auto [g, context] = profile().pre_measurement_commands();
    ASSERT_TRUE(engine->execute(g.get()));
    // The context arrives as its base type; the cast opens the settings and throws if it is of
    // another class.
    auto& ctx = dynamic_cast<measurement_context_implementation&>(*context);
    EXPECT_EQ(ctx.units, distance_units::Metric);
    const auto& first = ctx.settings.at(&basic_speaker_profile::profile1);
    EXPECT_EQ(first.sub_state, sub_state::two_mono);
    // One step of the stored distance is worth 5 here: the seeded 69 becomes 69 * 5 = 345.
    EXPECT_DOUBLE_EQ(first.front_left_distance, 345.0);
    EXPECT_EQ(ctx.settings.at(&basic_speaker_profile::profile2).sub_state, sub_state::none);
    // Reading the configuration must leave the amplifier free again, not under exclusive control.
    EXPECT_EQ(amp->read_value("CTRL"), "0");
}

TEST_F(stereo_amp_simulated, measurement_mode_and_a_sweep_per_output) {
    const measurement_context_implementation context(&profile().caps);
    // The generator is a temporary that lives until the end of the full expression, so get() stays
    // valid for the whole run.
    ASSERT_TRUE(engine->execute(profile().exclusive_control_commands(true, true, &context).get()));
    EXPECT_EQ(amp->read_value("Z1POW"), "1");
    EXPECT_EQ(amp->read_value("CTRL"), "1");
    // not_a_speaker comes last on purpose for the check below: its mask 0000 replaces that of the
    // last real sweep.
    for (speaker const* spkr : {basic_speaker::left(), basic_speaker::right(), basic_speaker::subwoofer1(),
                                basic_speaker::subwoofer2(), basic_speaker::subwoofer(), basic_speaker::not_a_speaker()}) {
        auto g = profile().chirp_commands(context, spkr, false);
        ASSERT_TRUE(g);
        EXPECT_TRUE(engine->execute(g.get())) << spkr->name();
    }
    EXPECT_EQ(amp->read_value("QORCRP"), "0000");
    ASSERT_TRUE(engine->execute(profile().exclusive_control_commands(false, true, &context).get()));
    EXPECT_EQ(amp->read_value("CTRL"), "0");
}

TEST_F(stereo_amp_simulated, the_quick_set_up_and_tear_down) {
    auto [prepare, quick] = profile().pre_quick_measurement_commands();
    ASSERT_TRUE(engine->execute(prepare.get()));
    // Costs the control pause of two seconds once.
    ASSERT_TRUE(engine->execute(quick->set_up(true, &basic_speaker_profile::profile3).get()));
    // The third profile is sent as 3, so the number on the amplifier counts from 1.
    EXPECT_EQ(amp->read_value("QORMEN"), "1");
    EXPECT_EQ(amp->read_value("QORPRC"), "3");
    ASSERT_TRUE(engine->execute(quick->start_sweep(basic_speaker::left()).get()));
    EXPECT_EQ(amp->read_value("QORCRP"), "0001");
    // Between takes the sweep only stops; the amplifier stays under control.
    ASSERT_TRUE(engine->execute(quick->stop_sweep().get()));
    EXPECT_EQ(amp->read_value("QORCRP"), "0000");
    EXPECT_EQ(amp->read_value("CTRL"), "1");
    ASSERT_TRUE(engine->execute(quick->start_sweep(basic_speaker::right()).get()));
    EXPECT_EQ(amp->read_value("QORCRP"), "0002");
    ASSERT_TRUE(engine->execute(quick->tear_down(true, &basic_speaker_profile::profile3).get()));
    EXPECT_EQ(amp->read_value("QORCRP"), "0000");
    EXPECT_EQ(amp->read_value("CTRL"), "0");
}

TEST_F(stereo_amp_simulated, an_erase_clears_the_upload_valid_flag_until_a_reopen_resets_the_start) {
    // The flag has to start at 1, or the 0 after the erase would prove nothing.
    EXPECT_EQ(query("QORVAL"), "1");
    ASSERT_TRUE(engine->execute(profile().erase_commands().get()));
    EXPECT_EQ(query("QORVAL"), "0");
    // A new connection does not bring the flag back: it still reads 0 after the reopen.
    open();
    EXPECT_EQ(query("PRGS1"), "0");
    EXPECT_EQ(query("QORVAL"), "0");
}

TEST_F(stereo_amp_simulated, an_upload_with_phase_filters_is_stored_and_marks_the_correction_valid) {
    measurement_context_implementation context(&profile().caps);
    // Two separate subwoofers are needed for separate levels and phases below; the mode is stored
    // as 2 in QORSM0.
    context.settings.at(&basic_speaker_profile::profile1).sub_state = sub_state::two_mono;
    upload_arguments args;
    // All profiles get an enable flag, a name and a customization, but only the first is enabled.
    for (speaker_profile const* p : profile().caps.profiles) {
        args.profile_enables[p] = p == &basic_speaker_profile::profile1;
        args.profile_names[p] = "Den";
        args.customizations[p] = customization_info{};
    }
    auto* first = &basic_speaker_profile::profile1;
    // Both levels are stored 4 lower than given, -2 as -6.0 and 1 as -3.0, so the difference of 3
    // between the subwoofers is kept.
    args.levels[first].speaker_level[basic_speaker::subwoofer1()].db_offset = -2.0;
    args.levels[first].speaker_level[basic_speaker::subwoofer2()].db_offset = 1.0;
    args.distances[first][basic_speaker::left()] = 345.0;
    // Phase filters are keyed by the speaker's combination, unlike levels and distances, which are
    // keyed by the speaker itself.
    args.phase_filters[first][basic_speaker::subwoofer1()->combination()] = basic_phase_filter{60.0, 200.0};
    args.phase_filters[first][basic_speaker::subwoofer2()->combination()] = basic_phase_filter{60.0, 90.0};
    auto g = profile().upload_commands("Living", &context, args);
    ASSERT_TRUE(g);
    ASSERT_TRUE(engine->execute(g.get()));
    EXPECT_EQ(query("QORVAL"), "1");
    EXPECT_EQ(amp->read_value("QORSLS02"), "-6.0");
    EXPECT_EQ(amp->read_value("QORSLS03"), "-3.0");
    // The distance goes back in steps of 5: 345 / 5 = 69.
    EXPECT_EQ(amp->read_value("QORSDS00"), "69");
    // A phase of 180 or more is split into a polarity and a remainder: 200 is stored as 200 - 180
    // = 20 with polarity 1, while 90 stays 90 with polarity 0.
    EXPECT_EQ(amp->read_value("QORSPH00"), "20");
    EXPECT_EQ(amp->read_value("QORSPO00"), "1");
    EXPECT_EQ(amp->read_value("QORSPH01"), "90");
    EXPECT_EQ(amp->read_value("QORSPO01"), "0");
    EXPECT_EQ(amp->read_value("QORSM0"), "2");
    EXPECT_EQ(amp->read_value("QORXOS00"), "0");
    EXPECT_EQ(amp->read_value("QORPNM1"), "Den");
    EXPECT_EQ(amp->read_value("QORNAM"), "Living");
    EXPECT_EQ(amp->read_value("QORSUMS"), "1");

    const auto stream = test::decode_coefficient_stream(recorded->sent());
    // The image and blocks are worth checking only if the sent texts decode, so a fault stops the
    // test here and is printed.
    ASSERT_TRUE(stream.ok()) << stream.fault;
    EXPECT_EQ(stream.image.size(), 4800u);
    // The figures must agree with each other: 128C + 40 in hexadecimal is 12CC, the value looked
    // for in the finish text.
    EXPECT_EQ(stream.last_block.substr(0, 12), "0000128C0040");
    EXPECT_NE(stream.finish.find("000012CC"), std::string::npos) << stream.finish;
}

TEST_F(stereo_amp_simulated, the_input_is_read_and_written_as_a_list_index) {
    basic_command_generator third;
    // Writes the raw request, bypassing the property, so that the property's own conversion is
    // tested: 3 on the amplifier must read as index 2, and index 0 must be written as 1.
    third.emplace_command(mode::both, "select the third input", "Z1INP", "3");
    ASSERT_TRUE(engine->execute(&third));
    auto input = profile().lookup_property(property_name("input"));
    // Running the check generator fills the property, so get_value is meaningful only afterwards.
    ASSERT_TRUE(engine->execute(input->check_value().get()));
    EXPECT_TRUE(property_equals(input->get_value(), property_value{2})) << to_string(input->get_value());
    ASSERT_TRUE(engine->execute(input->set_value(0).get()));
    EXPECT_EQ(amp->read_value("Z1INP"), "1");
    // The write is followed by its confirming query, so the setter is the last text but one.
    EXPECT_EQ(recorded->sent().at(recorded->sent().size() - 2), "Z1INP1;");
}

TEST_F(stereo_amp_simulated, a_phase_step_and_the_uploaded_check) {
    measurement_context_implementation context(&profile().caps);
    auto const& manager = *profile().lookup_auto_phase_manager();
    auto_phase::measurement m{&basic_speaker_profile::profile2,
                              {basic_speaker::left(), basic_speaker::right()},
                              basic_speaker::subwoofer2(),
                              250.0,
                              &context,
                              nullptr};
    ASSERT_TRUE(engine->execute(manager.step_commands(m).get()));
    // The first digit after QORSPH is the profile and the second the subwoofer, both from 0, so
    // the second of each gives 11. The phase 250 becomes 250 - 180 = 70 with polarity 1.
    EXPECT_EQ(amp->read_value("QORSPH11"), "70");
    EXPECT_EQ(amp->read_value("QORSPO11"), "1");
    EXPECT_EQ(amp->read_value("QORPRC"), "2");
    // The sweep covers both speakers and the subwoofer at once: 1 + 2 + 8 = 11, which is B.
    EXPECT_EQ(amp->read_value("QORCRP"), "000B");
    // With no speaker on either side the step only ends the sweep.
    m.speakers = {basic_speaker::not_a_speaker()};
    m.speaker = basic_speaker::not_a_speaker();
    ASSERT_TRUE(engine->execute(manager.step_commands(m).get()));
    EXPECT_EQ(amp->read_value("QORCRP"), "0000");

    // The stored case must come first, because the erase in the second round removes what it
    // relies on.
    for (const bool stored : {true, false}) {
        if (!stored) {
            ASSERT_TRUE(engine->execute(profile().erase_commands().get()));
        }
        // Starts as the opposite of the expected answer, so a check that never writes its result
        // fails.
        bool uploaded = !stored;
        ASSERT_TRUE(engine->execute(manager.uploaded_check_commands(context, uploaded).get()));
        EXPECT_EQ(uploaded, stored);
    }
}

}  // namespace
}  // namespace qor
