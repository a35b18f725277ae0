// The queries that read an earlier-family device's configuration into a new measurement
// context, through the real engine on the scripted earlier receiver.

#include <gtest/gtest.h>

#include <functional>

#include "procedures/measurement/auto_meas_context_proc.h"
#include "support/profiles/gn4_test_support.h"
#include "profiles/earlier_receivers/vhk_gn2_contexts.h"
#include "support/fakes/connection_holder_for_tests.h"
#include "support/devices/earlier_receivers.h"
#include "support/fakes/test_dispatcher.h"
#include "support/noted_callbacks.h"
#include "support/profiles/gn2_models.h"

namespace {

using namespace qor;
using namespace qor::gn2_priv;
using qor::test::engine_over_device;
using qor::test::gn2_of_type;
using p = basic_speaker_profile;
using texts = std::vector<std::string>;

// Appends the block end to end, so three checks repeated four times give twelve texts in order,
// and a count of zero gives an empty list.
texts repeated(const texts& block, std::size_t times) {
    texts all;
    for (std::size_t i = 0; i < times; ++i) {
        all.insert(all.end(), block.begin(), block.end());
    }
    return all;
}

// Walks the commands without a device, so no reply reaches the context. The first restart makes
// the walk begin at the first command; the second lets the caller use the same generator again
// from its start.
texts descriptions(command_generator& g) {
    texts all;
    g.restart();
    while (g.hasMore()) {
        all.emplace_back(g.pop()->description());
    }
    g.restart();
    return all;
}

struct query_row {
    gn2_model_type type;
    texts between;  // the queries between entering and leaving the correction mode
};

// The fixed commands frame the row: power on and enter the mode first, then the model's own
// queries, then leave the mode. The whole list is compared, so an extra, missing or misplaced
// query fails.
TEST(vhk_gn2_queries, each_model_asks_inside_the_correction_mode_what_it_has) {
    const texts checks{"QORSES04?;", "QORSES01?;", "QORSES02?;"};
    const texts backs{"QORSES04?;", "QORSES01?;", "QORSES02?;", "QORSES03?;"};
    const texts heights{"QORSES04?;", "QORSES01?;", "QORSES02?;", "QORSES03?;", "QORSES05?;", "QORSES06?;"};
    const texts level{"IDS?;", "QORCLS0?;"};
    // The first list is taken by value and returned, so the shared constants stay as they are and
    // calls can be nested.
    const auto join = [](texts a, const texts& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The repeat count is the model's number of profiles. Type 0 asks 2 + 4 × 3 = 14 queries, type
    // 8 asks 2 + 2 × 3 = 8, and type 2 asks 2 + 4 + 4 × 6 = 30. The type 4 and 7 rows ask neither
    // for the version nor for the offset.
    const query_row rows[] = {
        {4, {"QORSES07x?;", "QORSES02x?;"}},
        {7, {"QORSES07x?;", "QORSES02x?;"}},
        {0, join(level, repeated(checks, 4))},
        {8, join(level, repeated(checks, 2))},
        {9, join(level, repeated(backs, 2))},
        {2, join(join(level, {"QORBAS?;", "QORH2A?;", "QORH1S?;", "QORH2S?;"}), repeated(heights, 4))},
    };
    for (const query_row& r : rows) {
        SCOPED_TRACE(r.type);
        auto [generator, context] = gn2_of_type(r.type).pre_measurement_commands();
        ASSERT_TRUE(generator && context);
        texts expected{"Z1POW1;", "Z1POW?;", "QORREQ1;", "QORREQ?;"};
        expected.insert(expected.end(), r.between.begin(), r.between.end());
        expected.insert(expected.end(), {"QORREQ0;", "QORREQ?;"});
        // A new scripted receiver for each row keeps settings left by one model's run out of the
        // next.
        engine_over_device device(qor::test::scripted_earlier_receiver());
        bool ok = false;
        EXPECT_EQ(device.run(*generator, &ok), expected);
        EXPECT_TRUE(ok);
    }
}

// The generator is walked and not run, so the flags checked below are those the context was built
// with, before a reply could change them.
TEST(vhk_gn2_queries, a_sound_bar_has_its_centre_before_any_reply_and_names_its_wireless_surrounds) {
    auto [generator, context] = gn2_of_type(4).pre_measurement_commands();
    EXPECT_EQ(descriptions(*generator), (texts{"power on", "enter QOR mode", "subwoofers speaker check",
                                               "wireless surrounds speaker check", "exit QOR mode"}));
    // A cast to a reference throws std::bad_cast when the context is of another type, which ends
    // the test here.
    auto const& gn2 = dynamic_cast<vhk_measurement_context const&>(*context);
    ASSERT_EQ(gn2.profiles.size(), 1u);
    EXPECT_TRUE(gn2.profiles.at(&p::profile1).centers);
    EXPECT_FALSE(gn2.profiles.at(&p::profile1).surrounds);
}

// One reply and its effect at two moments: the field right after the run, and the same field after
// normalize(). Fields are read as doubles so that enums, flags, versions and offsets share one
// table.
struct reply_row {
    gn2_model_type type;
    std::string code;
    std::string value;
    bool ok;
    std::function<double(vhk_measurement_context const&)> field;
    double stored;
    double normalised;
};

TEST(vhk_gn2_queries, replies_fill_the_context_as_they_come_and_a_selection_past_its_last_fails) {
    const auto back_amp = [](vhk_measurement_context const& c) { return double(int(c.back_amp_selection)); };
    const auto height1 = [](vhk_measurement_context const& c) { return double(int(c.height1_selection)); };
    const auto subwoofers = [](vhk_measurement_context const& c) {
        return c.profiles.at(&p::profile2).subwoofers ? 1.0 : 0.0;
    };
    // Packs the version into one number, 1.5.3 becoming 153. This is unambiguous while the minor
    // and patch numbers stay below ten.
    const auto version = [](vhk_measurement_context const& c) {
        return double(c.mcu_version.major * 100 + c.mcu_version.minor * 10 + c.mcu_version.patch);
    };
    const auto offset = [](vhk_measurement_context const& c) { return c.chirp_level_offset; };
    // Selections are read as hexadecimal: "0B" is stored as 11 and fails the run, yet normalising
    // turns it into 9, while "A" is 10 and stays. A refused selection is still stored, but a
    // malformed version or offset leaves its field at zero.
    const reply_row rows[] = {
        {2, "QORH1S", "0B", false, height1, 11, 9},
        {2, "QORH1S", "A", true, height1, 10, 10},
        {1, "QORBAS", "3", true, back_amp, 3, 0},
        {1, "QORBAS", "1", true, back_amp, 1, 1},
        {1, "QORBAS", "4", false, back_amp, 4, 0},
        {0, "QORSES04", "0", true, subwoofers, 0, 0},
        {0, "QORSES04", "1", true, subwoofers, 1, 1},
        {0, "IDS", "1.5.3", true, version, 153, 153},
        {0, "IDS", "1.5", false, version, 0, 0},
        {0, "QORCLS0", "-2.5", true, offset, -2.5, -2.5},
        {0, "QORCLS0", "-2.5dB", false, offset, 0, 0},
    };
    for (const reply_row& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + " " + r.code + r.value);
        engine_over_device device(qor::test::scripted_earlier_receiver());
        device.device->set(r.code, r.value);
        auto [generator, context] = gn2_of_type(r.type).pre_measurement_commands();
        // Starts as the opposite of the expected result, so the check passes only if the run
        // really writes it.
        bool ok = !r.ok;
        device.run(*generator, &ok);
        EXPECT_EQ(ok, r.ok);
        auto& gn2 = dynamic_cast<vhk_measurement_context&>(*context);
        EXPECT_EQ(r.field(gn2), r.stored);
        // A failed run can end before the command that leaves the correction mode, so the mode is
        // checked for successful rows alone.
        if (r.ok) {
            EXPECT_EQ(device.device->value("QORREQ"), "0");
        }
        gn2.normalize();
        EXPECT_EQ(r.field(gn2), r.normalised);
    }
}

// Runs the whole context procedure for a type 2 model. The callbacks record their results through
// note(), and the tests take the mutex before they read them.
class vhk_gn2_context_procedure : public ::testing::Test, protected qor::test::noted_callbacks {
protected:
    void run() {
        auto holder = qor::test::make_holder(&dispatcher, &gn2_of_type(2), device.connection, device.clock);
        auto proc = auto_meas_context_proc::build_auto_meas_context_proc(
            holder, [this](auto_meas_context_proc::err_t e) { note([&] { errors.push_back(e); }); },
            [this] { note([&] { ++canceled; }); },
            [this](std::unique_ptr<measurement_context> c, std::string) {
                note([&] { contexts.push_back(std::move(c)); });
            });
        proc->start();
        // An error or a context ends the wait. A cancellation does not, so a run that was merely
        // canceled would go on to the time limit.
        wait_until([&] { return errors.size() + contexts.size() > 0; }, std::chrono::seconds(60));
        // The procedure is destroyed first and the dispatcher drained afterwards, so that work
        // still queued is dealt with before a test looks at the results.
        proc.reset();
        dispatcher.drain();
    }

    // Declared ahead of the dispatcher, the device is destroyed after it.
    engine_over_device device{qor::test::scripted_earlier_receiver()};
    qor::test::test_dispatcher dispatcher;
    std::vector<auto_meas_context_proc::err_t> errors;
    std::vector<std::unique_ptr<measurement_context>> contexts;
    int canceled = 0;
};

TEST_F(vhk_gn2_context_procedure, the_receivers_configuration_fills_the_new_documents_context) {
    run();
    std::lock_guard lock(mutex);
    ASSERT_EQ(contexts.size(), 1u);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(canceled, 0);
    auto const& gn2 = dynamic_cast<vhk_measurement_context const&>(*contexts[0]);
    EXPECT_EQ(gn2.mcu_version, (version_t{1, 5, 3}));
    EXPECT_EQ(gn2.chirp_level_offset, -2.5);
    EXPECT_EQ(gn2.back_amp_selection, GN2BackAmpSelection::zone_2);
    EXPECT_EQ(gn2.height1_selection, GN2Height1Selection::front_dolby);
    EXPECT_EQ(gn2.height2_selection, GN2Height2Selection::back_dolby);
    // The scripted replies are the same for the profiles, so each must show the five groups as
    // present and the subwoofers as absent.
    for (auto const& [profile, s] : gn2.profiles) {
        SCOPED_TRACE(std::string(profile->name()));
        EXPECT_TRUE(s.centers && s.surrounds && s.backs && s.heights_1 && s.heights_2);
        EXPECT_FALSE(s.subwoofers);
    }
    EXPECT_EQ(device.device->value("QORREQ"), "0");
}

// 0B is 11, past the last selection. The QORH2S query normally follows QORH1S directly, so its
// absence shows that the run stopped at the bad reply. Comparing the whole error list also rules
// out a second report.
TEST_F(vhk_gn2_context_procedure, a_height_selection_past_its_last_reports_one_query_error) {
    device.device->set("QORH1S", "0B");
    run();
    std::lock_guard lock(mutex);
    EXPECT_TRUE(contexts.empty());
    EXPECT_EQ(errors, (std::vector<auto_meas_context_proc::err_t>{auto_meas_context_proc::query_failed}));
    EXPECT_EQ(device.device->times_heard("QORH2S?;"), 0u);
}

}  // namespace
