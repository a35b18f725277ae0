// A level the user raises by hand at the levels step reaches the listener on the powered
// subwoofers, which have no level trim: the same room goes through the wizard twice, once with
// the subwoofer raised by 1 dB, and both corrections go through the upload procedure to the
// simulated subwoofer of either generation. The channel that arrives plays 1 dB louder over the
// band it corrects, with the same shape.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "file_management/file.h"
#include "support/tool_test_support.h"
#include "procedures/upload_proc.h"
#include "profiles/subwoofers/ozb_subs.h"
#include "simulator/device_shim_ozb.h"
#include "support/coefficient_stream.h"
#include "support/fakes/recording_connection.h"
#include "support/devices/subwoofers.h"
#include "support/fakes/test_dispatcher.h"
#include "support/profiles/hand_set_road.h"
#include "support/profiles/test_families.h"
#include "support/temp_folder.h"

namespace qor {
namespace {

using device_shim::OZB_TYPES;

// The channel's magnitude in dB at `hz`, read back from the image's words: five per section,
// b0, b1, b2, -a1, -a2 in the generation's fixed point.
double response_db(std::vector<std::uint8_t> const& image, std::size_t sections, bool newer, double fs, double hz) {
    const double scale = newer ? 0.25 * 2147483647.0 : 8388607.0;
    const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * hz / fs);
    std::complex<double> h = 1.0;
    for (std::size_t s = 0; s < sections; ++s) {
        double c[5];
        for (std::size_t k = 0; k < 5; ++k) {
            c[k] = static_cast<std::int32_t>(test::le32_at(image, 4 * (5 * s + k))) / scale;
        }
        h *= (c[0] + c[1] * z1 + c[2] * z1 * z1) / (1.0 - c[3] * z1 - c[4] * z1 * z1);
    }
    return 20.0 * std::log10(std::abs(h));
}

class ozb_subs_hand_set_level : public test::temp_folder_test, public ::testing::WithParamInterface<OZB_TYPES> {
protected:
    // The image the upload procedure sends for the document to a new simulated subwoofer.
    std::vector<std::uint8_t> uploaded(file& doc, const char* state) {
        test::simulated_subwoofer simulated(tmp / state, GetParam());
        EXPECT_TRUE(simulated.find());
        auto connection = simulated.connect_recorded();
        test::test_dispatcher dispatcher;
        auto holder = test::make_holder(&dispatcher, simulated.profile(), connection);
        test::tool_journal events;
        auto proc = upload_proc::build_upload_proc(
            holder, "Living room", doc,
            [&events](upload_proc::err_t e) { events.add(fmt::format("error {}", int(e))); },
            [&events] { events.add("canceled"); }, [&events] { events.add("done"); },
            [](std::uint64_t, std::uint64_t) {});
        test::run_to_end(std::move(proc), events, dispatcher, "done");
        EXPECT_EQ(events.get(), std::vector<std::string>{"done"});
        dispatcher.drain();
        holder.reset();
        const auto stream = test::decode_coefficient_stream(connection->sent());
        EXPECT_TRUE(stream.ok()) << stream.fault;
        return stream.image;
    }
};

TEST_P(ozb_subs_hand_set_level, the_subwoofer_raised_by_one_db_plays_one_db_louder_with_the_same_shape) {
    test::install_families_for_tests();
    test::simulated_subwoofer probe(tmp / "probe.json", GetParam());
    ASSERT_TRUE(probe.find());
    auto const* model = dynamic_cast<ozb_subs const*>(probe.profile());
    ASSERT_NE(model, nullptr);
    auto [pre, context] = model->pre_measurement_commands();
    auto const* p1 = &basic_speaker_profile::profile1;
    auto const* sub = basic_speaker::subwoofer();

    auto [plain, louder] = test::hand_set_roads(*model, *context, sub, 1.0);
    ASSERT_EQ(plain.profile_progress.at(p1), file_progress::done);
    ASSERT_EQ(louder.profile_progress.at(p1), file_progress::done);

    const auto before = uploaded(plain, "plain.json");
    const auto after = uploaded(louder, "louder.json");
    ASSERT_EQ(before.size(), after.size());
    auto const& caps = model->capabilities();
    const auto sections = static_cast<std::size_t>(caps.biquads_per_channel);
    ASSERT_GE(before.size(), sections * 20);
    const double fs = caps.sampling_frequencies.front()->hz();
    const bool newer = model->newer_dsp != 0;
    // Over the band the equaliser corrects, from the lowest corrected frequency to the crossover:
    // the channel's level 1 dB up. Its shape is the fit's own: on the older generation the fit
    // moves by up to 0.4 dB at the band's edge for a level a billionth of a dB away, so each
    // point is held to that spread and the level to the band's mean.
    auto const& info = plain.target_customizations_map.at(p1).subwoofer_combination_infos.at(sub->combination());
    const double lo = std::max(20.0, static_cast<double>(info.min_eq_freq));
    const double hi = static_cast<double>(info.fx);
    ASSERT_LT(lo, hi);
    double sum = 0.0;
    int points = 0;
    for (double hz = lo; hz <= hi; hz *= std::pow(2.0, 1.0 / 6.0)) {
        const double moved = response_db(after, sections, newer, fs, hz) - response_db(before, sections, newer, fs, hz);
        EXPECT_NEAR(moved, 1.0, newer ? 0.1 : 0.5) << hz << " Hz";
        sum += moved;
        ++points;
    }
    ASSERT_GT(points, 5);
    EXPECT_NEAR(sum / points, 1.0, 0.1);
}

// The demo's older generation and a newer one.
INSTANTIATE_TEST_SUITE_P(generations, ozb_subs_hand_set_level,
                         ::testing::Values(device_shim::OZB_SELCOURT, device_shim::OZB_HOLMUND_SECOND));

}  // namespace
}  // namespace qor
