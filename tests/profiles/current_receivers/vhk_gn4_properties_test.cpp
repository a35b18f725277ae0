// The current receivers' device settings by name: the property each name builds on each model
// type, offline and through the engine and the connection's property cache.

#include <gtest/gtest.h>

#include <typeinfo>

#include "device/basic_property_impl.h"
#include "device/offset_selection_property.h"
#include "support/profiles/gn4_test_support.h"
#include "procedures/connection_holder.h"
#include "support/profiles/receiver_property_checks.h"
#include "support/fakes/connection_holder_for_tests.h"

namespace {

using namespace qor;
using qor::test::engine_over_device;
using qor::test::gn4_model;
using t = gn4_model_type;
namespace receiver_properties = qor::test::receiver_properties;
using receiver_properties::requests;
using receiver_properties::texts;
using receiver_properties::with_nul;

// One value for each concrete property class that a lookup may return. The rows below name the
// expected class through it, and "other" stands for a class that kind_of does not know.
enum class kind { device, formatted, selection, hex_text, key, refresh, fixed, other };

// Compares the exact dynamic type. With dynamic_cast, an object of a derived class would also pass
// as its base, and a row could no longer tell such classes apart. A new property class gives
// "other" until it is added here and to the enum.
kind kind_of(target_property& p) {
    const std::type_info& type = typeid(p);
    if (type == typeid(basic_property_impl)) return kind::device;
    if (type == typeid(formated_basic_property_impl)) return kind::formatted;
    // The template's 1 is the distance between the program's value and the device's: the rows
    // below set input 2 and expect Z1INP3.
    if (type == typeid(ofsset_selection<int, 1>)) return kind::selection;
    if (type == typeid(utf8_encoded_readonly_property)) return kind::hex_text;
    if (type == typeid(command_property)) return kind::key;
    // The class shares its name with the cache's reading function.
    if (type == typeid(class qor::query_property)) return kind::refresh;
    if (type == typeid(static_property_impl)) return kind::fixed;
    return kind::other;
}

// Adds the terminating NUL, so the rows can use plain names although the model only finds names
// that include it.
std::shared_ptr<target_property> lookup(t type, const char* name) {
    return gn4_model(type).lookup_property(with_nul(name));
}

using device_row = receiver_properties::device_row<t, kind>;

// Each row gives a name, a model type, the expected class, the query texts, a value to set, the
// texts that setting it sends, and the must-succeed flag. A setter is followed by its own query,
// so the value is read back after a write. Read-only text has an empty setter list, and key
// commands have no query and send a single request.
TEST(vhk_gn4_properties, each_name_builds_its_kind_with_its_code_setter_and_must_succeed_flag) {
    // Input and sp names count from 0 but their codes from 1, so i29n becomes IS30IN and sp3n
    // becomes SSSP40. Levels are rounded to one decimal: -35.26 is sent as -35.3 and -1.04 as
    // -1.0. The same name can build different classes: i29n is writable on the processor and
    // read-only on receiver_compact. In the rows with awkward text, "Hall\0;1" needs its explicit
    // length of 7 because a plain C string would end at the NUL, and the token literal is split
    // after \x1f because the following c would otherwise be read as another hex digit.
    const device_row rows[] = {
        {"power", t::receiver_base, kind::device, {"Z1POW?;"}, true, {"Z1POW1;", "Z1POW?;"}, true},
        {"qor_eq", t::processor, kind::device, {"Z1QOR?;"}, false, {"Z1QOR0;", "Z1QOR?;"}, true},
        {"qor_val", t::two_channel, kind::device, {"Z1QORVAL?;"}, true, {"Z1QORVAL1;", "Z1QORVAL?;"}, true},
        {"firmware_version", t::receiver_compact, kind::device, {"NMSVER?;"}, 7, {"NMSVER7;", "NMSVER?;"}, true},
        {"max_input", t::processor, kind::device, {"ICN?;"}, 9, {"ICN9;", "ICN?;"}, true},
        {"input", t::processor, kind::selection, {"Z1INP?;"}, 2, {"Z1INP3;", "Z1INP?;"}, true},
        {"z2input", t::receiver_plus, kind::selection, {"Z2INP?;"}, 0, {"Z2INP1;", "Z2INP?;"}, false},
        {"volume", t::processor, kind::formatted, {"Z1VOL?;"}, -35.26, {"Z1VOL-35.3;", "Z1VOL?;"}, true},
        {"pvolume", t::processor, kind::formatted, {"Z1PVOL?;"}, 50.0, {"Z1PVOL50;", "Z1PVOL?;"}, true},
        {"z2volume", t::processor_top, kind::formatted, {"Z2VOL?;"}, -40.0, {"Z2VOL-40.0;", "Z2VOL?;"}, true},
        {"z2pvolume", t::processor_top, kind::device, {"Z2PVOL?;"}, 50.5, {"Z2PVOL50.5;", "Z2PVOL?;"}, true},
        {"audio_mode", t::processor, kind::formatted, {"Z1ALM?;"}, 3, {"Z1ALM3;", "Z1ALM?;"}, false},
        {"bass", t::receiver_top, kind::formatted, {"Z1TON0?;"}, 2.0, {"Z1TON02.0;", "Z1TON0?;"}, true},
        {"lt_balance", t::receiver_top, kind::formatted, {"Z1BAL?;"}, -1.04, {"Z1BAL-1.0;", "Z1BAL?;"}, true},
        {"fts_googlehome", t::receiver_compact, kind::device, {"FTGH?;"}, true, {"FTGH1;", "FTGH?;"}, false},
        {"fts_complete", t::receiver_compact, kind::device, {"FTSC?;"}, true, {"FTSC1;", "FTSC?;"}, true},
        // The subwoofer and the first channel share one level.
        {"lt_sub", t::processor, kind::formatted, {"Z1LEV1?;"}, -2.04, {"Z1LEV1-2.0;", "Z1LEV1?;"}, true},
        {"lt_ch1", t::two_channel, kind::formatted, {"Z1LEV1?;"}, 1.0, {"Z1LEV11.0;", "Z1LEV1?;"}, true},
        {"lt_lfe", t::processor, kind::formatted, {"Z1LEVD?;"}, 3.0, {"Z1LEVD3.0;", "Z1LEVD?;"}, true},
        {"lt_heights3", t::processor, kind::formatted, {"Z1LEVC?;"}, 0.0, {"Z1LEVC0.0;", "Z1LEVC?;"}, true},
        {"menu_state", t::receiver_base, kind::device, {"Z1SMD?;"}, 2, {"Z1SMD2;", "Z1SMD?;"}, true},
        {"i0qoreq", t::processor, kind::device, {"IS1QOR?;"}, true, {"IS1QOR1;", "IS1QOR?;"}, true},
        {"i29n", t::processor, kind::device, {"IS30IN?;"}, "Den", {"IS30INDen;", "IS30IN?;"}, true},
        {"i29n", t::receiver_compact, kind::hex_text, {"IS30IN?;"}, "Den", {}, true},
        {"sp3n", t::two_channel, kind::hex_text, {"SSSP40?;"}, "Den", {}, true},
        {"friendly_name", t::receiver_compact, kind::hex_text, {"GCDN?;"}, "Den", {}, true},
        // Text that could end or split a request loses the characters that would.
        {"sp0n", t::processor, kind::device, {"SSSP10?;"}, "Den;Z1POW0", {"SSSP10DenZ1POW0;", "SSSP10?;"}, true},
        {"i4n", t::receiver_base, kind::device, {"IS5IN?;"}, "TV?\r\n", {"IS5INTV;", "IS5IN?;"}, true},
        {"friendly_name", t::processor_top, kind::device, {"GCDN?;"}, std::string("Hall\0;1", 7),
         {"GCDNHall1;", "GCDN?;"}, true},
        {"fts_token", t::processor, kind::device, {"FTST?;"}, "a;b\x1f" "c", {"FTSTabc;", "FTST?;"}, true},
        {"sim up", t::processor, kind::key, {}, "", {"Z1SIM0018;"}, true},
        {"sim left", t::processor, kind::key, {}, "0;Z1POW0", {"Z1SIM00200Z1POW0;"}, true},
        {"sim setup", t::receiver_compact, kind::key, {}, "", {"Z1SIM0012;"}, true},
    };
    // The shared helper receives this file's lookup and kind_of, so the rows are checked against
    // the classes named here.
    receiver_properties::expect_device_rows(rows, lookup, kind_of);
}

using fixed_row = receiver_properties::fixed_row<t>;

// Each row gives a name, a model type, the value held, and whether it can be set. The values
// depend on the type: menu_state is held by the program on receiver_compact and two_channel, while
// the table above has it as a device setting on receiver_base.
TEST(vhk_gn4_properties, the_values_the_program_holds_depend_on_the_model_and_change_only_when_settable) {
    using strings = std::vector<std::string>;
    // Nine names, matching in number the nine options 0 to 8 expected for receiver_plus.
    const strings full_modes{"None",          "VerrinLogic-Cinema", "VerrinLogic-Music", "Dolby Surround",
                             "DTS Neural:X",  "DTS Virtual:X",      "All Channel Stereo", "Mono",
                             "All Channel Mono"};
    // Also nine names, but with an automatic mode added and one of the full list's modes left out.
    // The matching options are 0 to 5 and 7 to 9, so position and number part ways after the
    // sixth: "All Channel Stereo" is at index 6 and its option is 7. A change to one list needs
    // the same change in the other.
    const strings compact_modes{"None",           "Automatic",    "VerrinLogic-Cinema", "VerrinLogic-Music",
                                "Dolby Surround", "DTS Neural:X", "All Channel Stereo", "Mono",
                                "All Channel Mono"};
    // Both lists are empty on two_channel, so code that reads them has to cope with having no mode
    // at all.
    const fixed_row rows[] = {
        {"supports_qor_mobile", t::processor, false, false},
        {"product_variant", t::two_channel, 5, false},
        {"product_variant", t::receiver_top, 4, false},
        {"product_variant_vhk_gn1", t::receiver_compact, false, false},
        {"is_5_1", t::receiver_compact, true, false},
        {"is_5_1", t::receiver_base, false, false},
        {"num zones", t::receiver_base, 1, false},
        {"num zones", t::receiver_compact, 1, false},
        {"num zones", t::two_channel, 1, false},
        {"num zones", t::receiver_plus, 2, false},
        {"num zones", t::processor, 2, false},
        {"num_channels", t::two_channel, 2, false},
        {"num_channels", t::processor_top, 0, false},
        {"standby_ip_control", t::processor, true, true},
        {"brightness", t::receiver_base, 1, true},
        {"audio_mode_options", t::receiver_plus, std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}, false},
        {"audio_mode_options", t::receiver_compact, std::vector<int>{0, 1, 2, 3, 4, 5, 7, 8, 9}, false},
        {"audio_mode_options", t::two_channel, std::vector<int>{}, false},
        {"audio_mode_names", t::processor, full_modes, false},
        {"audio_mode_names", t::receiver_compact, compact_modes, false},
        {"audio_mode_names", t::two_channel, strings{}, false},
        {"supports_first_time_setup_as_of_version", t::processor_top, parse_version("2.4.0"), false},
        {"supports_first_time_setup_as_of_version", t::receiver_base, parse_version("2.4.0"), false},
        {"supports_first_time_setup_as_of_version", t::receiver_compact, parse_version("1.3.0"), false},
        {"supports_first_time_setup_as_of_version", t::two_channel, parse_version("1.3.0"), false},
        {"supported_services", t::processor, strings{"Spotify", "GoogleCast", "Airplay"}, false},
        {"menu_state", t::receiver_compact, 0, true},
        {"menu_state", t::two_channel, 0, true},
        {"i0dv", t::processor, false, true},
        {"i17dvl", t::receiver_compact, 0, true},
        {"i29sp", t::two_channel, 0, true},
    };
    receiver_properties::expect_fixed_rows(rows, lookup, kind_of, kind::fixed);
}

// The order of the texts is part of the expectation, as is the grouping of several queries into
// one text. Joining or splitting a batch therefore changes the result even when the same queries
// are sent.
TEST(vhk_gn4_properties, a_settings_refresh_sends_each_batch_then_awaits_the_zone_query) {
    // Thirty input name queries packed five to a text, which makes six texts. Both zones use them.
    const texts input_names{"IS1IN?;IS2IN?;IS3IN?;IS4IN?;IS5IN?;",      "IS6IN?;IS7IN?;IS8IN?;IS9IN?;IS10IN?;",
                            "IS11IN?;IS12IN?;IS13IN?;IS14IN?;IS15IN?;", "IS16IN?;IS17IN?;IS18IN?;IS19IN?;IS20IN?;",
                            "IS21IN?;IS22IN?;IS23IN?;IS24IN?;IS25IN?;", "IS26IN?;IS27IN?;IS28IN?;IS29IN?;IS30IN?;"};
    using receiver_properties::interleaved;
    // The list starts with the input count query, continues with the six name batches and ends
    // with the zone's power query: 1 + 6 + 10 = 17 texts.
    texts zone_1{"ICN?;"};
    zone_1.insert(zone_1.end(), input_names.begin(), input_names.end());
    zone_1.insert(zone_1.end(), {"Z1VOL?;", "Z1PVOL?;", "Z1MUT?;", "Z1INP?;", "IDS?;",
                                 "Z1TON0?;Z1TON1?;Z1LEV1?;Z1LEV5?;", "Z1LEV6?;Z1LEV7?;Z1LEV8?;Z1LEV9?;",
                                 "Z1LEVA?;Z1LEVB?;Z1LEVC?;Z1LEVD?;", "GCMVS?;", "Z1POW?;"});
    // Guards the list itself: a comma forgotten between two string literals would silently join
    // them into one entry, and the count would drop.
    ASSERT_EQ(zone_1.size(), 17u);
    // Zone 2 asks for the same input names but leaves out the IDS, tone and level queries, so it
    // has 1 + 6 + 6 = 13 texts.
    texts zone_2{"ICN?;"};
    zone_2.insert(zone_2.end(), input_names.begin(), input_names.end());
    zone_2.insert(zone_2.end(), {"Z2VOL?;", "Z2PVOL?;", "Z2MUT?;", "Z2INP?;", "GCMVS?;", "Z2POW?;"});
    ASSERT_EQ(zone_2.size(), 13u);

    // The expected requests combine a zone's batches with that zone's own power query, Z1POW or
    // Z2POW. The models with an empty list are ones for which "num zones" is 1 in the fixed values
    // above.
    const receiver_properties::refresh_row<t> rows[] = {
        {"z1_update_settings", t::receiver_base, interleaved(zone_1, "Z1POW?;")},
        {"z1_update_settings", t::two_channel, interleaved(zone_1, "Z1POW?;")},
        {"z2_update_settings", t::receiver_plus, interleaved(zone_2, "Z2POW?;")},
        {"z2_update_settings", t::processor_top, interleaved(zone_2, "Z2POW?;")},
        // One zone: nothing to refresh.
        {"z2_update_settings", t::receiver_base, {}},
        {"z2_update_settings", t::receiver_compact, {}},
        {"z2_update_settings", t::two_channel, {}},
    };
    receiver_properties::expect_refresh_rows(rows, lookup, kind_of, kind::refresh);
}

TEST(vhk_gn4_properties, only_the_exact_name_with_its_terminating_nul_finds_a_property) {
    const auto& model = gn4_model(t::processor);
    // The name is right but lacks its NUL, so nothing is found. A caller that passes a plain
    // literal as a string view gets an empty result, not an error.
    EXPECT_FALSE(model.lookup_property("power"));
    EXPECT_TRUE(model.lookup_property(with_nul("power")));
    // Just outside the valid ranges, which are inputs 0 to 29 and sp 0 to 3, plus a different
    // case, a known name with a letter added, and a name consisting of the NUL alone.
    for (const char* unknown : {"i30n", "i30dv", "i30qoreq", "sp4n", "i-1n", "Power", "lt_subs", ""}) {
        EXPECT_FALSE(model.lookup_property(with_nul(unknown))) << unknown;
    }
    // Each lookup is a new object.
    EXPECT_NE(model.lookup_property(with_nul("power")), model.lookup_property(with_nul("power")));
}

// Ties the two sides of a model together: a name listed by property_names() that lookup_property()
// does not know would fail here, on whichever model has the gap.
TEST(vhk_gn4_properties, every_listed_name_and_each_input_flag_is_known_on_every_model) {
    for (auto const* profile : vhk_gn4_base::models()) {
        // The reference form of dynamic_cast throws std::bad_cast if a listed model is not of this
        // family, so no null check is needed.
        const auto& model = dynamic_cast<vhk_gn4_base const&>(*profile);
        SCOPED_TRACE(static_cast<int>(model.get_model_type()));
        auto names = model.property_names();
        // Filled completely before any c_str() is taken, because push_back may reallocate and move
        // the characters of short strings. The vector also stays alive while the names are used.
        std::vector<std::string> flags;
        for (int k = 0; k < 30; ++k) {
            flags.push_back("i" + std::to_string(k) + "qoreq");
        }
        for (const auto& f : flags) {
            names.push_back(with_nul(f.c_str()));
        }
        for (std::string_view name : names) {
            auto p = model.lookup_property(name);
            ASSERT_TRUE(p) << name;
            // The property reports its name exactly as it was looked up, with the NUL included.
            EXPECT_EQ(p->get_name(), name);
        }
    }
}

// Covers the whole path: the query goes through the engine and the scripted connection to the
// device, the reply is parsed, and the value ends up in the holder's cache.
TEST(vhk_gn4_properties, the_firmware_version_reads_through_the_connection_cache) {
    auto device = qor::test::scripted_processor();
    device->set("NMSVER", "1.103.116");
    // The connection and the holder share one clock, so both see the same time and the test does
    // not depend on real time.
    auto clock = std::make_shared<qor::test::fake_clock>();
    auto connection = std::make_shared<qor::test::scripted_connection>(clock);
    device->attach(*connection);
    auto holder = qor::test::make_holder(nullptr, &gn4_model(t::processor), connection, clock);
    constexpr auto name = property_name("firmware_version");
    ASSERT_TRUE(query_property(holder->properties, *holder->engine, holder->profile, name));
    // Reads from the cache only. The pointer is null when nothing is stored under the name, hence
    // the fatal check before it is dereferenced.
    const property_value* value = cached_value(holder->properties, name);
    ASSERT_TRUE(value);
    // The reply text "1.103.116" has become three numbers. As numbers 103 ranks above 20, which a
    // comparison of the texts would get wrong.
    EXPECT_TRUE(property_equals(*value, property_value{version_t{1, 103, 116}})) << to_string(*value);
    // Exactly one request: reading the cached value did not ask the device again.
    EXPECT_EQ(device->times_heard("NMSVER?;"), 1u);
}

TEST(vhk_gn4_properties, names_and_inputs_written_through_the_engine_reach_the_device) {
    // The scripted device keeps a value for each code, so a test can check both the texts sent and
    // the state they leave behind.
    engine_over_device device(qor::test::scripted_processor());
    device.device->set("SSSP10", "Cinema");
    device.device->set("Z1INP", "3");
    const auto& model = gn4_model(t::processor);

    auto name = model.lookup_property(with_nul("sp0n"));
    // Starts as false, so the first check below can only pass if the run reports success.
    bool ok = false;
    // Without its semicolon the text is a single setter whose value is DenZ1POW0. Had the
    // semicolon been kept, the device would have received a second command that sets Z1POW to 0.
    EXPECT_EQ(device.run(*name->set_value(std::string("Den;Z1POW0")), &ok), (texts{"SSSP10DenZ1POW0;", "SSSP10?;"}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(device.device->value("SSSP10"), "DenZ1POW0");
    // The power value is untouched, which shows that the rest of the text was taken as part of the
    // name.
    EXPECT_EQ(device.device->value("Z1POW"), "1");
    // After the read-back the property holds the shortened name that the device stored, not the
    // string passed to set_value.
    EXPECT_TRUE(property_equals(name->get_value(), property_value{std::string("DenZ1POW0")}));

    auto input = model.lookup_property(with_nul("input"));
    EXPECT_EQ(device.run(*input->check_value(), &ok), (texts{"Z1INP?;"}));
    EXPECT_TRUE(ok);
    // The device's 3 reads as 2 because of the selection's offset of one; writing 0 below
    // correspondingly stores 1.
    EXPECT_TRUE(property_equals(input->get_value(), property_value{2}));
    EXPECT_EQ(device.run(*input->set_value(0), &ok), (texts{"Z1INP1;", "Z1INP?;"}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(device.device->value("Z1INP"), "1");
    EXPECT_TRUE(property_equals(input->get_value(), property_value{0}));
}

}  // namespace
