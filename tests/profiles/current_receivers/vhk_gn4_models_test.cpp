// The current receiver family's nine models: registry, names and brands, capabilities, property
// names, the unit tables and the height shelf.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "device/basic_command_generator.h"
#include "device/target_profile_manager.h"
#include "profiles/current_receivers/vhk_gn4.h"
#include "profiles/current_receivers/vhk_gn4_tables.h"
#include "simulator/receiver_demo_models.h"
#include "support/profiles/test_families.h"

namespace qor {
namespace {

using s = basic_speaker;
using c = basic_speaker_combination;
using f = basic_sampling_frequency;
using t = gn4_model_type;
using speakers = std::vector<speaker const*>;
using groups = std::vector<speaker_combination const*>;

// The lambda's result is always true; it exists so that the registration call can be the
// initialiser of a namespace-scope constant and so be done before a test body looks up a model.
const bool installed = [] {
    test::install_families_for_tests();
    return true;
}();

// Goes through the registry instead of vhk_gn4_base::models(), so the tests below can compare the
// two routes. The result refers to the registered object itself, not to a copy.
vhk_gn4_base const& model(std::size_t index) {
    // at() throws std::out_of_range for an index past the last code.
    auto const* p = target_profile_manager::LookupAnyByModel(device_shim::CURRENT_RECEIVER_MODEL_CODES.at(index));
    // A dynamic_cast of a null pointer gives null, so an unregistered code and a profile of
    // another family both end in the exception below.
    auto const* gn4 = dynamic_cast<vhk_gn4_base const*>(p);
    if (gn4 == nullptr) throw std::runtime_error("no current receiver at " + std::to_string(index));
    return *gn4;
}

// Compared with the capabilities element by element, as pointers: both the order and the identity
// of the speaker objects count. Ten entries.
const speakers five_one_two = {s::left(),           s::center(),    s::right(),      s::surround_left(),
                               s::surround_right(), s::back_left(), s::back_right(), s::height_1_left(),
                               s::height_1_right(), s::subwoofer1()};
// The second height pair goes in before the subwoofer, not at the end, which makes twelve entries.
const speakers plus_speakers = {s::left(),           s::center(),        s::right(),          s::surround_left(),
                                s::surround_right(), s::back_left(),     s::back_right(),     s::height_1_left(),
                                s::height_1_right(), s::height_2_left(), s::height_2_right(), s::subwoofer1()};
// The wides stand before the surrounds here, while in top_groups they come after them. The two
// orders are checked separately, so neither can be derived from the other.
const speakers top_speakers = {s::left(),           s::center(),        s::right(),          s::left_wide(),
                               s::right_wide(),     s::surround_left(), s::surround_right(), s::back_left(),
                               s::back_right(),     s::height_1_left(), s::height_1_right(), s::height_2_left(),
                               s::height_2_right(), s::height_3_left(), s::height_3_right(), s::subwoofer1(),
                               s::subwoofer2()};
// Copies top_speakers while it is being initialised, so it must stay below that definition in this
// file. Seventeen speakers plus two subwoofers make nineteen.
const speakers processor_top_speakers = [] {
    speakers v = top_speakers;
    v.push_back(s::subwoofer3());
    v.push_back(s::subwoofer4());
    return v;
}();
// The two-channel models use speaker objects of their own, not left() and right(), so these
// pointers match none in the lists above.
const speakers channels = {s::channel_1_speaker(), s::channel_2_speaker(), s::channel_1_subwoofer(),
                           s::channel_2_subwoofer()};

// Holds six groups for the ten speakers of five_one_two. As with the speakers, order and pointer
// identity are what the comparison sees.
const groups base_groups = {c::fronts(), c::centers(), c::surrounds(), c::backs(), c::heights_1(), c::subwoofer1()};
const groups plus_groups = {c::fronts(),    c::centers(),   c::surrounds(), c::backs(),
                            c::heights_1(), c::heights_2(), c::subwoofer1()};
const groups top_groups = {c::fronts(),    c::centers(),   c::surrounds(), c::wides(),      c::backs(),
                           c::heights_1(), c::heights_2(), c::heights_3(), c::subwoofer1(), c::subwoofer2()};
// Like processor_top_speakers, this copies a list defined above it and depends on that order of
// definition.
const groups processor_top_groups = [] {
    groups v = top_groups;
    v.push_back(c::subwoofer3());
    v.push_back(c::subwoofer4());
    return v;
}();
const groups channel_groups = {c::channel_1_speaker(), c::channel_2_speaker(), c::channel_1_subwoofer(),
                               c::channel_2_subwoofer()};

// The entries are addresses of the shared profile objects, so an equal copy of a profile would not
// match.
const std::vector<speaker_profile const*> four_profiles = {
    &basic_speaker_profile::profile1, &basic_speaker_profile::profile2, &basic_speaker_profile::profile3,
    &basic_speaker_profile::profile4};
const std::vector<speaker_profile const*> one_profile = {&basic_speaker_profile::profile1};

TEST(vhk_gn4_models, every_model_has_its_type_brand_names_and_capabilities) {
    ASSERT_TRUE(installed);
    // The expectations for one model. The reference members bind to the namespace-scope lists
    // above, which outlive the rows.
    struct row {
        t type;
        Brand brand;
        const char* brand_name;
        // Decides whether the friendly name carries the "Dev: " prefix.
        bool development;
        const speakers& spk;
        const groups& grp;
        const std::vector<speaker_profile const*>& profiles;
        // Expected for both supports_phase_filter and shows_phase_filter.
        bool phase;
    };
    // Row i describes the model at CURRENT_RECEIVER_MODEL_CODES[i] and models()[i], so a new model
    // needs its row at the same position. The type alone does not identify a model:
    // receiver_compact and two_channel each appear twice, under different brands.
    const row rows[] = {
        {t::receiver_base, Brand::VERRIN, "Verrin", false, five_one_two, base_groups, four_profiles, true},
        {t::receiver_compact, Brand::VERRIN, "Verrin", false, five_one_two, base_groups, four_profiles, true},
        {t::receiver_compact, Brand::SELCOURT, "Selcourt", true, five_one_two, base_groups, four_profiles, true},
        {t::receiver_plus, Brand::VERRIN, "Verrin", false, plus_speakers, plus_groups, four_profiles, true},
        {t::receiver_top, Brand::VERRIN, "Verrin", false, top_speakers, top_groups, four_profiles, true},
        {t::processor, Brand::VERRIN, "Verrin", false, top_speakers, top_groups, four_profiles, true},
        {t::processor_top, Brand::VERRIN, "Verrin", false, processor_top_speakers, processor_top_groups, four_profiles,
         true},
        {t::two_channel, Brand::HOLMUND, "Holmund", false, channels, channel_groups, one_profile, false},
        {t::two_channel, Brand::SELCOURT, "Selcourt", true, channels, channel_groups, one_profile, false},
    };
    // Has to be fatal, because the loop indexes models() by row number.
    ASSERT_EQ(vhk_gn4_base::models().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& r = rows[i];
        const auto code = device_shim::CURRENT_RECEIVER_MODEL_CODES[i];
        SCOPED_TRACE(std::string(code));
        const auto& m = model(i);
        // Compares addresses: the registry must hand out the very object that the family lists.
        EXPECT_EQ(vhk_gn4_base::models()[i], &m);
        EXPECT_EQ(m.get_model_type(), r.type);
        EXPECT_EQ(m.name(), code);
        EXPECT_EQ(m.brand(), r.brand);
        EXPECT_EQ(m.brand_name(), r.brand_name);
        EXPECT_EQ(m.friendly_name(), r.development ? "Dev: " + std::string(code) : std::string(code));

        const auto& caps = m.capabilities();
        EXPECT_EQ(caps.chirp.length, 65536u);
        EXPECT_EQ(caps.chirp.sample_rate, 48000u);
        // Both sweep limits are whole multiples of 48000 / 65536 = 0.732421875 Hz: 17 times that
        // is 12.451171875 and 31569 times that is 23121.826171875. Such values are exact in
        // binary, so comparing doubles with EXPECT_EQ works here.
        EXPECT_EQ(caps.chirp.f_start, 12.451171875);
        EXPECT_EQ(caps.chirp.f_stop, 23121.826171875);
        EXPECT_EQ(caps.level_mode, 1);
        EXPECT_EQ(caps.trim_limit_db, 24.0);
        EXPECT_EQ(caps.level_reserve_db, 6.0);
        EXPECT_EQ(caps.reference_level_db, 75.0);
        EXPECT_EQ(caps.level_steps_per_db, 2.0);
        EXPECT_TRUE(caps.reference_speakers.empty());
        EXPECT_EQ(caps.min_eq_frequency, 15.0);
        EXPECT_EQ(caps.max_eq_frequency, 20000.0);
        // The seven vectors of the distance table are parallel, with one position in each of them
        // describing one unit. The ids are not in position order: id 0 sits at position 2.
        EXPECT_EQ(caps.distance_table.ids, (std::vector<std::int32_t>{2, 3, 0, 1}));
        EXPECT_EQ(caps.distance_table.formats, (std::vector<std::string>{"{}", "{}", "{}' {}\"", "{}.{:02} m"}));
        EXPECT_EQ(caps.distance_table.minimum, (std::vector<double>{0, 0, 0, 0}));
        // The first two units count steps of the last two: 360 / 2 and 900 / 5 both give 180. In
        // the same way 34.3 / 5 is the 6.86 units per millisecond of the second entry. A change to
        // one of the pair therefore needs the matching change in the other.
        EXPECT_EQ(caps.distance_table.maximum, (std::vector<double>{180, 180, 360, 900}));
        EXPECT_EQ(caps.distance_table.step, (std::vector<double>{1, 1, 2, 5}));
        EXPECT_EQ(caps.distance_table.units_per_ms, (std::vector<double>{6.75195, 6.86, 13.5, 34.3}));
        // Scales the stored number for display: the maximum of 360 over 12 is 30 feet, and 900
        // over 100 is 9 metres.
        EXPECT_EQ(caps.distance_table.divisor, (std::vector<double>{1, 1, 12, 100}));
        EXPECT_EQ(caps.biquads_per_channel, 15);
        EXPECT_TRUE(caps.supports_correction);
        EXPECT_EQ(caps.supports_phase_filter, r.phase);
        EXPECT_EQ(caps.shows_phase_filter, r.phase);
        EXPECT_TRUE(caps.measure_delays);
        EXPECT_EQ(caps.max_profile_name_length, 8);
        EXPECT_EQ(caps.sampling_frequencies,
                  (std::vector<sampling_frequency const*>{&f::f32000, &f::f44100, &f::f48000, &f::f88200, &f::f96000,
                                                          &f::f176400, &f::f192000}));
        EXPECT_EQ(caps.profiles, r.profiles);
        EXPECT_EQ(caps.speakers, r.spk);
        EXPECT_EQ(caps.combinations, r.grp);
        // Compares the whole structure with the one built from the type alone, so two models of
        // the same type must have equal capabilities whatever their brand.
        EXPECT_EQ(caps, capabilities_for(r.type));

        const auto names = m.property_names();
        // Twelve general names, four for each of thirty inputs and four sp names: 12 + 120 + 4 =
        // 136.
        ASSERT_EQ(names.size(), 136u);
        for (const auto name : names) {
            // Fatal, because back() on an empty name is undefined.
            ASSERT_FALSE(name.empty());
            EXPECT_EQ(name.back(), '\0') << name;
            // The first NUL must also be the last character, which rules out a doubled terminator
            // or one in the middle of a name.
            EXPECT_EQ(name.find('\0'), name.size() - 1) << name;
        }
        EXPECT_EQ(names[0], property_name("qor_eq"));
        EXPECT_EQ(names[11], property_name("brightness"));
        EXPECT_EQ(names[12], property_name("i0n"));
        EXPECT_EQ(names[15], property_name("i0sp"));
        // The names of input k start at 12 + 4 * k, with dvl at offset 2 and sp at offset 3. For
        // input 17 that gives 14 + 68 = 82, and the sp name of input 29 is at 131, just before
        // sp0n at 132.
        EXPECT_EQ(names[14 + 4 * 17], property_name("i17dvl"));
        EXPECT_EQ(names[12 + 4 * 29 + 3], property_name("i29sp"));
        EXPECT_EQ(names[132], property_name("sp0n"));
        EXPECT_EQ(names.back(), property_name("sp3n"));

        // The owned managers are handed out as the same objects every time.
        ASSERT_NE(m.lookup_firmware_manager(), nullptr);
        // Taking the address compiles only while the accessor returns a reference, so this also
        // pins that it does not return by value.
        EXPECT_EQ(&m.lookup_firmware_manager(), &m.lookup_firmware_manager());
        ASSERT_NE(m.lookup_auto_phase_manager(), nullptr);
        EXPECT_EQ(m.lookup_auto_phase_manager(), m.lookup_auto_phase_manager());
        EXPECT_EQ(m.lookup_pairing_manager(), nullptr);
    }
}

// Looks each code up by three routes, the static lookup and two managers built for different
// application types, and expects the same pointer from all of them.
TEST(vhk_gn4_models, the_registry_resolves_every_code_to_this_family_in_its_groups) {
    ASSERT_TRUE(installed);
    const target_profile_manager all(AppType::all_models);
    const target_profile_manager receivers(AppType::receivers_and_amplifiers);
    for (std::size_t i = 0; i < device_shim::CURRENT_RECEIVER_MODEL_CODES.size(); ++i) {
        const auto code = device_shim::CURRENT_RECEIVER_MODEL_CODES[i];
        EXPECT_EQ(target_profile_manager::LookupAnyByModel(code), vhk_gn4_base::models()[i]) << code;
        EXPECT_EQ(all.LookupByModel(code), vhk_gn4_base::models()[i]) << code;
        EXPECT_EQ(receivers.LookupByModel(code), vhk_gn4_base::models()[i]) << code;
    }
    const auto main_line = vhk_gn4_base::main_line();
    const auto other = vhk_gn4_base::other_models();
    ASSERT_EQ(main_line.size(), 7u);
    ASSERT_EQ(other.size(), 2u);
    // substr(0, 5) takes exactly the length of "Dev: " and simply returns less for a shorter name,
    // so no length check is needed.
    for (auto const* p : main_line) EXPECT_NE(p->friendly_name().substr(0, 5), "Dev: ") << p->name();
    for (auto const* p : other) EXPECT_EQ(p->friendly_name().substr(0, 5), "Dev: ") << p->name();
}

TEST(vhk_gn4_models, the_poke_is_one_query_of_the_host_version) {
    auto g = model(0).get_poke_commands();
    // A borrowed pointer: g keeps ownership and has to outlive gen and the command reference taken
    // from it.
    auto* gen = dynamic_cast<basic_command_generator*>(g.get());
    ASSERT_NE(gen, nullptr);
    ASSERT_EQ(gen->size(), 1u);
    auto& poke = gen->at(0);
    EXPECT_EQ(poke.description(), "poke");
    EXPECT_EQ(poke.code, "IDS");
    EXPECT_EQ(poke.mode, basic_command::validate_mode::getter_only);
    // The getter text is the code followed by "?;", with no zone prefix.
    EXPECT_EQ(poke.getter().text, "IDS?;");
}

TEST(vhk_gn4_tables, lookups_find_their_values_and_refuse_absent_keys) {
    using namespace gn4_priv;
    // The bit table answers 0, meaning no bits, for the placeholder speaker and for null. The code
    // table throws for the same placeholder, as checked further down. The cast below gives the
    // null a speaker pointer type.
    EXPECT_EQ(speaker_table_lookup(speaker_bit_table(), s::not_a_speaker()), 0u);
    EXPECT_EQ(speaker_table_lookup(speaker_bit_table(), static_cast<speaker const*>(nullptr)), 0u);
    // 262144 is 1 << 18, the highest of the nineteen bits that the loop below collects.
    EXPECT_EQ(speaker_table_lookup(speaker_bit_table(), s::height_3_right()), 262144u);
    EXPECT_EQ(speaker_table_lookup(speaker_bit_table(), s::channel_2_subwoofer()), 32u);
    EXPECT_EQ(speaker_table_lookup(speaker_code_table(), s::center()), '9');
    EXPECT_EQ(speaker_table_lookup(speaker_code_table(), s::height_3_right()), 'J');
    EXPECT_EQ(combination_index(c::heights_3()), 12u);
    EXPECT_EQ(combination_index(c::subwoofer4()), 64u);
    EXPECT_EQ(profile_index(&basic_speaker_profile::profile4), 4u);
    // Every speaker has its own sweep bit, except the channels that share the fronts' bits.
    std::uint32_t seen = 0;
    for (auto const& [spk, bit] : speaker_bit_table()) {
        // The null test has to come first, since the last condition dereferences spk.
        if (spk == nullptr || spk == s::not_a_speaker() || spk->combination()->name().starts_with("Channel")) {
            continue;
        }
        EXPECT_EQ(seen & bit, 0u) << spk->name();
        seen |= bit;
    }
    // Bits 0 to 18 are all taken. Together with the overlap check this shows that the sweep bits
    // have neither gaps nor collisions.
    EXPECT_EQ(seen, (1u << 19) - 1);

    // Returns the exception's text, or a text of its own when the call returns normally, so a
    // missing exception shows up as a readable mismatch. An exception of another type is not
    // caught and fails the test.
    auto message_of = [](auto&& call) {
        try {
            call();
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message_of([] { speaker_table_lookup(speaker_code_table(), s::not_a_speaker()); }),
              "invalid T specified");
    EXPECT_EQ(message_of([] { combination_index(c::tallows()); }), "invalid T specified");
    EXPECT_EQ(message_of([] { profile_index(nullptr); }), "invalid T specified");
}

// The cascade's gain in dB at `hz` for the rate `fs`.
double cascade_db(const std::vector<gn4_priv::shelf_biquad>& biquads, double hz, double fs) {
    const std::complex<double> z1 = std::polar(1.0, -2.0 * std::numbers::pi * hz / fs);
    std::complex<double> h = 1.0;
    for (const auto& b : biquads) {
        h *= (b[0] + b[1] * z1 + b[2] * z1 * z1) / (1.0 + b[3] * z1 + b[4] * z1 * z1);
    }
    return 20.0 * std::log10(std::abs(h));
}

TEST(vhk_gn4_tables, every_rates_normalised_height_shelf_lifts_the_treble_from_a_flat_bass) {
    using namespace gn4_priv;
    ASSERT_EQ(height_shelf_table().size(), 9u);
    for (auto const& [rate, raw] : height_shelf_table()) {
        SCOPED_TRACE(std::string(rate->name()));
        const auto shelf = height_shelf_biquads(rate, true);
        ASSERT_EQ(shelf.size(), 2u);
        // Normalising may alter only the numerator of the second section. The first section and
        // both denominators stay as in the table, so the poles do not move.
        EXPECT_EQ(shelf[0], raw[0]);
        EXPECT_EQ(shelf[1][3], raw[1][3]);
        EXPECT_EQ(shelf[1][4], raw[1][4]);
        const double fs = rate->hz();
        // The tight tolerance is possible because normalising sets the gain at 0 Hz to exactly
        // one, apart from rounding.
        EXPECT_NEAR(cascade_db(shelf, 0.0, fs), 0.0, 1e-9);
        EXPECT_NEAR(cascade_db(shelf, 10000.0, fs), 4.0, 0.2);
        EXPECT_NEAR(cascade_db(shelf, 15000.0, fs), 6.4, 0.2);
        // At 32 kHz the Nyquist frequency is 16 kHz, so 15 kHz can still be checked there but 20
        // kHz cannot.
        if (20000.0 < fs / 2.0) {
            EXPECT_NEAR(cascade_db(shelf, 20000.0, fs), 7.8, 0.2);
        }
        EXPECT_TRUE(height_shelf_biquads(rate, false).empty());
    }
    // A rate without a table entry yields an empty cascade, not an exception, unlike the speaker
    // and combination lookups.
    EXPECT_TRUE(height_shelf_biquads(&f::f46875, true).empty());

    // Each rate's curve to a few thousandths of a dB, so that a coefficient mistyped in any of
    // its leading digits shows. 20 kHz is not reached below 32 kHz's Nyquist frequency.
    struct curve {
        sampling_frequency const* rate;
        double at_1k, at_5k, at_10k, at_15k, at_20k;
    };
    // The 0.0 at the end of the 32 kHz row only fills the field; the Nyquist condition below keeps
    // it from being compared.
    const curve curves[] = {
        {&f::f48000, -0.001, 0.195, 3.979, 6.416, 7.821},  {&f::f44100, -0.001, 0.198, 3.988, 6.396, 7.881},
        {&f::f32000, -0.004, 0.200, 3.948, 6.349, 0.0},    {&f::f96000, -0.033, 0.383, 4.043, 6.302, 7.884},
        {&f::f88200, -0.002, 0.192, 3.963, 6.435, 7.796},  {&f::f64000, -0.002, 0.201, 3.983, 6.410, 7.835},
        {&f::f192000, -0.033, 0.384, 4.042, 6.302, 7.886}, {&f::f176400, -0.033, 0.384, 4.042, 6.302, 7.886},
        {&f::f128000, -0.034, 0.453, 3.955, 6.480, 7.700},
    };
    for (const auto& c : curves) {
        SCOPED_TRACE(std::string(c.rate->name()));
        const auto shelf = height_shelf_biquads(c.rate, true);
        const double fs = c.rate->hz();
        // At 0.005 dB the rates can be told apart: at 5 kHz the 48 kHz curve has 0.195 and the 96
        // kHz curve 0.383, a difference that the 0.2 dB tolerance above would let through.
        EXPECT_NEAR(cascade_db(shelf, 1000.0, fs), c.at_1k, 0.005);
        EXPECT_NEAR(cascade_db(shelf, 5000.0, fs), c.at_5k, 0.005);
        EXPECT_NEAR(cascade_db(shelf, 10000.0, fs), c.at_10k, 0.005);
        EXPECT_NEAR(cascade_db(shelf, 15000.0, fs), c.at_15k, 0.005);
        if (20000.0 < fs / 2.0) {
            EXPECT_NEAR(cascade_db(shelf, 20000.0, fs), c.at_20k, 0.005);
        }
    }
}

}  // namespace
}  // namespace qor
