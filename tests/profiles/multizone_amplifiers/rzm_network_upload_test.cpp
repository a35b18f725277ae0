// The upload and erase procedures and the automatic phase calibration against the simulated
// four-zone amplifier behind a loopback network device, found and connected the way the
// application reaches one, over the real engine on the system clock (one upload, so one restart
// wait of the zone).

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "file_management/file.h"
#include "pals/common/audio/microphone_handle.h"
#include "procedures/dev_info.h"
#include "procedures/measurement/auto_phase_calibrator_proc.h"
#include "procedures/upload_proc.h"
#include "device/basic_command_generator.h"
#include "profiles/multizone_amplifiers/rzm.h"
#include "profiles/multizone_amplifiers/rzm_detail.h"
#include "rzm_network_fixture.h"

namespace qor {
namespace {

using namespace std::chrono_literals;
using rzm_internal::measurement_context_implementation;

using test::patience;

// The family's test device with the upload keys of every zone, which it leaves out.
nlohmann::json amplifier_state() {
    // Zone 2 starts with a subwoofer and its upload flag set; the calibration checks that flag
    // before it measures.
    nlohmann::json keys = {{"Z2SUB", "1"}, {"Z2NAM", "Den"}, {"Z2QORVAL", "1"}, {"Z2SPH", "0"}, {"Z2SPO", "0"}};
    // Puts the zone number into each pattern, so for n = 2 "PRGF{}1" becomes PRGF21 and "Z{}XOV"
    // becomes Z2XOV. All of them start at "0", which lets the test tell a written zone from an
    // untouched one.
    for (int n = 1; n <= test::four_zones; ++n) {
        for (const char* code : {"PRGS{}", "PRGB{}", "PRGF{}1", "Z{}XOV", "Z{}SLO3", "Z{}SLO2", "Z{}SLO0",
                                 "Z{}QORUPL", "Z{}QORNAM", "Z{}QOREN"}) {
            // The pattern is a variable, so fmt needs runtime() to accept it in place of a format
            // string known at compile time.
            keys[fmt::format(fmt::runtime(code), n)] = "0";
        }
    }
    return keys;
}

channel_equalization_t equaliser(double seed) {
    channel_equalization_t c;
    for (int i = 0; i < 10; ++i) {
        const double k = seed + 0.01 * i;
        c.biquads.push_back({0.9 + k, -1.6 + k, 0.7 - k, -1.5 + k, 0.6 - k});
    }
    return c;
}

class rzm_network_upload : public test::rzm_network_fixture {
protected:
    rzm_network_upload() : rzm_network_fixture(amplifier_state()) {}

    void discover_and_connect() {
        discover();
        // An ASSERT leaves just the function it stands in, so a failure inside connect() has to be
        // passed on explicitly, here and again in the tests that call this helper.
        ASSERT_NO_FATAL_FAILURE(connect());
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(holder->profile, rzm::models().at(0));
    }

    // A finished correction of zone 2.
    void make_document() {
        auto const& model = dynamic_cast<rzm const&>(*holder->profile);
        auto context = std::make_unique<measurement_context_implementation>(false);
        context->measured_zone_index = 1;
        context->zones[1].sub = true;  // as the zone queries read it from the device
        doc.measurement_metadata = audio_measurements_metadata(model.name(), std::move(context));
        doc.capabilities = &model.capabilities();
        auto const* p = &basic_speaker_profile::profile1;
        doc.speaker_mapping.profile_enables.insert_or_assign(p, true);
        doc.speaker_mapping.profile_names.insert_or_assign(p, "Movies");
        customization_info c;
        // The upload test finds this 90 again in Z2XOV, and the calibration test as the frequency
        // of its filter.
        c.speaker_combination_infos.insert({basic_speaker_combination::fronts(), {90, speaker_info_t::small}});
        doc.target_customizations_map.insert_or_assign(p, c);
        double seed = 0.01;
        // Gives each speaker of the model a correction at 48 kHz, with the seed raised by 0.01
        // each time so that no two speakers share the same filters.
        for (auto const* s : model.capabilities().speakers) {
            doc.channel_equalizations[p][s].insert_or_assign(&basic_sampling_frequency::f48000, equaliser(seed));
            seed += 0.01;
        }
    }

    // Runs a procedure to its end and tells whether it succeeded; a cancel or a timeout leaves
    // done false and so counts as failure. The flags are not cleared here, so a caller that runs a
    // second procedure has to reset done first.
    bool run_procedure(std::unique_ptr<upload_proc> p) {
        p->start();
        wait_until([&] { return done || failed || canceled; }, patience);
        // The procedure goes first and the queue is drained after it, so nothing it left behind is
        // still pending when the flags are read.
        p.reset();
        dispatcher.drain();
        return done && !failed;
    }

    file doc;
    bool done = false;
    bool failed = false;
};

// Uploads to zone 2, looks at its keys and at those of the other zones, then erases. The upload
// must touch the measured zone alone, while the erase has to go through all four.
TEST_F(rzm_network_upload, the_upload_writes_zone_two_and_the_erase_clears_every_zone) {
    ASSERT_NO_FATAL_FAILURE(discover_and_connect());
    make_document();
    auto on_error = [this](upload_proc::err_t) { note([&] { failed = true; }); };
    auto on_canceled = [this] { note([&] { canceled = true; }); };
    auto on_done = [this] { note([&] { done = true; }); };
    ASSERT_TRUE(run_procedure(upload_proc::build_upload_proc(holder, "Den", doc, on_error, on_canceled, on_done,
                                                             [](std::uint64_t, std::uint64_t) {})));
    EXPECT_EQ(value("PRGS2"), "1");
    // Only the start of the stored block is compared, not the filter data that follows.
    EXPECT_EQ(value("PRGF21").substr(0, 8), "000002DC");
    EXPECT_EQ(value("PRGB2").substr(0, 12), "0000028C0050");
    EXPECT_EQ(value("Z2XOV"), "90");
    EXPECT_EQ(value("Z2QORNAM"), "Den");
    EXPECT_EQ(value("Z2QOREN"), "1");
    // The upload has to give back the control of the zone when it is finished.
    EXPECT_EQ(value("CTRL2"), "0");
    for (const char* other : {"PRGS1", "PRGS3", "PRGS4", "Z1XOV", "Z3QOREN"}) EXPECT_EQ(value(other), "0") << other;

    {
        // Still true from the upload: without the reset the wait would end at once and the erase
        // would pass before it had run. The lock is there because callbacks change the same flags.
        std::lock_guard lock(mutex);
        done = false;
    }
    ASSERT_TRUE(run_procedure(
        upload_proc::build_erase_qor_proc(holder, on_error, on_canceled, on_done, [](std::uint64_t, std::uint64_t) {})));
    // The record covers the whole session, so the first PRGS2 belongs to the upload and the
    // following four to the erase, in zone order. Five characters keep the key with its zone
    // number and cut off the value.
    std::vector<std::string> erased;
    for (auto const& s : simulated->on_sets) {
        if (s.rfind("PRGS", 0) == 0) erased.push_back(s.substr(0, 5));
    }
    EXPECT_EQ(erased, (std::vector<std::string>{"PRGS2", "PRGS1", "PRGS2", "PRGS3", "PRGS4"}));
    for (int n = 1; n <= test::four_zones; ++n) EXPECT_EQ(value(fmt::format("CTRL{}", n)), "0") << n;
    EXPECT_TRUE(errors.empty());
}

struct calibration_outcome {
    std::vector<auto_phase_calibrator_proc::result_t> results;
    std::vector<int> errors;
};

// Calibrates twice over the same connection: first with the upload flag set, which has to give one
// filter, then with the flag cleared, which has to be refused.
TEST_F(rzm_network_upload, the_phase_calibration_checks_the_upload_steps_the_subwoofer_and_gives_one_filter) {
    ASSERT_NO_FATAL_FAILURE(discover_and_connect());
    make_document();
    // The demonstration microphone: the recorder plays stored responses, whatever the connection.
    auto microphone = std::make_shared<microphone_handle>();
    microphone->name = "Demo";
    microphone->info.kind = 3;
    // Runs one calibration past its prompt (when it prompts) to its end.
    auto calibrate = [&] {
        auto calibration = auto_phase_calibrator_proc::build_auto_phase_calibrator_proc(holder, microphone, doc);
        calibration_outcome out;
        bool prompted = false;
        bool ended = false;
        // Serves two of the callbacks, so either way of ending releases the waits below.
        auto end = [this, &ended] { note([&] { ended = true; }); };
        calibration->start_measuring(
            [this, &prompted] { note([&] { prompted = true; }); }, [](speaker const*, CCurve const&, double, double) {},
            [](speaker const*, CCurve const&, double, double) {},
            [this, &out](auto_phase_calibrator_proc::err_t e) { note([&] { out.errors.push_back(e); }); }, end, end,
            [this, &out](auto_phase_calibrator_proc::result_t r) { note([&] { out.results.push_back(std::move(r)); }); });
        // Waits for an error or an end as well, since a refused run never prompts and would
        // otherwise hold the test for the full patience.
        wait_until([&] { return prompted || ended || !out.errors.empty(); }, patience);
        dispatcher.drain();
        if (prompted) {
            calibration->resume();
            wait_until([&] { return !out.results.empty() || ended || !out.errors.empty(); }, patience);
        }
        // The callbacks hold references to the locals of this lambda, so the calibration is
        // destroyed and the queue emptied before those locals go out of scope.
        calibration.reset();
        dispatcher.drain();
        std::lock_guard lock(mutex);
        return out;
    };

    const auto out = calibrate();
    EXPECT_TRUE(out.errors.empty());
    ASSERT_EQ(out.results.size(), 1U);
    ASSERT_EQ(out.results[0].size(), 1U);
    // One profile with one crossover gives one filter, at the 90 set for the fronts in the
    // document.
    auto const& filters = out.results[0].at(&basic_speaker_profile::profile1);
    ASSERT_EQ(filters.size(), 1U);
    EXPECT_EQ(filters.begin()->second.frequency, 90.0);
    // The zone's subwoofer was stepped and the sweep stopped.
    std::vector<std::string> keys;
    // Keeps the part before the colon, the key without its value.
    for (auto const& s : simulated->on_sets) keys.push_back(s.substr(0, s.find(':')));
    EXPECT_NE(std::find(keys.begin(), keys.end(), "Z2SPO"), keys.end());
    // At least one write starts a sweep and one stops it; the check of the final value confirms
    // that the stop came last.
    EXPECT_GE(std::count(keys.begin(), keys.end(), "Z2QORCRP"), 2);
    EXPECT_EQ(value("Z2QORCRP"), "0");
    EXPECT_EQ(value("CTRL2"), "0");

    // Without a correction in the zone (its own flag) the run ends at the check.
    basic_command_generator clear;
    // Clears the flag on the device through the engine, leaving the document as it was, so the
    // refusal depends on the amplifier's state alone.
    clear.emplace_command(basic_command::validate_mode::both, "clear", "Z2QORVAL", "0");
    ASSERT_TRUE(holder->engine->execute(&clear));
    const auto refused = calibrate();
    // Compares the whole list, so a second error after the refusal would fail the test too.
    EXPECT_EQ(refused.errors, std::vector<int>{auto_phase_calibrator_proc::not_uploaded});
    EXPECT_TRUE(refused.results.empty());
}

}  // namespace
}  // namespace qor
