// The current receivers' quick-measurement context and automatic level manager.

#include <gtest/gtest.h>

#include <functional>

#include "device/basic_command_generator.h"
#include "profiles/current_receivers/vhk_gn4_auto_level_manager.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "support/profiles/gn4_test_support.h"

namespace {

using namespace qor;
using namespace qor::gn4_priv;
using t = gn4_model_type;
using p = basic_speaker_profile;
using texts = std::vector<std::string>;

// The setter texts of a generator's commands.
texts setters(command_generator& g) {
    // Rewinds before reading, so a generator that was already walked can be passed in. It is left
    // at its end, so a caller that wants to pop from it again has to restart it.
    texts out;
    g.restart();
    while (g.hasMore()) {
        out.emplace_back(g.pop()->setter().text);
    }
    return out;
}

// The quick context asks the whole set-up first and then adds its own tail: one LCSP query for
// each profile and a single validity query at the end. That makes five more for a four-profile
// model and two for the two-channel one.
TEST(vhk_gn4_quick_context, every_profile_of_the_model_is_offered_enabled_and_asked_for_its_reference_level) {
    struct row {
        t type;
        std::vector<speaker_profile const*> profiles;
        texts tail;  // the queries after the set-up queries
    };
    // Profiles are compared by address and in order, so the context must return these same shared
    // objects and not copies of them.
    const std::vector<speaker_profile const*> four{&p::profile1, &p::profile2, &p::profile3, &p::profile4};
    const texts four_levels{"LCSP10?;", "LCSP20?;", "LCSP30?;", "LCSP40?;", "Z1QORVAL?;"};
    const row rows[] = {
        {t::receiver_base, four, four_levels},    {t::receiver_plus, four, four_levels},
        {t::receiver_top, four, four_levels},     {t::processor, four, four_levels},
        {t::processor_top, four, four_levels},    {t::receiver_compact, four, four_levels},
        {t::two_channel, {&p::profile1}, {"LCSP10?;", "Z1QORVAL?;"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        vhk_gn4_quick_measurement_context quick(r.type);
        EXPECT_EQ(quick.get_profiles(), r.profiles);
        ASSERT_EQ(quick.context.values.profiles.size(), r.profiles.size());
        for (auto const& [profile, values] : quick.context.values.profiles) {
            EXPECT_TRUE(values.enabled) << profile->name();
        }
        // Any value other than -6.0 will do; building the queries has to put the offset back.
        quick.context.values.chirp_level_offset = 2.0;
        auto queries = quick.build_queries();
        // The length of the set-up part is taken from a plain context of the same model instead of
        // a fixed number, so this test keeps working when set-up queries are added or removed.
        const std::size_t setup = vhk_gn4_measurement_context(r.type).build_queries().size();
        // An assertion that stops the test, because the two counts show where the tail begins and
        // ends.
        ASSERT_EQ(queries.size(), setup + r.tail.size());
        texts tail;
        for (std::size_t i = setup; i < queries.size(); ++i) {
            tail.emplace_back(queries[i]->getter().text);
            EXPECT_TRUE(queries[i]->setter().text.empty());
        }
        EXPECT_EQ(tail, r.tail);
        EXPECT_EQ(quick.get_chirp_level_offset(), -6.0);
        EXPECT_EQ(quick.get_measured_speakers(&p::profile1), quick.context.get_measured_speakers(&p::profile1));
    }
}

// The rows share one context and build on each other. The level -12.5 stays through the rejected
// "-3dB" and through the later validity reply.
TEST(vhk_gn4_quick_context, replies_set_the_valid_flag_and_the_reference_levels) {
    struct row {
        std::string code;
        std::string value;
        VGR result;
        bool valid;
        double level2;
    };
    // Validity is read as a hexadecimal digit, so "A" counts as valid, while "x" fails and leaves
    // the flag as it was.
    const row rows[] = {
        {"Z1QORVAL", "1", VGR::done, true, 0.0},      {"Z1QORVAL", "0", VGR::done, false, 0.0},
        {"Z1QORVAL", "x", VGR::failed, false, 0.0},   {"LCSP20", "-12.5", VGR::done, false, -12.5},
        {"LCSP20", "-3dB", VGR::failed, false, -12.5}, {"Z1QORVAL", "A", VGR::done, true, -12.5},
    };
    vhk_gn4_quick_measurement_context quick(t::processor);
    auto queries = quick.build_queries();
    for (const row& r : rows) {
        SCOPED_TRACE(r.code + r.value);
        bool found = false;
        for (auto& q : queries) {
            if (q->getter().text == r.code + "?;") {
                found = true;
                EXPECT_EQ(q->verify_getter(r.code + r.value), r.result);
            }
        }
        EXPECT_TRUE(found);
        for (auto const* profile : quick.get_profiles()) {
            // One flag answers for each profile, as the device reports a single validity and not
            // one for each profile.
            EXPECT_EQ(quick.can_apply_correction(profile), r.valid) << profile->name();
        }
        EXPECT_EQ(quick.reference_levels.at(&p::profile2), r.level2);
        EXPECT_EQ(quick.reference_levels.at(&p::profile1), 0.0);
        EXPECT_EQ(quick.get_chirp_level_offset(), -6.0);
    }
}

TEST(vhk_gn4_quick_context, set_up_and_sweeps_carry_the_profile_number_and_the_speakers_bit) {
    using s = basic_speaker;
    vhk_gn4_quick_measurement_context quick(t::processor);
    struct row {
        // A function and not a finished generator, so each call on the context is made when its
        // row is reached.
        std::function<std::unique_ptr<command_generator>()> make;
        texts sent;
    };
    // With processing off, both set-up commands carry 0 whatever the profile; with it on they
    // carry the profile number. A sweep sends eight hexadecimal digits with a single bit set:
    // 00000010 is bit 4 for the left speaker and 00040000 is bit 18 for the right height 3
    // speaker. Stopping and tearing down both send the mask with no bit set.
    const row rows[] = {
        {[&] { return quick.set_up(false, &p::profile3); }, {"Z1QORMEN0;", "Z1QORPRC0;"}},
        {[&] { return quick.set_up(true, &p::profile3); }, {"Z1QORMEN3;", "Z1QORPRC3;"}},
        {[&] { return quick.set_up(true, &p::profile1); }, {"Z1QORMEN1;", "Z1QORPRC1;"}},
        {[&] { return quick.start_sweep(s::left()); }, {"Z1QORCRP00000010;"}},
        {[&] { return quick.start_sweep(s::subwoofer3()); }, {"Z1QORCRP00000004;"}},
        {[&] { return quick.start_sweep(s::height_3_right()); }, {"Z1QORCRP00040000;"}},
        {[&] { return quick.stop_sweep(); }, {"Z1QORCRP00000000;"}},
        {[&] { return quick.tear_down(true, &p::profile3); }, {"Z1QORCRP00000000;"}},
    };
    for (const row& r : rows) {
        auto g = r.make();
        EXPECT_EQ(setters(*g), r.sent);
    }
    // The combined speaker has no bit of its own, so the call itself throws before a generator is
    // returned.
    EXPECT_THROW(quick.start_sweep(s::combined_speaker()), std::invalid_argument);
    static const basic_speaker_profile other("Other");
    // The profile is checked even with processing off, although its number would not be sent then.
    EXPECT_THROW(quick.set_up(false, &other), std::invalid_argument);
}

TEST(vhk_gn4_level_manager, levels_go_to_the_devices_scale_and_model_types_0_to_4_take_none_below_minus_18_5) {
    struct row {
        t type;
        double level;
        double after;
        std::string sent;
    };
    // Types 0 to 4 are sent 31.5 lower: -6.0 goes out as -37.5. A level below -18.5 is raised
    // first, so -20.0 also ends at -50.0. Texts have one decimal: -18.49 gives -49.99 and is sent
    // as -50.0, and 3.25 gives -28.25 and is sent as -28.2. The compact and two-channel models
    // send the level unchanged.
    const row rows[] = {
        {t::receiver_top, -20.0, -18.5, "Z1QORCLO-50.0;"},  {t::receiver_base, -6.0, -6.0, "Z1QORCLO-37.5;"},
        {t::processor_top, -18.5, -18.5, "Z1QORCLO-50.0;"}, {t::receiver_compact, -20.0, -20.0, "Z1QORCLO-20.0;"},
        {t::two_channel, -20.0, -20.0, "Z1QORCLO-20.0;"},   {t::processor, -18.49, -18.49, "Z1QORCLO-50.0;"},
        {t::receiver_plus, 3.25, 3.25, "Z1QORCLO-28.2;"},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        vhk_gn4_auto_level_manager manager(r.type);
        // A copy, because set_chirp_level takes the level by reference and writes the raised value
        // back to its caller.
        double level = r.level;
        auto g = manager.set_chirp_level(level);
        EXPECT_EQ(level, r.after);
        EXPECT_EQ(setters(*g), texts{r.sent});
        // The setters helper above left the generator at its end, so it is rewound before its
        // command is taken.
        g->restart();
        command* c = g->pop();
        EXPECT_TRUE(c->setter().expect_reply);
        EXPECT_EQ(c->getter().text, "Z1QORCLO?;");
        EXPECT_EQ(c->description(), "Setting chirp level");
        // The plain command sends the level as it is given.
        const double given = r.level;
        EXPECT_EQ(setters(*manager.chirp_level_commands(given)).size(), 1u);
    }
    // Through the profile, on the engine: the device takes the value and reports it back.
    qor::test::engine_over_device device(qor::test::scripted_processor());
    gn4_priv::vhk_gn4_measurement_context context(t::processor);
    // Below the limit: it is raised to -18.5, and 31.5 less gives the -50.0 that the device hears
    // and keeps.
    double level = -25.0;
    auto g = qor::test::gn4_model(t::processor).get_auto_level_manager(context)->set_chirp_level(level);
    bool ok = false;
    EXPECT_EQ(device.run(*g, &ok), (texts{"Z1QORCLO-50.0;", "Z1QORCLO?;"}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(level, -18.5);
    EXPECT_EQ(device.device->value("Z1QORCLO"), "-50.0");
}

TEST(vhk_gn4_level_manager, the_check_reads_the_device_level_back_on_the_applications_scale) {
    struct row {
        std::string value;
        VGR result;
        double level;
    };
    const row rows[] = {
        {"0", VGR::done, -6.0},       {"-9.5", VGR::done, -6.0},  {"-10", VGR::done, -41.5},
        {"-37.5", VGR::done, -69.0}, {"12dB", VGR::failed, 1.0}, {"-10.5", VGR::done, -42.0},
    };
    for (const t type : {t::receiver_base, t::two_channel}) {
        vhk_gn4_auto_level_manager manager(type);
        for (const row& r : rows) {
            SCOPED_TRACE(r.value);
            // No accepted reply gives 1.0, so finding it after "12dB" shows that a failed reply
            // leaves the level untouched.
            double level = 1.0;
            auto g = manager.chirp_level_check(level);
            g->restart();
            command* c = g->pop();
            EXPECT_EQ(c->getter().text, "Z1QORCLO?;");
            EXPECT_TRUE(c->setter().text.empty());
            EXPECT_EQ(c->verify_getter("Z1QORCLO" + r.value), r.result);
            EXPECT_EQ(level, r.level);
            // The check is a single query with no setter, so asking for the level does not change
            // it.
            EXPECT_FALSE(g->hasMore());
        }
    }
}

}  // namespace
