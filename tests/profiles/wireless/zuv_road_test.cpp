// A wireless speaker the way the application reaches one: the simulated speaker of the family
// behind the fake USB bus under one of the family's USB rows, found by the discovery procedure
// with a registry of all models, connected, its speakers queried, taken into measurement mode
// and swept per speaker over the real engine, then corrected and erased through the upload and
// erase procedures, and its correction switch set and read back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/profiles/command_texts.h"
#include "support/profiles/discovery_road.h"
#include "device/upload_arguments.h"
#include "pals/common/usb/usb_device_finder.h"
#include "profiles/wireless/zuv_detail.h"
#include "support/coefficient_stream.h"
#include "support/fakes/fake_usb_backend.h"
#include "support/fakes/shim_answers.h"
#include "support/devices/wireless.h"
#include "support/profiles/zuv_models.h"

namespace qor {
namespace {

namespace dac = mini_pals::discovery_and_connection;

constexpr const char* code = "Holmund Wave Two Plus";

// Every command the host wrote, whole, in order (a long command may span several transfers).
std::vector<std::string> commands_written(test::fake_usb_device const& usb) {
    std::string all;
    for (auto const& w : usb.written) all += w;
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end = all.find(';'); end != std::string::npos; end = all.find(';', start)) {
        out.push_back(all.substr(start, end + 1 - start));
        start = end + 1;
    }
    return out;
}

file wireless_document(ZuvBase const& model) {
    auto const* profile = &basic_speaker_profile::profile1;
    file doc;
    auto [pre, context] = model.pre_measurement_commands();
    doc.measurement_metadata = audio_measurements_metadata(model.name(), std::move(context));
    levels_t levels;
    double level = -2.0;
    for (auto const* s : model.capabilities().speakers) {
        levels.speaker_level.insert_or_assign(s, reference_level_t{70.0, level += 1.0});
        for (auto const* rate : model.capabilities().sampling_frequencies) {
            channel_equalization_t eq;
            eq.gain = 0.7;
            for (int k = 0; k < 10; ++k) eq.biquads.push_back({1.0 + 0.01 * k, -1.2, 0.4, -1.5, 0.6 - 0.01 * k});
            doc.channel_equalizations[profile][s].insert_or_assign(rate, eq);
        }
    }
    doc.levels.insert_or_assign(profile, levels);
    customization_info custom;
    custom.room_curve.room_gain_level = 1.5;
    speaker_info_t fronts;
    fronts.fx = 100;
    custom.speaker_combination_infos.insert_or_assign(basic_speaker_combination::fronts(), fronts);
    doc.target_customizations_map.insert_or_assign(profile, custom);
    doc.speaker_mapping.profile_enables.insert_or_assign(profile, true);
    return doc;
}

upload_arguments arguments_of(file const& doc) {
    upload_arguments a;
    a.levels = doc.levels;
    a.customizations = doc.target_customizations_map;
    a.equalizations = doc.channel_equalizations;
    a.profile_enables = doc.speaker_mapping.profile_enables;
    return a;
}

TEST(zuv_road, found_connected_measured_corrected_erased_and_switched) {
    auto const& model = test::zuv_model(code);
    // The switch on "right", a subwoofer connected.
    auto speaker = test::make_wireless_speaker(code, {{"SUB", "1"}, {"LSR", "2"}});
    auto usb = std::make_shared<test::fake_usb_backend>();
    auto device = test::make_cdc_device(0x1B35, 0x101B, 1, 4, "WL-1");
    device->respond = [speaker](std::string const& written) { return test::shim_answers(*speaker, written); };
    usb->attached = {device};
    test::discovery_road road(
        [usb] {
            dac::finder_config config;
            config.usb = [usb](std::size_t index) {
                dac::usb_connection_options options;
                options.legacy_pause = [](std::chrono::milliseconds) {};
                return std::make_shared<dac::usb_device_finder>(usb, index, options);
            };
            return config;
        },
        1);
    auto found = road.found(code);
    ASSERT_NE(found, nullptr) << "listed under its row's code";
    EXPECT_EQ(road.registry.LookupByModel(code), &model);
    auto holder = road.connect(*found);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->profile, &model);
    auto& engine = *holder->engine;

    // The speaker queries fill the context.
    auto [pre, context_owner] = model.pre_measurement_commands();
    ASSERT_TRUE(engine.execute(pre.get()));
    auto& context = dynamic_cast<zuv::zuv_measurement_context&>(*context_owner);
    EXPECT_TRUE(context.hassub);
    EXPECT_FALSE(context.left);
    EXPECT_TRUE(context.right);

    // Measurement mode in, a sweep per speaker, measurement mode out.
    device->written.clear();
    std::vector<target_profile::generator> steps;
    steps.push_back(model.exclusive_control_commands(true, true, &context));
    for (auto const* s : context.get_speakers()) {
        steps.push_back(model.chirp_commands(context, s, false));
        steps.push_back(model.chirp_commands(context, basic_speaker::not_a_speaker(), false));
    }
    steps.push_back(model.exclusive_control_commands(false, true, &context));
    for (auto& g : steps) {
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(engine.execute(g.get()));
    }
    EXPECT_EQ(commands_written(*device),
              (std::vector<std::string>{"CTRL1;", "CTRL?;", "QOREN0;", "QOREN?;", "QORCRP2;", "QORCRP?;", "QORCRP0;",
                                        "QORCRP?;", "QORCRP3;", "QORCRP?;", "QORCRP0;", "QORCRP?;", "QOREN1;",
                                        "QOREN?;", "CTRL0;", "CTRL?;"}));
    EXPECT_EQ(speaker->read_value("QOREN"), "1");
    EXPECT_EQ(speaker->read_value("CTRL"), "0");

    // The upload procedure writes the family's image.
    device->written.clear();
    file doc = wireless_document(model);
    ASSERT_TRUE(road.run_upload(holder, &doc));
    const auto stream = test::decode_coefficient_stream(commands_written(*device));
    ASSERT_TRUE(stream.ok()) << stream.fault;
    const auto direct = test::decode_coefficient_stream(
        test::setters_of(*model.upload_commands("Den", nullptr, arguments_of(doc))));
    ASSERT_TRUE(direct.ok()) << direct.fault;
    EXPECT_EQ(stream.image.size(), 1632u);
    EXPECT_EQ(stream.image, direct.image);
    EXPECT_EQ(stream.finish, direct.finish);
    EXPECT_EQ(speaker->read_value("CTRL"), "0");

    // The erase procedure.
    device->written.clear();
    ASSERT_TRUE(road.run_upload(holder, nullptr));
    const auto erased = commands_written(*device);
    EXPECT_NE(std::find(erased.begin(), erased.end(), "PRGS11;"), erased.end());

    // The correction switch, answered in the short form.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        auto p = model.lookup_property(property_name("qor_eq"));
        ASSERT_NE(p, nullptr);
        auto set = p->set_value(on);
        ASSERT_TRUE(engine.execute(set.get()));
        EXPECT_EQ(std::get<bool>(p->get_value()), on);
        EXPECT_EQ(speaker->read_value("QOREN"), on ? "1" : "0");
        auto read = model.lookup_property(property_name("qor_eq"));
        auto check = read->check_value();
        ASSERT_TRUE(engine.execute(check.get()));
        EXPECT_EQ(std::get<bool>(read->get_value()), on);
    }
}

}  // namespace
}  // namespace qor
