// The automatic phase adjust on the scripted processor with the current family's own phase
// manager: nothing is swept without an uploaded correction, and with one each trial sets the
// subwoofer up before its sweep and the run ends on the stop.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "device/connection_helper.h"
#include "file_management/file.h"
#include "procedures/measurement/auto_phase_calibrator_proc.h"
#include "profiles/current_receivers/vhk_gn4.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "support/fakes/fake_clock.h"
#include "support/fakes/scripted_connection.h"
#include "support/devices/current_receivers.h"
#include "support/fakes/synthetic_capture.h"
#include "support/fakes/test_dispatcher.h"
#include "support/noted_callbacks.h"
#include "support/rooms/phase_room.h"

namespace {

using namespace qor;
using namespace qor::test;
using proc_t = auto_phase_calibrator_proc;
using s = basic_speaker;

// Walks the family's model list and returns the first entry whose type is the processor. The cast
// is to a reference, so an entry of another class throws std::bad_cast instead of being skipped,
// and a list without a processor ends in the logic_error. The result refers to the listed object
// itself, which is why its address can serve as the holder's profile.
vhk_gn4_base const& processor() {
    for (auto const* p : vhk_gn4_base::models()) {
        auto const& m = dynamic_cast<vhk_gn4_base const&>(*p);
        if (m.get_model_type() == gn4_model_type::processor) return m;
    }
    throw std::logic_error("no processor model");
}

constexpr double crossover = 80.0;
const std::string phase_setting = "BMSP111";  // profile 1, subwoofer 1
const std::string trial_sweep = "Z1QORCRP00000030;";
const std::string stop_sweep = "Z1QORCRP00000000;";

class current_receiver_phase_test : public ::testing::Test, protected noted_callbacks {
protected:
    current_receiver_phase_test() {
        for (const char* code : {"BMSP110", "BMSP111", "BMSP112"}) device->set(code, "0");
        // Stands in for device and room at once: it logs the text, remembers a phase setting,
        // starts or stops the sound for a sweep command, and leaves the reply to the scripted
        // device.
        connection->on_send = [this](std::string_view text) {
            const std::string t(text);
            {
                std::lock_guard lock(mutex);
                sent.push_back(t);
                // Queries share the prefix, and std::stod would throw on the "?;" left of one, so
                // only settings are parsed.
                if (t.rfind(phase_setting, 0) == 0 && t.find('?') == std::string::npos) {
                    // The prefix is seven characters long: "BMSP11160;" leaves "60;", and
                    // std::stod stops at the semicolon, giving 60.
                    phase = std::stod(t.substr(phase_setting.size()));
                }
            }
            changed.notify_all();
            if (t == trial_sweep) {
                // The room is summed at the phase sent last, so the setting has to arrive before
                // the sweep. A sweep with no phase before it plays at 0.
                capture->set_loop(s::subwoofer1(), room.period(phase));
                capture->play(s::subwoofer1());
            } else if (t == stop_sweep) {
                capture->play(nullptr);
            }
            return device->answer(text);
        };
        holder->dispatcher = &dispatcher;
        holder->engine = std::make_unique<connection_helper>(connection, clock);
        holder->profile = &processor();
        document.measurement_metadata.set_measurment_context_and_date(
            std::make_unique<gn4_priv::vhk_gn4_measurement_context>(gn4_model_type::processor), {});
        customization_info c;
        // This 80 equals the crossover the room is built with, and it is the value in the
        // "BMSP11080;" that the trial test expects; the subwoofer's own 120 does not appear there.
        c.speaker_combination_infos.insert({basic_speaker_combination::fronts(), {80, speaker_info_t::small}});
        c.subwoofer_combination_infos.insert({basic_speaker_combination::subwoofer1(), {120}});
        document.target_customizations_map[&basic_speaker_profile::profile1] = c;
        room.inherent_lag = 80.0;
    }
    // The order matters: the procedure goes first, while the capture and dispatcher it uses still
    // exist, then the background capture stops, and the drain comes last because queued callbacks
    // write to this fixture's members.
    ~current_receiver_phase_test() override {
        proc.reset();
        capture->stop_background();
        dispatcher.drain();
    }

    void start() {
        proc = proc_t::build_auto_phase_calibrator_proc(holder, capture->make_handle(), document);
        // One callback serves both the first and the later measurements, so rated holds all
        // reported phases in a single sequence.
        auto measured = [this](speaker const*, CCurve const&, double, double p) {
            note([&] { rated.push_back(p); });
        };
        proc->start_measuring([this] { note([&] { ++prompts; }); }, measured, measured,
                              [this](proc_t::err_t e) { note([&] { errors.push_back(e); }); },
                              [this] { note([&] { ++paused; }); }, [this] { note([&] { ++canceled; }); },
                              [this](proc_t::result_t r) { note([&] { results.push_back(std::move(r)); }); });
    }
    template <class P>
    void wait_for(P&& done) {
        wait_until(std::forward<P>(done), std::chrono::seconds(120));
    }

    std::vector<proc_t::err_t> errors;
    std::vector<double> rated;
    std::vector<proc_t::result_t> results;
    double phase = 0.0;
    int prompts = 0;
    int paused = 0;
    int canceled = 0;

    // Declared before the holder, which keeps a plain pointer to it, and so destroyed after it.
    test_dispatcher dispatcher;
    std::shared_ptr<scripted_receiver> device = scripted_processor();
    std::shared_ptr<fake_clock> clock = std::make_shared<fake_clock>();
    std::shared_ptr<scripted_connection> connection = std::make_shared<scripted_connection>(clock);
    std::shared_ptr<connection_holder> holder = std::make_shared<connection_holder>();
    std::shared_ptr<synthetic_capture> capture = std::make_shared<synthetic_capture>();
    phase_room room{processor().capabilities().chirp, crossover};
    file document;
    std::unique_ptr<proc_t> proc;
};

TEST_F(current_receiver_phase_test, without_an_uploaded_correction_nothing_is_swept) {
    // Has to be set before the start, since the run asks for this value on its way to the prompt.
    device->set("Z1QORVAL", "0");
    start();
    wait_for([&] { return errors.size() == 1; });
    EXPECT_EQ(errors[0], proc_t::not_uploaded);
    proc->resume();
    wait_for([&] { return canceled == 1; });
    dispatcher.drain();
    std::lock_guard lock(mutex);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "Z1QORVAL?;"), 1);
    const auto starts_with = [&](const char* prefix) {
        return std::count_if(sent.begin(), sent.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; });
    };
    // The bare prefix matches start, stop and query alike, so not even a stop may have been sent.
    EXPECT_EQ(starts_with("Z1QORCRP"), 0);
    EXPECT_EQ(starts_with("BMSP"), 0);
    EXPECT_EQ(sent.back(), "CTRL0?;");
    EXPECT_TRUE(results.empty());
}

TEST_F(current_receiver_phase_test, with_one_each_trial_sets_the_subwoofer_up_then_the_run_ends_on_the_stop) {
    capture->run_in_background(16384, std::chrono::milliseconds(20));
    start();
    wait_for([&] { return prompts == 1; });
    proc->resume();
    // Cancellation and errors end the wait too, so a failed run shows up in the assertions below
    // instead of using up the time limit.
    wait_for([&] { return results.size() == 1 || canceled > 0 || !errors.empty(); });
    dispatcher.drain();
    std::lock_guard lock(mutex);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(errors.empty());
    ASSERT_FALSE(rated.empty());
    // Every trial sweep follows its own settings: correction off, the crossover, the phase, the
    // polarity, correction on again.
    std::size_t trials = 0;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        if (sent[i] != trial_sweep) continue;
        ++trials;
        std::vector<std::string> settings;
        // Walks back from the sweep, skipping queries, until five settings are found. The test j--
        // > 0 compares before decrementing, so the first look is at i - 1 and the last at index 0.
        // Inserting at the front restores the order of sending.
        for (std::size_t j = i; j-- > 0 && settings.size() < 5;) {
            if (sent[j].find('?') == std::string::npos) settings.insert(settings.begin(), sent[j]);
        }
        // Stops the test before the indexing below if fewer than five settings came before the
        // sweep.
        ASSERT_EQ(settings.size(), 5u);
        EXPECT_EQ(settings[0], "BMSP11080;");
        // Only the prefix is compared, because the phase value changes from trial to trial.
        EXPECT_EQ(settings[1].rfind(phase_setting, 0), 0u);
        EXPECT_EQ(settings[2], "BMSP1120;");
        EXPECT_EQ(settings[3], "Z1QORMEN1;");
        EXPECT_EQ(settings[4], "Z1QORPRC1;");
    }
    // Not an equality, because a take can be swept without being rated, such as a settling take.
    EXPECT_GE(trials, rated.size());
    // The last sweep request is the stop, and control is given back after it.
    const auto last_sweep = std::find_if(sent.rbegin(), sent.rend(), [](const std::string& t) {
        return t.rfind("Z1QORCRP", 0) == 0 && t.find('?') == std::string::npos;
    });
    ASSERT_NE(last_sweep, sent.rend());
    EXPECT_EQ(*last_sweep, stop_sweep);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "CTRL00;"), 1);
    const auto& result = results[0];
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result.begin()->first, &basic_speaker_profile::profile1);
}

}  // namespace
