// The stereo amplifier's device settings by name: the property each name builds, what it reads
// and writes, and the values the program holds.

#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "device/basic_command.h"
#include "device/basic_command_generator.h"
#include "device/basic_property_impl.h"
#include "device/offset_selection_property.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"

namespace qor {
namespace {

using texts = std::vector<std::string>;

stereo_amp_and_preamp const& amp() { return stereo_amp_and_preamp::stereo_integrated_amp(); }

// The name as the family's callers pass it: its terminating NUL counted.
std::string_view with_nul(const char* name) { return std::string_view(name, std::strlen(name) + 1); }

// An unknown name gives an empty pointer here, so a test that dereferences the result at once
// relies on the name being known.
std::shared_ptr<target_property> lookup(const char* name) { return amp().lookup_property(with_nul(name)); }

// One value for each property class the tests tell apart. A property of some other class becomes
// other, which no row expects, so it fails its row instead of passing as something close.
enum class kind { device, formatted, readonly, selection, key, trigger, fixed, other };

kind kind_of(target_property& p) {
    // typeid on a reference to a polymorphic object gives the class it was created as, and the
    // comparisons below are exact. A class derived from one of these would come back as other, not
    // as its base, so the order of the tests does not matter.
    const std::type_info& type = typeid(p);
    if (type == typeid(basic_property_impl)) return kind::device;
    if (type == typeid(formated_basic_property_impl)) return kind::formatted;
    if (type == typeid(readonly_property_impl)) return kind::readonly;
    if (type == typeid(ofsset_selection<int, 1>)) return kind::selection;
    if (type == typeid(command_property)) return kind::key;
    // The word class makes the name resolve to the type even where a function or variable called
    // query_property would hide it.
    if (type == typeid(class qor::query_property)) return kind::trigger;
    if (type == typeid(static_property_impl)) return kind::fixed;
    return kind::other;
}

// The requests of a generator, setter before getter, without running it; none for no generator.
texts requests(std::unique_ptr<command_generator> g) {
    texts out;
    if (!g) return out;
    g->restart();
    while (g->hasMore()) {
        command* c = g->pop();
        // An empty text means that this half of the command sends nothing, so it is left out. A
        // plain write therefore yields two entries, the setter and its confirming query, while a
        // key press yields one.
        if (!c->setter().text.empty()) out.emplace_back(c->setter().text);
        if (!c->getter().text.empty()) out.emplace_back(c->getter().text);
    }
    return out;
}

// Checks the requests as text only; the generators are walked but never run, so no device is
// needed.
TEST(stereo_amp_properties, each_device_name_builds_its_kind_with_its_code) {
    struct row {
        const char* name;
        kind k;
        texts read;
        property_value sample;
        texts write;
    };
    // The samples show how values become text. Formatted rows keep one decimal, so -35.26 is sent
    // as -35.3. List positions count from 0 in names and from 1 in requests: input 0 sends Z1INP1,
    // and i29n asks for ISN30. A semicolon ends a request, so "Hall;1" goes out as Hall1. The
    // value given to a key is appended to its code, so "5" after Z1SIM0022 gives Z1SIM00225.
    const row rows[] = {
        {"qor_eq", kind::device, {"QOREN?;"}, true, {"QOREN1;", "QOREN?;"}},
        {"qor_val", kind::readonly, {"QORVAL?;"}, true, {}},
        {"firmware_version", kind::device, {"IDS?;"}, 7, {"IDS7;", "IDS?;"}},
        {"power", kind::device, {"Z1POW?;"}, false, {"Z1POW0;", "Z1POW?;"}},
        {"max_input", kind::device, {"ICN?;"}, 4, {"ICN4;", "ICN?;"}},
        {"input", kind::selection, {"Z1INP?;"}, 0, {"Z1INP1;", "Z1INP?;"}},
        {"volume", kind::formatted, {"Z1VOL?;"}, -35.26, {"Z1VOL-35.3;", "Z1VOL?;"}},
        {"mute", kind::device, {"Z1MUT?;"}, true, {"Z1MUT1;", "Z1MUT?;"}},
        {"bass", kind::formatted, {"Z1TON0?;"}, 2.0, {"Z1TON02.0;", "Z1TON0?;"}},
        {"treble", kind::formatted, {"Z1TON1?;"}, -1.04, {"Z1TON1-1.0;", "Z1TON1?;"}},
        {"lt_sub", kind::formatted, {"Z1LEV0?;"}, 3.0, {"Z1LEV03.0;", "Z1LEV0?;"}},
        {"menu_state", kind::device, {"Z1SMD?;"}, 2, {"Z1SMD2;", "Z1SMD?;"}},
        {"audio_mode", kind::device, {"Z1ALM?;"}, 9, {"Z1ALM9;", "Z1ALM?;"}},
        {"i0n", kind::device, {"ISN01?;"}, "Hall;1", {"ISN01Hall1;", "ISN01?;"}},
        {"i29n", kind::device, {"ISN30?;"}, "TV", {"ISN30TV;", "ISN30?;"}},
        {"i4dv", kind::device, {"SDVS05?;"}, true, {"SDVS051;", "SDVS05?;"}},
        {"i9dvl", kind::device, {"SDVL10?;"}, 3, {"SDVL103;", "SDVL10?;"}},
        {"i29sp", kind::device, {"SSP30?;"}, 2, {"SSP302;", "SSP30?;"}},
        {"sp0n", kind::device, {"SPN1?;"}, "Den", {"SPN1Den;", "SPN1?;"}},
        {"sp3n", kind::device, {"SPN4?;"}, "Den", {"SPN4Den;", "SPN4?;"}},
        {"sim up", kind::key, {}, "", {"Z1SIM0018;"}},
        {"sim down", kind::key, {}, "", {"Z1SIM0019;"}},
        {"sim left", kind::key, {}, "", {"Z1SIM0020;"}},
        {"sim right", kind::key, {}, "", {"Z1SIM0021;"}},
        {"sim select", kind::key, {}, "5", {"Z1SIM00225;"}},
        {"sim setup", kind::key, {}, "", {"Z1SIM0012;"}},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        auto p = lookup(r.name);
        ASSERT_TRUE(p);
        EXPECT_EQ(kind_of(*p), r.k);
        EXPECT_EQ(p->get_name(), with_nul(r.name));
        EXPECT_TRUE(p->must_succeed);
        EXPECT_EQ(requests(p->check_value()), r.read);
        // The read-only row expects an empty list here, which requests returns when there is no
        // generator.
        EXPECT_EQ(requests(p->set_value(r.sample)), r.write);
    }
}

TEST(stereo_amp_properties, a_key_press_awaits_no_reply) {
    auto g = lookup("sim select")->set_value(std::string(""));
    // Casting to a reference throws std::bad_cast if the generator is of another class, so the
    // test fails here instead of going on with a null pointer.
    auto& commands = dynamic_cast<basic_command_generator&>(*g);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands.at(0).mode, basic_command::validate_mode::none);
    // The description carries the name's NUL along. Comparing with the bare literal would fail,
    // because a std::string built from a literal stops before the NUL.
    EXPECT_EQ(commands.at(0).desc, std::string(with_nul("sim select")));
}

// These properties live in the program alone: neither reading nor writing one yields a generator,
// so nothing would be sent. The only row that takes a new value is pvolume.
TEST(stereo_amp_properties, the_values_the_program_holds_change_only_when_settable) {
    struct row {
        const char* name;
        property_value held;
        bool settable;
    };
    const row rows[] = {
        {"product_variant", 1, false},
        {"num zones", 1, false},
        {"standby_ip_control", true, false},
        {"pvolume", -35.0, true},
        {"volume_mode", 1, false},
        {"brightness", 1, false},
        {"lt_fronts", 0.0, false},
        {"lt_center", 0.0, false},
        {"lt_surrounds", 0.0, false},
        {"lt_backs", 0.0, false},
        {"lt_lfe", 0.0, false},
        {"lt_heights1", 0.0, false},
        {"lt_heights2", 0.0, false},
        {"audio_mode_options", std::vector<int>{7, 9, 11, 12}, false},
        {"audio_mode_names", std::vector<std::string>{"Stereo", "Mono", "Both=Left", "Both=Right"}, false},
        {"supported_services", std::vector<std::string>{}, false},
        {"supports_qor_mobile", true, false},
    };
    // The same double is offered to each row, including those that hold a flag, a whole number or
    // a list, and those must keep what they had.
    const property_value changed{-20.0};
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        auto p = lookup(r.name);
        ASSERT_TRUE(p);
        EXPECT_EQ(kind_of(*p), kind::fixed);
        EXPECT_EQ(p->get_name(), with_nul(r.name));
        // The held value has to be compared before set_value runs, since the write replaces it in
        // the settable row.
        EXPECT_TRUE(property_equals(p->get_value(), r.held)) << to_string(p->get_value());
        EXPECT_FALSE(p->check_value());
        EXPECT_FALSE(p->set_value(changed));
        EXPECT_TRUE(property_equals(p->get_value(), r.settable ? changed : r.held)) << to_string(p->get_value());
    }
}

TEST(stereo_amp_properties, the_settings_refresh_presses_select_five_times_each_confirmed_by_the_power_query) {
    auto p = lookup("z1_update_settings");
    ASSERT_TRUE(p);
    EXPECT_EQ(kind_of(*p), kind::trigger);
    EXPECT_TRUE(requests(p->check_value()).empty());
    // The trigger needs no value, so an empty one starts it.
    auto g = p->set_value(std::monostate{});
    auto& commands = dynamic_cast<basic_command_generator&>(*g);
    ASSERT_EQ(commands.size(), 10u);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(i);
        const basic_command& c = commands.at(i);
        EXPECT_EQ(c.desc, std::string(with_nul("z1_update_settings")));
        // The ten commands form five pairs: even positions press the key, odd positions ask for
        // the power state. The press also carries a volume query in the same text, but as its mode
        // is none and its getter is empty, only the power query that follows checks a reply.
        if (i % 2 == 0) {
            EXPECT_EQ(c.set_text, "Z1SIM0022;Z1VOL?;");
            EXPECT_EQ(c.get_text, "");
            EXPECT_EQ(c.mode, basic_command::validate_mode::none);
        } else {
            EXPECT_EQ(c.set_text, "");
            EXPECT_EQ(c.get_text, "Z1POW?;");
            EXPECT_EQ(c.mode, basic_command::validate_mode::both);
            EXPECT_EQ(c.delay, basic_command::default_delay);
        }
    }
}

TEST(stereo_amp_properties, only_the_exact_name_with_its_terminating_nul_finds_a_property) {
    // The view made from the literal has five characters, while the known name has six with its
    // NUL, so this lookup finds nothing.
    EXPECT_FALSE(amp().lookup_property("power"));
    EXPECT_TRUE(amp().lookup_property(with_nul("power")));
    // Most of these lie one step past a range: i29, sp3 and lt_heights2 are the last that exist.
    // "Power" shows that case counts, and the empty string arrives as a single NUL.
    for (const char* unknown : {"i30n", "i30dv", "sp4n", "lt_heights3", "Power", ""}) {
        EXPECT_FALSE(lookup(unknown)) << unknown;
    }
    // Each lookup builds a new object. Both temporaries live until the end of the statement, so
    // equal addresses could only mean a shared object.
    EXPECT_NE(lookup("power"), lookup("power"));
    for (std::string_view name : amp().property_names()) {
        // The listed names go in without with_nul, so they must already include the NUL.
        auto p = amp().lookup_property(name);
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->get_name(), name);
    }
    // The list is much shorter than what lookup_property answers to: four names, against the many
    // rows in the tables above.
    EXPECT_EQ(amp().property_names().size(), 4u);
}

}  // namespace
}  // namespace qor
