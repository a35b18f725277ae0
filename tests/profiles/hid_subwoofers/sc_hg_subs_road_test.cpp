// The HID subwoofers through the application's own road: the discovery procedure over the HID
// finder of the fake HID backend in the multi finder's HID slot and a registry of all models,
// connect_and_query, the tone, the upload and the erase procedures, with the real HID
// connection and engine in between. The device echoes every report.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/profiles/discovery_road.h"
#include "pals/common/discovery_and_connection/hex_text.h"
#include "pals/common/hid/hid_device_finder.h"
#include "profiles/hid_subwoofers/sc_hg_subs.h"
#include "profiles/hid_subwoofers/sc_hg_subs_reports.h"
#include "support/fakes/fake_hid_backend.h"

namespace qor {
namespace {

namespace dac = mini_pals::discovery_and_connection;
using bytes = std::vector<std::uint8_t>;

// Both devices get the same product_name, so that cannot be what tells the models apart; the
// product code is. The respond hook hands each payload back unchanged.
std::shared_ptr<test::fake_hid_device> echoing_device(std::string path, std::string code, std::wstring serial) {
    auto d = std::make_shared<test::fake_hid_device>();
    d->path = std::move(path);
    d->product_name = "Cinema sub";
    d->product_code = std::move(code);
    d->serial_number = std::move(serial);
    d->respond = [](bytes const& payload) { return std::optional<bytes>(payload); };
    return d;
}

// The payloads of the reports written, without the framing's two header bytes.
std::vector<bytes> payloads(test::fake_hid_device const& d) {
    // Byte 1 of a report holds the payload length, so the copy runs from byte 2 for r[1] bytes and
    // drops what follows. A report starting with x, 2, 5, 5 gives {5, 5}. Each report must have at
    // least its two header bytes.
    std::vector<bytes> out;
    for (auto const& r : d.output_reports) {
        out.emplace_back(r.begin() + 2, r.begin() + 2 + r[1]);
    }
    return out;
}

// Turns the hex text of a report into bytes, so that it can be compared with what the device
// received.
bytes report_bytes(std::string const& code) { return dac::decode_hex_bytes(code); }

TEST(sc_hg_subs_road, both_models_are_found_connected_swept_corrected_and_erased) {
    auto backend = std::make_shared<test::fake_hid_backend>();
    // The order must follow sc_hg_subs::models(), because the loop uses one index for the model
    // and for the device whose reports it reads.
    backend->devices = {echoing_device("/dev/hidraw3", "SHG010", L"HG-10"),
                        echoing_device("/dev/hidraw4", "SHG012", L"HG-12")};
    test::discovery_road road(
        [backend] {
            dac::finder_config config;
            // The finder works on the backend the test holds, so the reports written through the
            // real connection can be read from the same device objects.
            config.hid = [backend](std::size_t index) { return std::make_shared<dac::hid_device_finder>(backend, index); };
            return config;
        },
        2);

    channel_equalization_t eq;
    eq.gain = 0.5;
    // b0 falls from 1.0 to 0.65 and a2 rises from 0.8 to 0.87, so two swapped sections would show
    // up in the comparison.
    for (int k = 0; k < 8; ++k) eq.biquads.push_back({1.0 - 0.05 * k, -1.8, 0.82, -1.79, 0.8 + 0.01 * k});
    for (std::size_t i = 0; i < 2; ++i) {
        auto const& m = *sc_hg_subs::models()[i];
        auto const& device = *backend->devices[i];
        SCOPED_TRACE(std::string(m.name()));
        auto listed = road.found(std::string(m.name()));
        ASSERT_NE(listed, nullptr) << "listed under its code name";
        EXPECT_EQ(listed->model_name(), m.friendly_name());
        auto holder = road.connect(*listed);
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(holder->profile, &m);

        // Drops whatever was written up to now, so that the exact comparison below sees the tone
        // reports alone.
        backend->devices[i]->output_reports.clear();
        auto [pre, context] = m.pre_measurement_commands();
        // The subwoofer starts the tone, {5, 5}, and not_a_speaker stops it, {6, 6}.
        for (speaker const* s : {basic_speaker::subwoofer(), basic_speaker::not_a_speaker()}) {
            auto g = m.chirp_commands(*context, s, false);
            ASSERT_TRUE(holder->engine->execute(g.get()));
        }
        EXPECT_EQ(payloads(device), (std::vector<bytes>{{5, 5}, {6, 6}}));

        backend->devices[i]->output_reports.clear();
        file doc = test::subwoofer_document(m, &basic_sampling_frequency::f48000, eq);
        ASSERT_TRUE(road.run_upload(holder, &doc));
        // 41 is 0x29, so this is the "2929;" that removes the old equalization before the new
        // sections arrive.
        std::vector<bytes> expected = {{41, 41}};
        // The gain is applied to a copy, because eq is used again for the second model. It scales
        // the numerator of the last section alone: with 0.5 its b0 goes from 0.65 to 0.325.
        std::vector<biquad> sections = eq.biquads;
        sections.back().b0 *= eq.gain;
        sections.back().b1 *= eq.gain;
        sections.back().b2 *= eq.gain;
        for (std::size_t k = 0; k < sections.size(); ++k) {
            expected.push_back(report_bytes(sc_hg_subs_detail::biquad_report(k, sections[k])));
            // Four leading bytes and six doubles make 4 + 6 * 8 = 52. The section index stands
            // twice, in bytes 2 and 3, and the size must hold before they are read.
            ASSERT_EQ(expected.back().size(), 52u);
            EXPECT_EQ(expected.back()[2], k);
            EXPECT_EQ(expected.back()[3], k);
        }
        EXPECT_EQ(payloads(device), expected);

        backend->devices[i]->output_reports.clear();
        // A null document makes the upload procedure an erase, so the removal report goes out and
        // no section follows.
        ASSERT_TRUE(road.run_upload(holder, nullptr));
        EXPECT_EQ(payloads(device), (std::vector<bytes>{{41, 41}}));
    }
}

}  // namespace
}  // namespace qor
