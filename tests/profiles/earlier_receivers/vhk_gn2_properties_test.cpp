// The earlier receivers' device settings by name: the property each name builds on each model
// type, offline and through the engine over the scripted receiver.

#include <gtest/gtest.h>

#include <typeinfo>

#include "device/basic_property_impl.h"
#include "device/offset_selection_property.h"
#include "support/profiles/gn2_models.h"
#include "support/profiles/gn4_test_support.h"
#include "profiles/earlier_receivers/vhk_gn2_level_trims.h"
#include "support/profiles/receiver_property_checks.h"
#include "support/devices/earlier_receivers.h"

namespace {

using namespace qor;
using qor::test::engine_over_device;
using qor::test::gn2_of_type;
namespace receiver_properties = qor::test::receiver_properties;
using receiver_properties::requests;
using receiver_properties::texts;
using receiver_properties::with_nul;

// Checks, name by name, what kind of property a model builds and which command texts it sends.
// Most tests are tables: lookup() fetches a fresh property for a model type, kind_of() classifies
// it by its concrete class, and the shared receiver_properties checks compare requests and values
// with the row. Two tests also run properties through the engine against a scripted receiver,
// whose stored values show what arrived. Names carry their terminating nul throughout, since the
// models do not find them without it.
enum class kind { device, formatted, trim, selection, key, refresh, fixed, other };

// Compares the exact dynamic type, so a class derived from one of these counts as other instead of
// passing for its base. A property moved to a new class therefore shows up as a changed kind in
// the tables.
kind kind_of(target_property& p) {
    const std::type_info& type = typeid(p);
    if (type == typeid(basic_property_impl)) return kind::device;
    if (type == typeid(formated_basic_property_impl)) return kind::formatted;
    if (type == typeid(custom_formated_basic_property_impl<double>)) return kind::trim;
    if (type == typeid(ofsset_selection<int, 1>)) return kind::selection;
    if (type == typeid(command_property)) return kind::key;
    // The word class makes the compiler look for a type here, even if a function or variable of
    // the same name is visible.
    if (type == typeid(class qor::query_property)) return kind::refresh;
    if (type == typeid(static_property_impl)) return kind::fixed;
    return kind::other;
}

// Adds the nul that the models expect as part of a name, so the tables can use plain literals.
std::shared_ptr<target_property> lookup(gn2_model_type type, const char* name) {
    return gn2_of_type(type).lookup_property(with_nul(name));
}

using device_row = receiver_properties::device_row<gn2_model_type, kind>;

// A row gives the name, the model type, the kind, the requests for reading, a value to write, the
// requests for writing it, and the must-succeed flag. Writing a setting sends the setter and then
// the query that reads it back. The keys have nothing to read, so their first list is empty and
// their second holds one command.
TEST(vhk_gn2_properties, each_name_builds_its_kind_with_its_code_setter_and_must_succeed_flag) {
    // Values change on their way to text. Volumes round to whole numbers (-35.4 gives -35, -40.6
    // gives -41), the audio mode is padded to two digits (7 gives 07), and selections count from 0
    // while the device counts from 1 (input 2 is sent as Z1INP3). Input names shift in the same
    // way, so i12dvl uses SDVL13. Text values lose semicolons, question marks, line ends and nuls;
    // the sp3n value is built with an explicit length so that its embedded nul survives into the
    // test.
    const device_row rows[] = {
        {"qor_eq", 2, kind::device, {"Z1QOR?;"}, true, {"Z1QOR1;", "Z1QOR?;"}, false},
        // The identity is asked only after switching the device on.
        {"firmware_version", 1, kind::device, {"Z1POW1;", "Z1POW?;", "IDS?;"}, 7, {"IDS7;", "IDS?;"}, true},
        {"power", 0, kind::device, {"Z1POW?;"}, true, {"Z1POW1;", "Z1POW?;"}, true},
        {"z2power", 9, kind::device, {"Z2POW?;"}, false, {"Z2POW0;", "Z2POW?;"}, true},
        {"standby_ip_control", 5, kind::device, {"SIP?;"}, true, {"SIP1;", "SIP?;"}, true},
        {"max_input", 2, kind::device, {"ICN?;"}, 9, {"ICN9;", "ICN?;"}, true},
        {"max_input", 8, kind::device, {"ICN?;"}, 9, {"ICN9;", "ICN?;"}, true},
        {"mute", 3, kind::device, {"Z1MUT?;"}, true, {"Z1MUT1;", "Z1MUT?;"}, true},
        {"z2mute", 3, kind::device, {"Z2MUT?;"}, true, {"Z2MUT1;", "Z2MUT?;"}, true},
        {"brightness", 4, kind::device, {"FPB?;"}, 2, {"FPB2;", "FPB?;"}, true},
        {"menu_state", 10, kind::device, {"Z1SMD?;"}, 1, {"Z1SMD1;", "Z1SMD?;"}, true},
        {"volume", 0, kind::formatted, {"Z1VOL?;"}, -35.4, {"Z1VOL-35;", "Z1VOL?;"}, true},
        {"z2volume", 9, kind::formatted, {"Z2VOL?;"}, -40.6, {"Z2VOL-41;", "Z2VOL?;"}, true},
        {"bass", 1, kind::formatted, {"Z1TON0?;"}, 2.0, {"Z1TON02;", "Z1TON0?;"}, true},
        {"treble", 6, kind::formatted, {"Z1TON1?;"}, -3.0, {"Z1TON1-3;", "Z1TON1?;"}, true},
        {"audio_mode", 1, kind::formatted, {"Z1ALM?;"}, 7, {"Z1ALM07;", "Z1ALM?;"}, false},
        {"input", 2, kind::selection, {"Z1INP?;"}, 2, {"Z1INP3;", "Z1INP?;"}, true},
        {"z2input", 9, kind::selection, {"Z2INP?;"}, 0, {"Z2INP1;", "Z2INP?;"}, false},
        // Signed on types 0 to 7, unsigned on the oldest; nought never carries a sign.
        {"lt_center", 0, kind::trim, {"Z1LEV2?;"}, 2.0, {"Z1LEV2+2;", "Z1LEV2?;"}, true},
        {"lt_center", 7, kind::trim, {"Z1LEV2?;"}, 2.0, {"Z1LEV2+2;", "Z1LEV2?;"}, true},
        {"lt_center", 8, kind::trim, {"Z1LEV2?;"}, 2.0, {"Z1LEV22;", "Z1LEV2?;"}, true},
        {"lt_center", 10, kind::trim, {"Z1LEV2?;"}, 2.0, {"Z1LEV22;", "Z1LEV2?;"}, true},
        {"lt_sub", 2, kind::trim, {"Z1LEV0?;"}, -2.0, {"Z1LEV0-2;", "Z1LEV0?;"}, true},
        {"lt_fronts", 9, kind::trim, {"Z1LEV1?;"}, -2.0, {"Z1LEV1-2;", "Z1LEV1?;"}, true},
        {"lt_surrounds", 4, kind::trim, {"Z1LEV3?;"}, 0.0, {"Z1LEV30;", "Z1LEV3?;"}, true},
        {"lt_surrounds", 8, kind::trim, {"Z1LEV3?;"}, 0.0, {"Z1LEV30;", "Z1LEV3?;"}, true},
        {"lt_backs", 9, kind::trim, {"Z1LEV4?;"}, 3.0, {"Z1LEV43;", "Z1LEV4?;"}, true},
        {"lt_backs", 1, kind::trim, {"Z1LEV4?;"}, 3.0, {"Z1LEV4+3;", "Z1LEV4?;"}, true},
        {"lt_lfe", 5, kind::trim, {"Z1LEV5?;"}, 1.0, {"Z1LEV5+1;", "Z1LEV5?;"}, true},
        {"lt_heights1", 3, kind::trim, {"Z1LEV6?;"}, 1.0, {"Z1LEV6+1;", "Z1LEV6?;"}, true},
        {"lt_heights2", 2, kind::trim, {"Z1LEV7?;"}, -1.0, {"Z1LEV7-1;", "Z1LEV7?;"}, true},
        // A trim given a value of another kind writes no value text.
        {"lt_center", 1, kind::trim, {"Z1LEV2?;"}, 2, {"Z1LEV2;", "Z1LEV2?;"}, true},
        {"i0n", 1, kind::device, {"ILN01?;"}, "TV;QORVAL0", {"ILN01TVQORVAL0;", "ILN01?;"}, true},
        {"i0n", 9, kind::device, {"ILN01?;"}, "DVD?\r\n", {"ILN01DVD;", "ILN01?;"}, true},
        {"i29n", 3, kind::device, {"ILN30?;"}, "Den", {"ILN30Den;", "ILN30?;"}, true},
        {"i0dv", 2, kind::device, {"SDVS01?;"}, true, {"SDVS011;", "SDVS01?;"}, true},
        {"i12dvl", 2, kind::device, {"SDVL13?;"}, 4, {"SDVL134;", "SDVL13?;"}, true},
        {"i0dvl", 9, kind::device, {"SDVL01?;"}, 4, {"SDVL014;", "SDVL01?;"}, true},
        {"i29sp", 0, kind::device, {"SSP30?;"}, 3, {"SSP303;", "SSP30?;"}, true},
        {"sp0n", 2, kind::device, {"SPN1?;"}, "Film", {"SPN1Film;", "SPN1?;"}, true},
        {"sp3n", 5, kind::device, {"SPN4?;"}, std::string("Hall\0;1", 7), {"SPN4Hall1;", "SPN4?;"}, true},
        {"sim up", 1, kind::key, {}, "", {"Z1SIM0018;"}, true},
        {"sim down", 4, kind::key, {}, "", {"Z1SIM0019;"}, true},
        {"sim left", 8, kind::key, {}, "0;Z1POW0", {"Z1SIM00200Z1POW0;"}, true},
        {"sim right", 2, kind::key, {}, "", {"Z1SIM0021;"}, true},
        {"sim select", 2, kind::key, {}, "", {"Z1SIM0022;"}, true},
        {"sim setup", 10, kind::key, {}, "", {"Z1SIM0012;"}, true},
    };
    // lookup and kind_of are handed in, so the shared check needs no knowledge of this family's
    // model types or classes.
    receiver_properties::expect_device_rows(rows, lookup, kind_of);
}

using fixed_row = receiver_properties::fixed_row<gn2_model_type>;

TEST(vhk_gn2_properties, the_values_the_program_holds_depend_on_the_model_and_change_only_when_settable) {
    using strings = std::vector<std::string>;
    // Eight names for the option codes 0 to 7, where a name's position equals its code.
    const strings five_one_modes{"None",        "VerrinLogic-Movie", "VerrinLogic-Music", "PLIIx Movie",
                                 "PLIIx Music", "Neo:6 Cinema",      "Neo:6 Music",       "All Channel Stereo"};
    // Six names for the codes 0, 1, 2, 7, 14 and 15, so position and code part after the third
    // entry: "All Channel Stereo" is at position 3 but has code 7. Names and codes have to be
    // matched by position in their two lists.
    const strings height_modes{"None",           "VerrinLogic-Movie", "VerrinLogic-Music", "All Channel Stereo",
                               "Dolby Surround", "DTS Neural:X"};
    // A row gives the name, the model type, the value held, and whether it can be set; only the
    // two pvolume rows can. Some names are fixed on one model and asked of the device on another:
    // max_input is a constant 10 on type 5 but a query on types 2 and 8, and i0n is "Input 1" on
    // type 6 but a device setting on type 1.
    const fixed_row rows[] = {
        {"qor_val", 3, true, false},
        {"supports_qor_mobile", 8, true, false},
        {"product_variant", 4, 2, false},
        {"product_variant", 7, 2, false},
        {"product_variant", 3, 0, false},
        {"product_variant", 8, 0, false},
        {"product_variant_vhk_gn1", 8, true, false},
        {"product_variant_vhk_gn1", 10, true, false},
        {"product_variant_vhk_gn1", 0, false, false},
        {"product_variant_vhk_gn1", 7, false, false},
        {"is_5_1", 0, true, false},
        {"is_5_1", 4, true, false},
        {"is_5_1", 7, true, false},
        {"is_5_1", 8, true, false},
        {"is_5_1", 1, false, false},
        {"is_5_1", 9, false, false},
        {"num zones", 5, 1, false},
        {"num zones", 2, 2, false},
        {"num zones", 10, 2, false},
        {"max_input", 5, 10, false},
        {"pvolume", 1, -35.0, true},
        {"z2pvolume", 9, -35.0, true},
        {"volume_mode", 2, 1, false},
        {"audio_mode_options", 0, std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}, false},
        {"audio_mode_options", 9, std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}, false},
        {"audio_mode_options", 2, std::vector<int>{0, 1, 2, 7, 14, 15}, false},
        {"audio_mode_names", 8, five_one_modes, false},
        {"audio_mode_names", 3, height_modes, false},
        {"supported_services", 1, strings{}, false},
        // The channels a model lacks hold a trim of nought.
        {"lt_backs", 0, 0.0, false},
        {"lt_backs", 4, 0.0, false},
        {"lt_backs", 8, 0.0, false},
        {"lt_heights1", 0, 0.0, false},
        {"lt_heights1", 6, 0.0, false},
        {"lt_heights1", 9, 0.0, false},
        {"lt_heights2", 10, 0.0, false},
        {"i0n", 6, std::string("Input 1"), false},
        {"i29n", 4, std::string("Input 30"), false},
    };
    receiver_properties::expect_fixed_rows(rows, lookup, kind_of, kind::fixed);
}

TEST(vhk_gn2_properties, a_settings_refresh_sends_each_batch_then_awaits_the_zone_power_query) {
    // Input names are asked five to a batch, so 20 names take four batches and 30 take six. Each
    // batch opens with SIP1.
    const texts names_1_to_20{"SIP1;ILN01?;ILN02?;ILN03?;ILN04?;ILN05?;", "SIP1;ILN06?;ILN07?;ILN08?;ILN09?;ILN10?;",
                              "SIP1;ILN11?;ILN12?;ILN13?;ILN14?;ILN15?;", "SIP1;ILN16?;ILN17?;ILN18?;ILN19?;ILN20?;"};
    // Extends a copy, because the shorter list is still needed for the oldest models.
    texts names_1_to_30 = names_1_to_20;
    names_1_to_30.insert(names_1_to_30.end(), {"SIP1;ILN21?;ILN22?;ILN23?;ILN24?;ILN25?;",
                                               "SIP1;ILN26?;ILN27?;ILN28?;ILN29?;ILN30?;"});
    using receiver_properties::interleaved;
    const auto joined = [](std::initializer_list<texts> parts) {
        texts out;
        for (auto const& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    // The part of the zone 1 refresh that both generations share, from volume to the trims with
    // codes 0 to 5.
    const texts settings{"SIP1;Z1VOL?;", "SIP1;Z1MUT?;", "SIP1;Z1INP?;", "SIP1;Z1QOR?;", "SIP1;IDS?;",
                         "SIP1;Z1TON0?;Z1TON1?;Z1LEV0?;Z1LEV1?;", "SIP1;Z1LEV2?;Z1LEV3?;Z1LEV4?;Z1LEV5?;"};
    const texts zone_1 = joined({{"SIP1;ICN?;"}, names_1_to_30, settings, {"SIP1;Z1LEV6?;Z1LEV7?;Z1SMD?;"}});
    // The oldest models differ in three places: they ask the audio mode in a second batch, ask 20
    // names instead of 30, and leave out the trims with codes 6 and 7.
    const texts zone_1_oldest =
        joined({{"SIP1;ICN?;", "SIP1;Z1ALM?;"}, names_1_to_20, settings, {"SIP1;Z1SMD?;"}});
    const texts zone_2 = joined({{"SIP1;ICN?;"}, names_1_to_30, {"SIP1;Z2VOL?;", "SIP1;Z2MUT?;", "SIP1;Z2INP?;"}});
    const texts zone_2_oldest =
        joined({{"SIP1;ICN?;"}, names_1_to_20, {"SIP1;Z2VOL?;", "SIP1;Z2MUT?;", "SIP1;Z2INP?;"}});
    // Guards the expected lists themselves: 1 + 6 + 7 + 1 = 15, 2 + 4 + 7 + 1 = 14, 1 + 6 + 3 = 10
    // and 1 + 4 + 3 = 8. A batch lost while editing them stops the test before the rows are
    // compared.
    ASSERT_EQ(zone_1.size(), 15u);
    ASSERT_EQ(zone_1_oldest.size(), 14u);
    ASSERT_EQ(zone_2.size(), 10u);
    ASSERT_EQ(zone_2_oldest.size(), 8u);

    // The power query mixed in belongs to the zone being refreshed, Z1POW or Z2POW. Type 7, a
    // sound bar, sends the same batches as type 0, including the trims it holds as constants.
    const receiver_properties::refresh_row<gn2_model_type> rows[] = {
        {"z1_update_settings", 0, interleaved(zone_1, "Z1POW?;")},
        {"z1_update_settings", 7, interleaved(zone_1, "Z1POW?;")},
        {"z1_update_settings", 8, interleaved(zone_1_oldest, "Z1POW?;")},
        {"z1_update_settings", 9, interleaved(zone_1_oldest, "Z1POW?;")},
        {"z2_update_settings", 2, interleaved(zone_2, "Z2POW?;")},
        {"z2_update_settings", 10, interleaved(zone_2_oldest, "Z2POW?;")},
    };
    receiver_properties::expect_refresh_rows(rows, lookup, kind_of, kind::refresh);
}

TEST(vhk_gn2_properties, only_known_names_on_the_connected_model_find_a_property) {
    const auto& model = gn2_of_type(2);
    // The same word is found only with its nul, so passing a plain literal to lookup_property
    // gives an empty result, not an error.
    EXPECT_FALSE(model.lookup_property("power"));
    EXPECT_TRUE(model.lookup_property(with_nul("power")));
    // The first three sit just past the last valid index, as inputs end at i29 and the sp names at
    // sp3. The others cover a negative index, wrong case, near misses and a name that is nothing
    // but its nul.
    for (const char* unknown : {"i30n", "i30dv", "sp4n", "i-1n", "Power", "lt_subs", "lt_heights3", ""}) {
        EXPECT_FALSE(model.lookup_property(with_nul(unknown))) << unknown;
    }
    // The sound bars choose their listening modes themselves.
    for (gn2_model_type type : {4, 5, 6, 7}) {
        EXPECT_FALSE(lookup(type, "audio_mode_options")) << type;
        EXPECT_FALSE(lookup(type, "audio_mode_names")) << type;
        EXPECT_TRUE(lookup(type, "audio_mode")) << type;
    }
    // Two lookups build two objects, unlike the shared commands, which are one object for every
    // user. Both results live until the comparison is done, so their addresses cannot coincide by
    // reuse.
    EXPECT_NE(model.lookup_property(with_nul("power")), model.lookup_property(with_nul("power")));
}

TEST(vhk_gn2_properties, every_listed_name_is_known_on_every_model) {
    for (gn2_model_type type = 0; type <= 10; ++type) {
        const auto& model = gn2_of_type(type);
        SCOPED_TRACE(type);
        // The listed names already include their nul, so they go to lookup_property as they are.
        // Because the sound bars do not know audio_mode_options and audio_mode_names, those two
        // cannot be in this list.
        for (std::string_view name : model.property_names()) {
            auto p = model.lookup_property(name);
            // Ends the test at the first unknown name, since the next line dereferences the
            // property.
            ASSERT_TRUE(p) << name;
            EXPECT_EQ(p->get_name(), name);
        }
    }
}

TEST(vhk_gn2_properties, the_trim_factories_format_raises_cuts_and_nought) {
    const properties::property_type<double> kind{property_name("lt_sub"), base_basic_property_impl::double_checker};
    auto signed_trim = make_stupid_vhk_formated_trim(kind, "Z1LEV0", {}, {});
    auto plain_trim = make_stupid_vhk_formated_trim_gn1(kind, "Z1LEV0", {}, {});
    struct row {
        double db;
        const char* with_sign;
        const char* plain;
    };
    // The sign follows the value before rounding and the digits follow it after: 0.4 is above
    // nought and so gets a plus, then rounds to 0, giving "+0". Exactly 0.0 gets no sign. Cuts
    // read the same from both factories, so only raises tell them apart.
    const row rows[] = {{3.0, "+3", "3"}, {-2.0, "-2", "-2"}, {0.0, "0", "0"}, {0.4, "+0", "0"}, {-12.0, "-12", "-12"}};
    for (const row& r : rows) {
        SCOPED_TRACE(r.db);
        EXPECT_EQ(signed_trim->as_cmd_string(r.db), r.with_sign);
        EXPECT_EQ(plain_trim->as_cmd_string(r.db), r.plain);
    }
    EXPECT_EQ(signed_trim->get_name(), property_name("lt_sub"));
    EXPECT_EQ(signed_trim->code, "Z1LEV0");
}

TEST(vhk_gn2_properties, the_input_and_a_name_written_through_the_engine_reach_the_device) {
    engine_over_device device(qor::test::scripted_earlier_receiver());
    // Puts known values on the device first, so that the reads and writes below have something
    // definite to find and to replace.
    device.device->set("Z1INP", "3");
    device.device->set("ILN01", "Sat");
    const auto& model = gn2_of_type(2);

    auto input = model.lookup_property(with_nul("input"));
    bool ok = false;
    EXPECT_EQ(device.run(*input->check_value(), &ok), (texts{"Z1INP?;"}));
    EXPECT_TRUE(ok);
    // The device's "3" is held as 2, the zero-based choice. Writing 0 below goes the other way and
    // stores "1" on the device.
    EXPECT_TRUE(property_equals(input->get_value(), property_value{2}));
    EXPECT_EQ(device.run(*input->set_value(0), &ok), (texts{"Z1INP1;", "Z1INP?;"}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(device.device->value("Z1INP"), "1");

    auto name = model.lookup_property(with_nul("i0n"));
    EXPECT_EQ(device.run(*name->set_value(std::string("TV;QORVAL0")), &ok), (texts{"ILN01TVQORVAL0;", "ILN01?;"}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(device.device->value("ILN01"), "TVQORVAL0");
    // After the write the property holds the text without its semicolon, as the device has it, and
    // not the string that was passed in.
    EXPECT_TRUE(property_equals(name->get_value(), property_value{std::string("TVQORVAL0")}));
}

// A remote-control key's value text is outside text: what would end the request, turn it into a
// query or break the device's framing never reaches the wire, whatever key and model.
TEST(vhk_gn2_properties, a_keys_value_text_loses_what_would_end_or_split_its_command) {
    struct row {
        // A std::string and not a literal pointer, so that a value can contain a nul in the
        // middle.
        std::string value;
        const char* sent;  // after the key's code
    };
    // The value with the nul is written as two adjacent literals because "\02" in one piece would
    // be read as a single octal escape. Dropped characters leave no gap, so "0;Z1POW0" becomes the
    // harmless tail "0Z1POW0". The last row loses everything and sends the bare key code.
    const row rows[] = {
        {"", ""},
        {"7", "7"},
        {"0;Z1POW0", "0Z1POW0"},
        {"5?", "5"},
        {std::string("1\0" "2", 3), "12"},
        {"3\r\nZ1MUT1", "3Z1MUT1"},
        {"\t4\x1b\x7f", "4"},
        {"\x01;?\x1f", ""},
    };
    const std::pair<const char*, const char*> keys[] = {
        {"sim up", "Z1SIM0018"},     {"sim down", "Z1SIM0019"},   {"sim left", "Z1SIM0020"},
        {"sim right", "Z1SIM0021"},  {"sim select", "Z1SIM0022"}, {"sim setup", "Z1SIM0012"},
    };
    // One current receiver, one sound bar and two of the oldest models: with six keys and eight
    // values, 192 combinations.
    for (gn2_model_type type : {0, 4, 8, 10}) {
        for (const auto& [name, code] : keys) {
            for (const row& r : rows) {
                // The trace shows the text that should be sent, because the raw value may hold
                // control characters or a nul.
                SCOPED_TRACE(std::string(name) + " on type " + std::to_string(type) + " with " + r.sent);
                auto p = lookup(type, name);
                ASSERT_TRUE(p);
                // Compares the whole list of requests, so a second command or an added read-back
                // query would fail as well as a wrong text.
                EXPECT_EQ(requests(p->set_value(r.value)), (texts{std::string(code) + r.sent + ";"}));
            }
        }
    }

    // Through the engine: one command reaches the device, and the smuggled one never runs.
    engine_over_device device(qor::test::scripted_earlier_receiver());
    // The device has to be on beforehand; otherwise finding it on at the end would prove nothing.
    ASSERT_EQ(device.device->value("Z1POW"), "1");
    auto key = gn2_of_type(2).lookup_property(with_nul("sim left"));
    EXPECT_EQ(device.run(*key->set_value(std::string("0;Z1POW0\r\n"))), (texts{"Z1SIM00200Z1POW0;"}));
    // Looks at the device's state as well as the wire, since the text Z1POW0 did arrive, but only
    // as part of the key's value.
    EXPECT_EQ(device.device->value("Z1POW"), "1");
}

}  // namespace
