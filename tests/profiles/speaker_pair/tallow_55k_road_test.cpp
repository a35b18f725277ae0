// The speaker pair the way the application reaches it: a simulated paired or single speaker
// behind the real USB transport (a CDC device on the fake USB bus) or the real Bluetooth LE
// transport (a peripheral of the fake central advertising the model's code), found by the
// discovery procedure with a registry of all models, connected, taken into measurement mode,
// swept per side, corrected through the upload procedure and erased. The paired speaker must
// receive every per-speaker command as its "l" and "r" copies, the single one unprefixed.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "file_management/file.h"
#include "profiles/speaker_pair/tallow_55k.h"
#include "profiles/speaker_pair/tallow_55k_detail.h"
#include "speaker_pair_road.h"
#include "support/coefficient_stream.h"

namespace qor {
namespace {

using tallow_55k_detail::t55k_measurement_context_implementation;
using transport = test::speaker_pair_road::transport;

channel_equalization_t equaliser(double seed) {
    channel_equalization_t c;
    c.gain = 0.9;
    for (int i = 0; i < 15; ++i) c.biquads.push_back({1.0 + seed, -1.7, 0.75 - seed, -1.69, 0.74});
    return c;
}

file document_for(bool paired) {
    file doc;
    auto const* profile = &basic_speaker_profile::profile1;
    doc.measurement_metadata =
        audio_measurements_metadata("T55K", std::make_unique<t55k_measurement_context_implementation>(5, paired));
    double seed = 0.01;
    for (auto const* s : tallow_55k_detail::speakers_for(paired)) {
        doc.channel_equalizations[profile][s].insert_or_assign(&basic_sampling_frequency::f48000, equaliser(seed));
        seed += 0.02;
    }
    doc.speaker_mapping.profile_enables.insert_or_assign(profile, true);
    return doc;
}

struct road_case {
    transport over;
    bool paired;
};

void PrintTo(road_case const& c, std::ostream* os) {
    *os << (c.over == transport::usb ? "usb" : "ble") << (c.paired ? " paired" : " single");
}

std::string case_name(::testing::TestParamInfo<road_case> const& info) {
    return std::string(info.param.over == transport::usb ? "usb" : "ble") + (info.param.paired ? "_paired" : "_single");
}

class tallow_55k_road : public ::testing::TestWithParam<road_case> {
protected:
    std::vector<std::string> written() const { return road.written(); }
    std::shared_ptr<device_shim::test::test_shim> speaker() { return road.speaker(); }

    // Every per-speaker code the host wrote goes to the side it is meant for: only prefixed to
    // a pair, only unprefixed to a single speaker.
    void expect_addressed(std::vector<std::string> const& texts, std::vector<std::string> const& codes) const {
        for (auto const& code : codes) {
            const auto count_of = [&texts](std::string const& head) {
                return std::count_if(texts.begin(), texts.end(),
                                     [&head](std::string const& t) { return t.rfind(head, 0) == 0; });
            };
            SCOPED_TRACE(code);
            if (GetParam().paired) {
                EXPECT_GT(count_of("l" + code), 0);
                EXPECT_EQ(count_of("l" + code), count_of("r" + code));
                EXPECT_EQ(count_of(code), 0);
            } else {
                EXPECT_GT(count_of(code), 0);
                EXPECT_EQ(count_of("l" + code) + count_of("r" + code), 0);
            }
        }
    }

    test::speaker_pair_road road{GetParam().over, GetParam().paired};
};

TEST_P(tallow_55k_road, found_measured_per_side_corrected_and_erased) {
    const bool paired = GetParam().paired;
    auto found = road.road->found("T55K");
    ASSERT_NE(found, nullptr) << "listed under the model's code";
    EXPECT_EQ(road.road->registry.LookupByModel("T55K"), &tallow_55k::T55K());
    auto holder = road.road->connect(*found);
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->profile, &tallow_55k::T55K());
    auto const& model = tallow_55k::T55K();
    auto& engine = *holder->engine;

    auto [pre, context_owner] = model.pre_measurement_commands();
    ASSERT_TRUE(engine.execute(pre.get()));
    auto& context = dynamic_cast<t55k_measurement_context_implementation&>(*context_owner);
    EXPECT_EQ(context.pair, paired);

    // Measurement mode in, a sweep per side, measurement mode out.
    const auto before = written().size();
    std::vector<target_profile::generator> steps;
    steps.push_back(model.exclusive_control_commands(true, true, &context));
    for (auto const* s : context.get_speakers()) {
        steps.push_back(model.chirp_commands(context, s, false));
        steps.push_back(model.chirp_commands(context, basic_speaker::not_a_speaker(), false));
    }
    steps.push_back(model.exclusive_control_commands(false, true, &context));
    for (auto& g : steps) {
        ASSERT_TRUE(engine.execute(g.get()));
    }
    auto texts = written();
    const std::vector<std::string> measured(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end());
    expect_addressed(measured, {"CTRL", "Z1POW", "QORMEN", "QORPRC", "QORCRP", "QORCLS"});
    if (paired) {
        EXPECT_EQ(speaker()->read_value("lQORCRP"), "0");
        EXPECT_EQ(speaker()->read_value("rQORMEN"), "0");
        EXPECT_EQ(speaker()->read_value("QORMEN"), "1") << "the connected speaker's own code untouched";
    } else {
        EXPECT_EQ(speaker()->read_value("QORMEN"), "0");
    }

    // The upload procedure writes one image per speaker.
    const auto before_upload = written().size();
    file doc = document_for(paired);
    ASSERT_TRUE(road.road->run_upload(holder, &doc));
    texts = written();
    const std::vector<std::string> uploaded(texts.begin() + static_cast<std::ptrdiff_t>(before_upload), texts.end());
    expect_addressed(uploaded, {"CTRL", "PRGS1", "PRGB1", "PRGF11"});
    for (const char* prefix : paired ? std::vector<const char*>{"l", "r"} : std::vector<const char*>{""}) {
        SCOPED_TRACE(prefix);
        const auto stream = test::decode_coefficient_stream(uploaded, 12, "1", prefix);
        ASSERT_TRUE(stream.ok()) << stream.fault;
        EXPECT_EQ(stream.image.size(), 300u);
        EXPECT_EQ(speaker()->read_value(std::string(prefix) + "PRGS1"), "1");
    }

    // The erase procedure: the connected speaker's correction, control released through the gates.
    const auto before_erase = written().size();
    ASSERT_TRUE(road.road->run_upload(holder, nullptr));
    texts = written();
    const std::vector<std::string> erased(texts.begin() + static_cast<std::ptrdiff_t>(before_erase), texts.end());
    EXPECT_NE(std::find(erased.begin(), erased.end(), "PRGS11;"), erased.end());
    EXPECT_EQ(std::count_if(erased.begin(), erased.end(),
                            [](std::string const& t) { return t.rfind("lPRGS1", 0) == 0 || t.rfind("rPRGS1", 0) == 0; }),
              0);
    expect_addressed(erased, {"CTRL"});
}

INSTANTIATE_TEST_SUITE_P(transports, tallow_55k_road,
                         ::testing::Values(road_case{transport::usb, true}, road_case{transport::usb, false},
                                           road_case{transport::ble, true}, road_case{transport::ble, false}),
                         case_name);

}  // namespace
}  // namespace qor
