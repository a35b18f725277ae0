// The powered-subwoofer family: models, registry, capabilities, firmware managers, command
// texts, contexts, properties, upload and erase.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "support/profiles/command_texts.h"
#include "device/base_firmware_manager.h"
#include "device/basic_property_impl.h"
#include "device/command_value_text.h"
#include "device/target_profile_manager.h"
#include "device/upload_arguments.h"
#include "profiles/registry/all_families.h"
#include "profiles/subwoofers/ozb_subs.h"
#include "profiles/subwoofers/ozb_subs_detail.h"
#include "simulator/ozb_demo_models.h"

namespace qor {
namespace {

using test::sent_command;
using test::setters_of;
using test::texts_of;

// Fills the registry during static initialisation, since model() and the lookups below depend on
// it.
const bool installed = [] {
    profiles::install_all_families();
    return true;
}();

// Throws on an unknown code and on a model of another family alike, so callers can use the
// reference without a null check and a mistyped code fails its test with a clear message.
ozb_subs const& model(std::string_view code) {
    auto const* p = dynamic_cast<ozb_subs const*>(target_profile_manager::LookupAnyByModel(code));
    if (p == nullptr) throw std::runtime_error("no model " + std::string(code));
    return *p;
}

// These two stand for their generations in the tests below: SN12 has newer_dsp set and 15 biquads,
// HM12 has it clear and 10.
ozb_subs const& newer() { return model("SN12"); }
ozb_subs const& older() { return model("HM12"); }

// Counts the terminating zero in the view, as the family's own property names do.
std::string_view with_nul(const char* name) { return std::string_view(name, std::char_traits<char>::length(name) + 1); }

TEST(ozb_subs_models, every_model_is_registered_with_its_firmware_manager) {
    ASSERT_TRUE(installed);
    const auto& models = ozb_subs::models();
    ASSERT_EQ(models.size(), 26u);
    // A set, so two models sharing a code would leave it with fewer than 26 entries.
    std::set<std::string_view> codes;
    int selcourt = 0, holmund = 0, newer_count = 0, lockout = 0, dev = 0;
    for (auto const* p : models) {
        codes.insert(p->name());
        EXPECT_EQ(target_profile_manager::LookupAnyByModel(p->name()), p) << p->name();
        ASSERT_NE(p->lookup_firmware_manager(), nullptr) << p->name();
        auto const& s = dynamic_cast<ozb_subs const&>(*p);
        // The upper 16 bits of the product id are the vendor, which must agree with the brand.
        const std::uint32_t vendor = s.product_id >> 16;
        if (p->brand() == Brand::SELCOURT) {
            ++selcourt;
            EXPECT_EQ(vendor, 0x24F3u);
        } else {
            ASSERT_EQ(p->brand(), Brand::HOLMUND);
            ++holmund;
            EXPECT_EQ(vendor, 0x1B35u);
        }
        // Added as a number, so the total counts models only as long as newer_dsp is 0 or 1. With
        // 17 newer models, 9 of the 26 are older.
        newer_count += s.newer_dsp;
        lockout += s.has_touch_panel_lockout ? 1 : 0;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        dev += p->friendly_name().rfind("Dev: ", 0) == 0 ? 1 : 0;
        auto const& fw = dynamic_cast<base_firmware_manager const&>(*p->lookup_firmware_manager());
        // The firmware variant follows the generation, not the brand.
        EXPECT_EQ(fw.variant_id, s.newer_dsp != 0 ? 4u : 2u);
        EXPECT_EQ(fw.product_id, s.product_id);
        EXPECT_EQ(fw.block_size, 128u);
        EXPECT_EQ(fw.resume_from, (version_t{0, 2, 0}));
    }
    EXPECT_EQ(codes.size(), 26u);
    EXPECT_EQ(selcourt, 12);
    EXPECT_EQ(holmund, 14);
    EXPECT_EQ(newer_count, 17);
    EXPECT_EQ(lockout, 3);
    EXPECT_EQ(dev, 10);

    // Each application type offers its own brand only. The two counts add up to all 26 models, so
    // development boards are offered too.
    const target_profile_manager h(AppType::holmund_subwoofers);
    const target_profile_manager s(AppType::selcourt_subwoofers);
    EXPECT_EQ(h.get_all_supported_target_devices().size(), 14u);
    EXPECT_EQ(s.get_all_supported_target_devices().size(), 12u);
    // The simulator's demo models must exist in the registry, or a simulated device could not be
    // matched to a profile.
    for (auto code : device_shim::OZB_DEMO_MODEL_CODES) {
        EXPECT_NE(target_profile_manager::LookupAnyByModel(code), nullptr) << code;
    }
}

TEST(ozb_subs_models, firmware_file_names_and_carried_versions) {
    struct row {
        const char* code;
        const char* file;
        version_t carried;
    };
    // The file name is a label and the carried version. The label is usually the model code, but
    // SN12 appears as "Selcourt N12". A new firmware changes both the name and the version here.
    for (const row& r : std::vector<row>{{"SN12", "Selcourt N12 v1.1.360.upd", {1, 1, 360}},
                                         {"HT10", "HT10 v1.1.103.upd", {1, 1, 103}},
                                         {"HM12", "HM12 v0.2.7268.upd", {0, 2, 7268}},
                                         {"SDEV1", "SDEV1 v0.0.0.upd", {0, 0, 0}}}) {
        SCOPED_TRACE(r.code);
        auto const& fw = dynamic_cast<base_firmware_manager const&>(*model(r.code).lookup_firmware_manager());
        EXPECT_EQ(fw.file_name, r.file);
        EXPECT_EQ(fw.target_version, r.carried);
    }
    // A development board never asks for an update.
    EXPECT_FALSE(model("SDEV1").lookup_firmware_manager()->check_if_needs_update(version_t{0, 0, 0}).needed);
    // 1.1.200 is below the carried 1.1.360, so an update is asked for, and the version required is
    // returned as text.
    const auto needed = model("SN12").lookup_firmware_manager()->check_if_needs_update(version_t{1, 1, 200});
    EXPECT_TRUE(needed.needed);
    EXPECT_EQ(needed.required_version, "1.1.360");

    auto [start, stop, context] = model("SN12").lookup_firmware_manager()->get_update_setup();
    ASSERT_NE(start, nullptr);
    ASSERT_NE(stop, nullptr);
    EXPECT_NE(context, nullptr);
    // texts_of leaves the commands in the generator, which is why they can still be popped for
    // their delays further down.
    EXPECT_EQ(texts_of(*start), (std::vector<sent_command>{{"Acquiring exclusive control...", "CTRL1;", "CTRL?;"},
                                                           {"power on", "Z1POW1;", "Z1POW?;"}}));
    // An update that does not complete gives the control back and leaves the power on.
    EXPECT_EQ(texts_of(*stop), (std::vector<sent_command>{{"Releasing exclusive control...", "CTRL0;", "CTRL?;"}}));
    // Commands come out in sending order: first taking control, then power on, which is given six
    // times as long a delay.
    EXPECT_EQ(start->pop()->setter().delay.count(), 5000);
    EXPECT_EQ(start->pop()->setter().delay.count(), 30000);
}

TEST(ozb_subs_models, capabilities_of_both_generations) {
    const auto& n = newer().capabilities();
    const auto& o = older().capabilities();
    EXPECT_EQ(n.biquads_per_channel, 15);
    EXPECT_EQ(o.biquads_per_channel, 10);
    // The rates differ between generations. An equaliser for upload is stored under its model's
    // rate, so the two cannot be exchanged.
    EXPECT_EQ(n.sampling_frequencies, (std::vector<sampling_frequency const*>{&basic_sampling_frequency::f48000}));
    EXPECT_EQ(o.sampling_frequencies, (std::vector<sampling_frequency const*>{&basic_sampling_frequency::f46875}));
    // The sweep limits are whole multiples of 48000 / 65536 = 0.732421875 Hz: 17 steps give
    // 12.451171875, 680 give 498.046875 and 31569 give 23121.826171875. A double holds these
    // exactly, so comparing for equality is sound.
    EXPECT_EQ(n.chirp.f_stop, 23121.826171875);
    EXPECT_EQ(o.chirp.f_stop, 498.046875);
    // From here on the generations must agree; only biquads, rate and the top of the sweep differ
    // above.
    for (auto const* c : {&n, &o}) {
        EXPECT_EQ(c->chirp.f_start, 12.451171875);
        EXPECT_EQ(c->chirp.length, 65536u);
        EXPECT_EQ(c->chirp.sample_rate, 48000u);
        EXPECT_EQ(c->trim_limit_db, 24.0);
        EXPECT_EQ(c->reference_level_db, 75.0);
        EXPECT_EQ(c->min_eq_frequency, 15.0);
        EXPECT_EQ(c->max_eq_frequency, 400.0);
        EXPECT_EQ(c->max_profile_name_length, 8);
        EXPECT_EQ(c->profiles, (std::vector<speaker_profile const*>{&basic_speaker_profile::profile1}));
        EXPECT_EQ(c->speakers, (std::vector<speaker const*>{basic_speaker::subwoofer()}));
        EXPECT_EQ(c->combinations, (std::vector<speaker_combination const*>{basic_speaker_combination::subwoofers()}));
    }
    // Neither generation can adjust its phase (the family has no automatic phase manager), so
    // neither offers the phase rows or the phase adjustment.
    for (auto const* c : {&n, &o}) {
        EXPECT_EQ(std::make_tuple(c->supports_correction, c->supports_phase_filter, c->shows_phase_filter),
                  std::make_tuple(true, false, false));
    }
    EXPECT_EQ(older().lookup_auto_phase_manager(), nullptr);
    EXPECT_EQ(newer().lookup_auto_phase_manager(), nullptr);

    const auto& settings = ozb_subs::combination_settings();
    EXPECT_FALSE(settings.full_range_without_sub);
    // 37 values from 120 to 300 fit steps of 5, as (300 - 120) / 5 + 1 = 37. The test fixes the
    // count and the two ends, not the spacing between them.
    ASSERT_EQ(settings.crossovers.size(), 37u);
    EXPECT_EQ(settings.crossovers.front(), 120u);
    EXPECT_EQ(settings.crossovers.back(), 300u);
    EXPECT_TRUE(settings.full_range_crossovers.empty());
    EXPECT_EQ(settings.max_crossover, 80u);

    // Null means no automatic level, so callers have to check. The older generation also keeps its
    // context's level offset at 0 whatever is set.
    EXPECT_EQ(older().get_auto_level_manager(*older().pre_measurement_commands().second), nullptr);
    EXPECT_NE(newer().get_auto_level_manager(*newer().pre_measurement_commands().second), nullptr);
    EXPECT_EQ(newer().reserved_commands(), nullptr);
    EXPECT_EQ(newer().make_self_update_firmware_manager(), nullptr);
    EXPECT_EQ(newer().lookup_pairing_manager(), nullptr);
    EXPECT_EQ(newer().lookup_auto_phase_manager(), nullptr);
}

TEST(ozb_subs_commands, sweep_calibration_power_and_control) {
    auto ctx = newer().pre_measurement_commands().second;
    auto* sub = basic_speaker::subwoofer();
    auto* none = basic_speaker::not_a_speaker();
    // The older generation sets the level before every sweep command, the newer one sends the
    // sweep alone. Descriptions are compared letter for letter, so a change of wording in the
    // family has to be made here too.
    EXPECT_EQ(texts_of(*older().chirp_commands(*ctx, sub, false)),
              (std::vector<sent_command>{{"Setting calibration levle to 0 dB", "QORCLS0;", "QORCLS?;"},
                                         {"Starting the QOR sweep for speaker 'Subwoofer'", "QORCRP1;", "QORCRP?;"}}));
    EXPECT_EQ(setters_of(*newer().chirp_commands(*ctx, sub, false)), (std::vector<std::string>{"QORCRP1;"}));
    // not_a_speaker turns the same command into a stop, with 0 in place of 1.
    EXPECT_EQ(texts_of(*newer().chirp_commands(*ctx, none, false)),
              (std::vector<sent_command>{{"Starting the QOR sweep for speaker 'None'", "QORCRP0;", "QORCRP?;"}}));
    EXPECT_EQ(setters_of(*older().chirp_commands(*ctx, none, true)),
              (std::vector<std::string>{"QORCLS0;", "QORCRP0;"}));
    // A speaker other than the subwoofer gives a null generator and not an empty one, so the
    // result must be checked before use.
    EXPECT_EQ(newer().chirp_commands(*ctx, basic_speaker::left(), false), nullptr);

    for (auto const* p : {&newer(), &older()}) {
        // Calibration sends its level on both generations, unlike the ordinary sweep, and at -20
        // dB.
        EXPECT_EQ(texts_of(*p->calibrate()),
                  (std::vector<sent_command>{{"Setting calibration levle to -20 dB", "QORCLS-20;", "QORCLS?;"},
                                             {"Starting the QOR sweep for calibration", "QORCRP1;", "QORCRP?;"}}));
        auto power = p->power_on_commands();
        EXPECT_EQ(texts_of(*power), (std::vector<sent_command>{{"power on", "Z1POW1;", "Z1POW?;"}}));
        EXPECT_EQ(power->pop()->setter().delay.count(), 30000);
        // The order matters: control is taken first, then the power goes on, and the measurement
        // settings come last.
        EXPECT_EQ(texts_of(*p->exclusive_control_commands(true, true, ctx.get())),
                  (std::vector<sent_command>{{"Acquiring exclusive control...", "CTRL1;", "CTRL?;"},
                                             {"power on", "Z1POW1;", "Z1POW?;"},
                                             {"Preparing for measurement...", "QORMEN0;", "QORMEN?;"},
                                             {"Preparing for measurement...", "QORPRC0;", "QORPRC?;"}}));
        // Without measurement the two preparation commands are left out, and no context is needed.
        EXPECT_EQ(setters_of(*p->exclusive_control_commands(true, false, nullptr)),
                  (std::vector<std::string>{"CTRL1;", "Z1POW1;"}));
        // Giving control back is the same single command in either mode. It does not undo the
        // power or the measurement settings.
        for (bool measurement : {true, false}) {
            EXPECT_EQ(texts_of(*p->exclusive_control_commands(false, measurement, nullptr)),
                      (std::vector<sent_command>{{"Releasing exclusive control...", "CTRL0;", "CTRL?;"}}));
        }
        // Only the power is switched on here; taking control is left to
        // exclusive_control_commands.
        auto [pre, context] = p->pre_measurement_commands();
        EXPECT_EQ(texts_of(*pre), (std::vector<sent_command>{{"power on", "Z1POW1;", "Z1POW?;"}}));
        EXPECT_EQ(context->get_position_count(&basic_speaker_profile::profile1), 5u);
        EXPECT_EQ(texts_of(*p->erase_commands()),
                  (std::vector<sent_command>{{"Erasing QOR", "PRGS11;", "PRGS1?;"}}));
        // An empty generator, not a null one, so it can be used without a check.
        EXPECT_EQ(p->get_poke_commands()->approxCount(), 0u);
    }
}

TEST(ozb_subs_commands, auto_level_manager) {
    // The context is a temporary that ends with this statement, while the manager is used to the
    // end of the test, so the manager must not depend on it staying alive.
    auto m = newer().get_auto_level_manager(*newer().pre_measurement_commands().second);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(texts_of(*m->chirp_level_commands(-6.0)),
              (std::vector<sent_command>{{"Setting chirp level", "QORCLS-6;", "QORCLS?;"}}));
    // The level is written without needless decimals: -6.0 becomes "-6" and -12.5 keeps its
    // fraction.
    EXPECT_EQ(setters_of(*m->chirp_level_commands(-12.5)), (std::vector<std::string>{"QORCLS-12.5;"}));

    struct row {
        const char* reply;
        VGR verdict;
        double level;
    };
    // A number followed by other text fails as a whole instead of being read as -4.5, and a reply
    // to some other command is unrelated and not an error. In both cases the level has to stay
    // untouched.
    for (const row& r : std::vector<row>{{"QORCLS-4.5", VGR::done, -4.5},
                                         {"QORCLS-4.5dB", VGR::failed, 3.0},
                                         {"VOL-20", VGR::unrelated, 3.0}}) {
        SCOPED_TRACE(r.reply);
        // 3.0 is none of the replies' values, so it shows whether the check wrote to the variable.
        double level = 3.0;
        // The generator keeps a reference to level and writes to it when the reply is verified, so
        // the variable must outlive the generator.
        auto g = m->chirp_level_check(level);
        ASSERT_EQ(g->approxCount(), 1u);
        command* c = g->pop();
        EXPECT_EQ(c->description(), "reference level check");
        // An empty setter makes this a pure query that changes nothing on the device.
        EXPECT_EQ(c->setter().text, "");
        EXPECT_EQ(c->getter().text, "QORCLS?;");
        EXPECT_EQ(c->verify_getter(r.reply), r.verdict);
        EXPECT_EQ(level, r.level);
    }
}

TEST(ozb_subs_commands, quick_measurement_validity_query) {
    auto [older_pre, older_ctx] = older().pre_quick_measurement_commands();
    EXPECT_EQ(setters_of(*older_pre), (std::vector<std::string>{"Z1POW1;"}));
    // The older generation sends no validity query, so its context has no answer to go by and
    // reports that correction cannot be applied.
    EXPECT_FALSE(older_ctx->can_apply_correction(&basic_speaker_profile::profile1));

    struct row {
        const char* reply;
        VGR verdict;
        bool valid;
    };
    // The character right after the code decides: "1F" still counts as valid, while an X fails and
    // leaves the answer at false.
    for (const row& r : std::vector<row>{{"QORVAL0", VGR::done, false},
                                         {"QORVAL1", VGR::done, true},
                                         {"QORVAL1F", VGR::done, true},
                                         {"QORVALX", VGR::failed, false}}) {
        SCOPED_TRACE(r.reply);
        // A new pair for each row, so that a valid answer from one reply cannot carry over to the
        // next.
        auto [pre, ctx] = newer().pre_quick_measurement_commands();
        EXPECT_EQ(texts_of(*pre), (std::vector<sent_command>{{"qor valid check", "", "QORVAL?;"},
                                                             {"power on", "Z1POW1;", "Z1POW?;"}}));
        // Verifying the reply is what writes the answer into the context. The two are returned as
        // a pair and the context has to live while the replies come in.
        EXPECT_EQ(pre->pop()->verify_getter(r.reply), r.verdict);
        EXPECT_EQ(ctx->can_apply_correction(&basic_speaker_profile::profile1), r.valid);
    }
}

TEST(ozb_subs_contexts, json_round_trip_and_defaults) {
    auto from = [](const char* text) { return newer().measurement_context_from_json(nlohmann::json::parse(text)); };
    // Missing fields take their defaults, 5 positions and level 0, and a value that is not an
    // object is read the same way instead of being refused.
    auto empty = from("{}");
    EXPECT_EQ(empty->get_position_count(nullptr), 5u);
    EXPECT_EQ(empty->get_chirp_level_offset(), 0.0);
    EXPECT_EQ(from("[1, 2]")->get_position_count(nullptr), 5u);

    auto ctx = from(R"({"num_pos": 8, "level": -4.5})");
    EXPECT_EQ(ctx->get_position_count(nullptr), 8u);
    EXPECT_EQ(ctx->get_chirp_level_offset(), -4.5);
    const auto j = newer().measurement_context_to_json(*ctx);
    EXPECT_EQ(j, nlohmann::json::parse(R"({"version": 1, "num_pos": 8, "level": -4.5})"));
    // JSON numbers compare equal across types, so 8 and 8.0 would pass the comparison above. These
    // two checks fix the types that are written.
    EXPECT_TRUE(j["num_pos"].is_number_unsigned());
    EXPECT_TRUE(j["level"].is_number_float());
    EXPECT_TRUE(newer().measurement_context_from_json(j)->equals(*ctx));

    // newer_dsp comes from the model that reads the document.
    auto read_by_older = older().measurement_context_from_json(j);
    // The older generation has no adjustable level, so the -4.5 in the document is dropped, and
    // the contexts then differ.
    EXPECT_EQ(read_by_older->get_chirp_level_offset(), 0.0);
    EXPECT_FALSE(read_by_older->equals(*ctx));

    // A field that is present with the wrong type is an error, in contrast to one that is absent.
    // Text holding a number is not converted.
    EXPECT_THROW(from(R"({"num_pos": "8"})"), nlohmann::json::type_error);
    EXPECT_THROW(from(R"({"level": null})"), nlohmann::json::type_error);
}

// A count that no unsigned 64-bit number holds is refused, never converted (which would be
// undefined); a fraction that fits is truncated.
TEST(ozb_subs_contexts, a_position_count_beyond_the_unsigned_range_is_refused) {
    auto from = [](const char* text) { return newer().measurement_context_from_json(nlohmann::json::parse(text)); };
    // 18446744073709551616.0 is 2 to the power of 64, the smallest value too large to fit.
    // Negative numbers and booleans are refused too, whether or not they have a fraction.
    for (const char* text : {R"({"num_pos": 1e20})", R"({"num_pos": 18446744073709551616.0})", R"({"num_pos": -1})",
                             R"({"num_pos": -1.5})", R"({"num_pos": true})"}) {
        EXPECT_THROW(from(text), nlohmann::json::type_error) << text;
    }
    EXPECT_EQ(from(R"({"num_pos": 7.9})")->get_position_count(nullptr), 7u);
    // The largest count allowed. It is parsed as an integer; taken through a double it would round
    // up to 2 to the power of 64 and be refused.
    EXPECT_EQ(from(R"({"num_pos": 18446744073709551615})")->get_position_count(nullptr), 18446744073709551615u);
}

TEST(ozb_subs_contexts, measurement_context_operations) {
    auto* p1 = &basic_speaker_profile::profile1;
    auto* sub = basic_speaker::subwoofer();
    // The arguments are the number of positions, newer_dsp and the level offset.
    ozb_subs_detail::measurement_context_implementation ctx(7, 1, 0.0);
    auto plan = ctx.get_measurement_plan();
    ASSERT_EQ(plan.size(), 7u);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(plan[i], (measurement_info{p1, sub, basic_measurement_position::positions()[i]}));
    }
    ctx.num_positions = 25;
    // The plan stops at 20 entries even though 25 positions are set, so its length need not equal
    // num_positions.
    EXPECT_EQ(ctx.get_measurement_plan().size(), 20u);

    ozb_subs_detail::measurement_context_implementation old_ctx(5, 0, 0.0);
    // With newer_dsp at 0 the setter has no effect, while the same call on the newer context is
    // kept.
    old_ctx.set_chirp_level_offset(-3);
    EXPECT_EQ(old_ctx.get_chirp_level_offset(), 0.0);
    ctx.set_chirp_level_offset(-3);
    EXPECT_EQ(ctx.get_chirp_level_offset(), -3.0);

    // Doubles near 3 are about 4.4e-16 apart, so adding 1e-17 gives back exactly -3.0, while 1e-12
    // gives a different number. Equality must therefore tell apart levels that differ by as little
    // as 1e-12.
    ozb_subs_detail::measurement_context_implementation a(5, 1, -3.0), b(5, 1, -3.0 + 1e-12), c(5, 1, -3.0 + 1e-17);
    EXPECT_FALSE(a.equals(b));
    EXPECT_TRUE(a.equals(c));
    EXPECT_TRUE(a.equals(*a.clone()));

    // Profile 1 is the answer whichever profile is asked about, here profile 3.
    EXPECT_EQ(ctx.get_default_source(&basic_speaker_profile::profile3), p1);
    EXPECT_EQ(ctx.get_profiles({}), (std::vector<speaker_profile const*>{p1}));
    EXPECT_EQ(ctx.region_of(p1, sub), region_of_room::AUDIO_DEVICE);
    EXPECT_EQ(ctx.get_speakers(), (std::vector<speaker const*>{sub}));
    // The subwoofer has channel 2; another speaker gets 0 and no error.
    EXPECT_EQ(ctx.get_channel_index(sub, p1), 2);
    EXPECT_EQ(ctx.get_channel_index(basic_speaker::left(), p1), 0);
    EXPECT_EQ(ctx.get_biquad_count(p1, sub, 15), 15);
    EXPECT_EQ(ctx.get_profile_name(&basic_speaker_profile::profile2), "Measurement A");
    // Compares addresses: the context hands out the family's one shared settings object, even for
    // a combination of front speakers.
    EXPECT_EQ(&ctx.get_combination_capabilities(p1, basic_speaker_combination::fronts()),
              &ozb_subs::combination_settings());
    EXPECT_TRUE(ctx.is_front_combination(p1, basic_speaker_combination::subwoofers()));
    EXPECT_EQ(ctx.get_distance_units(), distance_units::Metric);

    // Undoes the 25 set above, so that the row starts from a count whose place in the list is
    // known.
    ctx.num_positions = 7;
    auto rows = ctx.customize();
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_TRUE(rows.profile_rows.empty());
    ASSERT_NE(rows.measured_speakers, nullptr);
    EXPECT_EQ(rows.measured_speakers->get(), (std::vector<speaker const*>{sub}));
    auto* row = dynamic_cast<basic_ranged_type_erased_binding<unsigned long>*>(rows.rows[0].get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name.get(), "Number of positions");
    EXPECT_TRUE(row->enabled.get());
    // The choices start at 5 and 7 is at index 2. Setting index 0 below therefore gives 5
    // positions.
    EXPECT_EQ(row->index.get(), 2);
    // The row is bound to the context and changes it directly, so the context must outlive the
    // rows.
    row->index.set(0);
    EXPECT_EQ(ctx.num_positions, 5u);
}

TEST(ozb_subs_contexts, quick_measurement_context) {
    for (auto const* p : {&newer(), &older()}) {
        const bool is_newer = p->newer_dsp != 0;
        SCOPED_TRACE(is_newer);
        auto ctx = p->pre_quick_measurement_commands().second;
        auto* sub = basic_speaker::subwoofer();
        EXPECT_EQ(ctx->get_profiles(), (std::vector<speaker_profile const*>{&basic_speaker_profile::profile1}));
        // The newer generation starts a quick measurement at -6 dB; the older one cannot change
        // its level and stays at 0.
        EXPECT_EQ(ctx->get_chirp_level_offset(), is_newer ? -6.0 : 0.0);
        EXPECT_EQ(ctx->get_measured_speakers(nullptr), (std::vector<speaker const*>{sub}));
        const std::string level = is_newer ? "QORCLS-6;" : "QORCLS0;";
        // Unlike the ordinary sweep, the quick one sends the level on the newer generation too.
        EXPECT_EQ(texts_of(*ctx->start_sweep(sub)),
                  (std::vector<sent_command>{
                      {is_newer ? "Setting calibration levle to -6 dB" : "Setting calibration levle to 0 dB", level,
                       "QORCLS?;"},
                      {"Starting the QOR sweep for speaker 'Subwoofer'", "QORCRP1;", "QORCRP?;"}}));
        EXPECT_EQ(setters_of(*ctx->stop_sweep()), (std::vector<std::string>{level, "QORCRP0;"}));
        // The sweep is stopped before control is given back.
        EXPECT_EQ(texts_of(*ctx->tear_down(false, nullptr)),
                  (std::vector<sent_command>{
                      {is_newer ? "Setting calibration levle to -6 dB" : "Setting calibration levle to 0 dB", level,
                       "QORCLS?;"},
                      {"Starting the QOR sweep for speaker 'None'", "QORCRP0;", "QORCRP?;"},
                      {"release exclusive control", "CTRL0;", "CTRL?;"}}));
        EXPECT_EQ(ctx->start_sweep(basic_speaker::left()), nullptr);
        // The first flag becomes the argument of both preparation commands, 1 for true and 0 for
        // false. There is no power command here, as the commands sent before a quick measurement
        // already switch it on.
        EXPECT_EQ(texts_of(*ctx->set_up(true, nullptr)),
                  (std::vector<sent_command>{{"exclusive control", "CTRL1;", "CTRL?;"},
                                             {"Preparing for measurement...", "QORMEN1;", "QORMEN?;"},
                                             {"Preparing for measurement...", "QORPRC1;", "QORPRC?;"}}));
        EXPECT_EQ(setters_of(*ctx->set_up(false, nullptr)),
                  (std::vector<std::string>{"CTRL1;", "QORMEN0;", "QORPRC0;"}));
        // Ending a quick measurement: the sweep stopped, then control given back.
        auto leave = p->exclusive_control_commands(false, false, nullptr);
        EXPECT_EQ(setters_of(*leave), (std::vector<std::string>{"CTRL0;"}));
    }
}

TEST(ozb_subs_properties, names_and_lookups) {
    const auto names = newer().property_names();
    // The list is a fixed sequence, not a set: entry 5 repeats entry 0, so its size is not the
    // number of distinct names.
    ASSERT_EQ(names.size(), 23u);
    EXPECT_EQ(names[0], with_nul("qor_eq"));
    // Six letters and the terminating zero.
    EXPECT_EQ(names[0].size(), 7u);
    EXPECT_EQ(names[5], names[0]);
    EXPECT_EQ(names[3].size(), 17u);
    EXPECT_EQ(names[20], with_nul("supports_touch_panel_lockout_as_of_version"));
    EXPECT_EQ(names[20].size(), 43u);

    struct row {
        const char* name;
        const char* query;
    };
    const std::vector<row> table{
        {"qor_eq", "QOREN?;"},          {"qor_val", "QORVAL?;"},          {"firmware_version", "IDS?;"},
        {"master_volume", "VOL?;"},     {"tone_sweep_state", "TSS?;"},    {"tone_sweep_frequency", "TSF?;"},
        {"listening_mode", "LMD?;"},    {"low_pass_state", "LPS?;"},      {"low_pass_frequency", "LPF?;"},
        {"low_pass_order", "LPO?;"},    {"phase", "PHA?;"},               {"polarity", "POL?;"},
        {"lowbass", "LBS?;"},           {"friendly_name", "IDF?;"},       {"check_passcode", "CPC?;"},
        {"passcode", "SPC?;"},          {"factory_defaults", "FAC?;"},    {"programmed_serial_number", "IDN?;"},
        {"touch_panel_lockout", "SLO?;"},
    };
    // HT10 has the touch panel lockout, so every row of the table can be looked up on this one
    // model.
    auto const& lockout = model("HT10");
    for (const row& r : table) {
        SCOPED_TRACE(r.name);
        auto p = lockout.lookup_property(with_nul(r.name));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->get_name(), with_nul(r.name));
        auto g = p->check_value();
        ASSERT_NE(g, nullptr);
        const auto sent = texts_of(*g);
        // Reading a property costs exactly one query, and the code in it is what the reply is
        // matched by.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].getter, r.query);
        // Only the two passcode properties are marked sensitive; the others may appear in plain
        // text.
        EXPECT_EQ(p->is_sensitive(), std::string(r.name) == "passcode" || std::string(r.name) == "check_passcode");
        // Without the terminator counted the name is not known.
        EXPECT_EQ(lockout.lookup_property(r.name), nullptr);
    }
    // A property that can only be read answers an attempt to set it with null, not with an
    // exception.
    EXPECT_EQ(lockout.lookup_property(with_nul("qor_val"))->set_value(true), nullptr);

    // These values are fixed by the model, so get_value has an answer without a query being sent
    // first.
    EXPECT_EQ(std::get<bool>(older().lookup_property(with_nul("supports_qor_mobile"))->get_value()), true);
    EXPECT_EQ(std::get<bool>(newer().lookup_property(with_nul("supports_qor_mobile"))->get_value()), false);
    EXPECT_EQ(std::get<bool>(older().lookup_property(with_nul("uses_percent_volume"))->get_value()), false);
    EXPECT_EQ(std::get<bool>(newer().lookup_property(with_nul("uses_percent_volume"))->get_value()), true);
    EXPECT_EQ(std::get<version_t>(lockout.lookup_property(with_nul("supports_touch_panel_lockout_as_of_version"))
                                      ->get_value()),
              (version_t{1, 1, 102}));
    // The newer model's name list does contain the lockout version, yet the lookup gives null,
    // because SN12 has no lockout. A listed name is no promise, so each lookup needs a check.
    EXPECT_EQ(newer().lookup_property(with_nul("supports_touch_panel_lockout_as_of_version")), nullptr);
    EXPECT_EQ(newer().lookup_property(with_nul("touch_panel_lockout")), nullptr);
    EXPECT_EQ(newer().lookup_property(with_nul("no_such_property")), nullptr);
}

TEST(ozb_subs_properties, passcode_state_and_outside_text) {
    auto cpc = newer().lookup_property(with_nul("check_passcode"));
    {
        auto g = cpc->check_value();
        // Verifying the reply stores the value in the property, so get_value is meaningful only
        // afterwards.
        EXPECT_EQ(g->pop()->verify_getter("CPC1"), VGR::done);
        EXPECT_EQ(std::get<std::string>(cpc->get_value()), "1");
    }
    {
        auto g = cpc->check_value();
        // The state is a single digit. A longer reply fails instead of being cut to its first
        // character.
        EXPECT_EQ(g->pop()->verify_getter("CPC12"), VGR::failed);
    }
    EXPECT_THROW(newer().lookup_property(with_nul("passcode"))->set_value(std::string("12;4")), command_value_refused);
    // A line break is refused as well as a semicolon, so a passcode value is either sent as given
    // or not at all.
    EXPECT_THROW(cpc->set_value(std::string("1\n12")), command_value_refused);
    // In a name the semicolon, the carriage return and the question mark are dropped and the rest
    // is kept, so setting it always gives a command.
    auto name = newer().lookup_property(with_nul("friendly_name"))->set_value(std::string("Demo;FAC1\r?"));
    EXPECT_EQ(setters_of(*name), (std::vector<std::string>{"IDFDemoFAC1;"}));
    // Serial numbers are cleaned in the same way; here a semicolon and a control character
    // disappear.
    auto serial = newer().lookup_property(with_nul("programmed_serial_number"))->set_value(std::string("A1;B\x01"));
    EXPECT_EQ(setters_of(*serial), (std::vector<std::string>{"IDNA1B;"}));
    // Passcode commands carry their secret under their own code; the factory reset warns the
    // engine about the passcode the device announces after it.
    auto spc = newer().lookup_property(with_nul("passcode"))->set_value(std::string("1234"));
    EXPECT_EQ(spc->pop()->sensitive_code(), "SPC");
    auto fac = newer().lookup_property(with_nul("factory_defaults"))->set_value(true);
    command* f = fac->pop();
    EXPECT_EQ(f->setter().text, "FAC1;");
    // The command itself holds no secret. It is marked with SPC because the announcement that
    // follows carries the passcode, which the log has to mask.
    EXPECT_EQ(f->sensitive_code(), "SPC");
}

// The number of biquads is a parameter so that a test can also build an equaliser of the wrong
// length for a model.
upload_arguments sub_results(std::size_t n, sampling_frequency const* rate) {
    upload_arguments a;
    channel_equalization_t eq;
    eq.gain = 1.2;
    for (std::size_t i = 0; i < n; ++i) eq.biquads.push_back({1.01, -1.9, 0.9, -1.9, 0.91});
    a.equalizations[&basic_speaker_profile::profile1][basic_speaker::subwoofer()].insert_or_assign(rate, eq);
    a.profile_enables.insert_or_assign(&basic_speaker_profile::profile1, true);
    return a;
}

TEST(ozb_subs_upload, both_generations) {
    struct row {
        ozb_subs const* profile;
        std::size_t n;
        sampling_frequency const* rate;
        std::vector<std::string> block_heads;
        std::string total;
    };
    // Each biquad takes 20 bytes, sent in blocks of at most 128 behind a 12-byte header. Ten make
    // 200 = 128 + 72, at offsets 0x0C and 0x8C, and 212 bytes in all, 0xD4. Fifteen make 300 = 128
    // + 128 + 44, with the last block at 0x10C, and 312 in all, 0x138.
    const std::vector<row> table{
        {&older(), 10, &basic_sampling_frequency::f46875, {"PRGB10000000C0080", "PRGB10000008C0048"}, "000000D4"},
        {&newer(), 15, &basic_sampling_frequency::f48000,
         {"PRGB10000000C0080", "PRGB10000008C0080", "PRGB10000010C002C"}, "00000138"},
    };
    for (const row& r : table) {
        SCOPED_TRACE(r.total);
        auto g = r.profile->upload_commands("Room", nullptr, sub_results(r.n, r.rate));
        ASSERT_NE(g, nullptr);
        const auto sent = texts_of(*g);
        // Three commands surround the image blocks: the erasure, the header and the finish.
        ASSERT_EQ(sent.size(), r.block_heads.size() + 3);
        EXPECT_EQ(sent[0], (sent_command{"Erasing old coefficients...", "PRGS11;", "PRGS1?;"}));
        // The 17 characters compared are the code, 8 digits of offset and 4 of length; the data
        // after them is not checked here.
        EXPECT_EQ(sent[1].setter.substr(0, 17), "PRGB100000000000C");
        for (std::size_t i = 0; i < r.block_heads.size(); ++i) {
            EXPECT_EQ(sent[2 + i].setter.substr(0, 17), r.block_heads[i]);
        }
        EXPECT_EQ(sent.back().setter.substr(0, 14), "PRGF11" + r.total);

        // The wrong generation's equaliser is refused; nothing comes back.
        const std::size_t other = r.n == 10 ? 15 : 10;
        // Caught by hand because EXPECT_THROW would not show the message, which is compared below.
        try {
            (void)r.profile->upload_commands("Room", nullptr, sub_results(other, r.rate));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Critical internal error, EQ capability mismatch");
        }
        // No Subwoofer channel: pass-through.
        upload_arguments none;
        none.profile_enables.insert_or_assign(&basic_speaker_profile::profile1, true);
        // A missing channel still sends a full-sized image, so the device is not left with old or
        // partial coefficients. A profile missing from the enables is treated differently: it
        // throws.
        EXPECT_EQ(texts_of(*r.profile->upload_commands("Room", nullptr, none)).size(), r.block_heads.size() + 3);
        // Profile 1 missing from the enables.
        EXPECT_THROW((void)r.profile->upload_commands("Room", nullptr, upload_arguments{}), std::out_of_range);
    }
}

}  // namespace
}  // namespace qor
