// The device settings of the current receiver family by name: which property each name builds,
// with its code, reply checker, setter format and the values that depend on the model type.

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "device/basic_property_impl.h"
#include "device/offset_selection_property.h"
#include "foundation/version.h"
#include "profiles/common/property_names.h"
#include "profiles/current_receivers/vhk_gn4.h"

namespace qor {

namespace {

using B = base_basic_property_impl;
using checker_t = B::checker_t;
using t = gn4_model_type;
using maker = std::function<std::shared_ptr<target_property>(std::string_view name, gn4_model_type type)>;

// Keep this a multiple of five. input_name_batches() asks in full groups of five, so a count of 32
// would make it ask for inputs 33 to 35 as well.
constexpr int input_count = 30;
constexpr int profile_count = 4;

// The five main-line models with zones, menus and names held on the device; the compact
// receiver and the two-channel model keep some of these as hexadecimal text or in the program.
bool full_line(gn4_model_type type) {
    // Relies on the numbers of the enumeration: receiver_base is 0 and processor_top is 4, with
    // the other full models between them. A new model numbered inside that range would count as
    // full line without any change here.
    const auto n = static_cast<std::int32_t>(type);
    return n >= static_cast<std::int32_t>(t::receiver_base) && n <= static_cast<std::int32_t>(t::processor_top);
}

// Together with full_line() this covers the seven named model types, and no type belongs to both.
bool small_line(gn4_model_type type) { return type == t::receiver_compact || type == t::two_channel; }

// Builds a setting read and written under one code, marked as having to succeed. A setting that
// may fail is passed through optional() afterwards.
std::shared_ptr<target_property> device(std::string_view name, std::string_view code, checker_t const& checker) {
    auto p = std::make_shared<basic_property_impl>(name, code, checker);
    p->set_must_succeed(true);
    return p;
}

// As device(), with a format for the written value: "{:0.1f}" writes 3 as "3.0", while "{}" writes
// the value as it stands.
std::shared_ptr<target_property> formatted(std::string format, std::string_view name, std::string_view code,
                                           checker_t const& checker) {
    auto p = std::make_shared<formated_basic_property_impl>(std::move(format), name, code, checker);
    p->set_must_succeed(true);
    return p;
}

std::shared_ptr<target_property> selection(std::string_view name, std::string_view code) {
    return std::make_shared<ofsset_selection<int, 1>>(name, code, true);
}

// The property type is read-only, so a name built here cannot be changed through the property,
// unlike one built by device().
std::shared_ptr<target_property> hex_text(std::string_view name, std::string_view code) {
    auto p = std::make_shared<utf8_encoded_readonly_property>(name, code, B::string_checker);
    p->set_must_succeed(true);
    return p;
}

// A name the device holds: as hexadecimal text that cannot be written on the small models,
// as plain text on the others.
std::shared_ptr<target_property> device_name(std::string_view name, std::string_view code, gn4_model_type type) {
    return small_line(type) ? hex_text(name, code) : device(name, code, B::string_checker);
}

// Changes the property in place and returns the same pointer. It has to be the outermost call,
// because device() and formatted() set the flag to true themselves.
std::shared_ptr<target_property> optional(std::shared_ptr<target_property> p) {
    p->set_must_succeed(false);
    return p;
}

std::shared_ptr<target_property> key(std::string_view name, std::string_view code) {
    return std::make_shared<command_property>(name, code);
}

std::shared_ptr<target_property> refresh(std::string_view name, std::vector<std::string> batches,
                                         std::string sync) {
    return std::make_shared<query_property>(name, std::move(batches), std::move(sync));
}

// Gives six strings of five queries, the first being "IS1IN?;IS2IN?;IS3IN?;IS4IN?;IS5IN?". The
// separator depends on b being empty, so no string starts with a semicolon.
std::vector<std::string> input_name_batches() {
    std::vector<std::string> batches;
    for (int first = 1; first <= input_count; first += 5) {
        std::string b;
        for (int n = first; n < first + 5; ++n) {
            b += fmt::format("{}IS{}IN?", b.empty() ? "" : ";", n);
        }
        batches.push_back(std::move(b));
    }
    return batches;
}

// Seventeen batches: the input count, six of input names and ten for the zone's state, tone and
// levels. The power query comes last, and "Z1POW" is also the sync code that z1_update_settings
// passes along with this list, so change the two together.
std::vector<std::string> zone_1_batches() {
    std::vector<std::string> b{"ICN?"};
    for (auto& s : input_name_batches()) b.push_back(std::move(s));
    for (const char* s : {"Z1VOL?", "Z1PVOL?", "Z1MUT?", "Z1INP?", "IDS?", "Z1TON0?;Z1TON1?;Z1LEV1?;Z1LEV5?",
                          "Z1LEV6?;Z1LEV7?;Z1LEV8?;Z1LEV9?", "Z1LEVA?;Z1LEVB?;Z1LEVC?;Z1LEVD?", "GCMVS?", "Z1POW?"}) {
        b.emplace_back(s);
    }
    return b;
}

// Thirteen batches, without tone or level queries. The input count, the input names and GCMVS
// carry no zone number and are asked for here as well, so this refresh does not depend on the one
// for zone 1. It ends with the power query, whose code is the sync code of z2_update_settings.
std::vector<std::string> zone_2_batches() {
    std::vector<std::string> b{"ICN?"};
    for (auto& s : input_name_batches()) b.push_back(std::move(s));
    for (const char* s : {"Z2VOL?", "Z2PVOL?", "Z2MUT?", "Z2INP?", "GCMVS?", "Z2POW?"}) {
        b.emplace_back(s);
    }
    return b;
}

// True for receiver_plus, receiver_top, processor and processor_top.
bool two_zones(gn4_model_type type) { return full_line(type) && type != t::receiver_base; }

// The device's mode numbers, matched by position with audio_mode_names(); both lists must keep the
// same length and order. The compact receiver skips number 6, so its seventh entry is mode 7, "All
// Channel Stereo", which is mode 6 on the full line. The two-channel model gets two empty lists.
std::vector<int> audio_mode_options(gn4_model_type type) {
    if (full_line(type)) return {0, 1, 2, 3, 4, 5, 6, 7, 8};
    if (type == t::receiver_compact) return {0, 1, 2, 3, 4, 5, 7, 8, 9};
    return {};
}

// The position in this list is not the mode number on the compact receiver: "Mono" stands at index
// 7 but belongs to mode 8. Look the number up in audio_mode_options() at the same index.
std::vector<std::string> audio_mode_names(gn4_model_type type) {
    if (full_line(type)) {
        return {"None",          "VerrinLogic-Cinema", "VerrinLogic-Music", "Dolby Surround",  "DTS Neural:X",
                "DTS Virtual:X", "All Channel Stereo", "Mono",              "All Channel Mono"};
    }
    if (type == t::receiver_compact) {
        return {"None",         "Automatic",          "VerrinLogic-Cinema", "VerrinLogic-Music", "Dolby Surround",
                "DTS Neural:X", "All Channel Stereo", "Mono",               "All Channel Mono"};
    }
    return {};
}

// The last value is reached by a type number outside the enumeration alone, and is set so high
// that no ordinary firmware version meets it.
std::string_view first_time_setup_version(gn4_model_type type) {
    if (full_line(type)) return "2.4.0";
    if (small_line(type)) return "1.3.0";
    return "999.999.9999999";
}

// Every name the family answers to, keyed by its text with the terminating NUL counted. The
// per-input and per-profile names are made once here; the views handed to the properties
// point into `texts`, which never changes after construction.
class property_table {
public:
    // The groups can be added in any order as long as no name occurs twice, since add() keeps the
    // first maker given for a name.
    property_table() {
        add_settings();
        add_keys();
        add_zone_2_and_tone();
        add_level_trims();
        add_menu_and_services();
        add_inputs_and_profiles();
    }

    // Passes on the stored key and not the caller's view, because the key's text lives as long as
    // the table while the caller's may be gone sooner. The lookup compares the NUL too: a view of
    // "i0n" with length 3 does not find the entry, whose key has length 4. An unknown name gives a
    // null pointer.
    std::shared_ptr<target_property> build(std::string_view name, gn4_model_type type) const {
        const auto it = makers.find(name);
        return it == makers.end() ? nullptr : it->second(it->first, type);
    }

private:
    // emplace() ignores a name that is already present, so a second maker for it would be dropped
    // without notice.
    void add(std::string_view name, maker m) { makers.emplace(name, std::move(m)); }

    // Stores a generated name and returns a view of it that includes the terminating NUL: "i0n"
    // gives a view of length 4. The map keys point to this text, so it must neither move nor
    // change afterwards.
    std::string_view keep(std::string text) {
        texts.push_back(std::move(text));
        return std::string_view(texts.back().c_str(), texts.back().size() + 1);
    }

    // The maker keeps its own copy of the code but refers to the checker by address, so pass a
    // checker that outlives the table and not a temporary. The same holds for add_formatted().
    void add_device(std::string_view name, std::string code, checker_t const& checker) {
        add(name, [code = std::move(code), &checker](std::string_view n, t) { return device(n, code, checker); });
    }

    void add_formatted(std::string_view name, std::string format, std::string code, checker_t const& checker) {
        add(name, [format = std::move(format), code = std::move(code), &checker](std::string_view n, t) {
            return formatted(format, n, code, checker);
        });
    }

    // For values that do not depend on the model and are not asked of the device. The maker owns a
    // copy of the value and starts from it at each lookup.
    template <class V>
    void add_fixed(std::string_view name, V value, bool settable) {
        add(name, [value = std::move(value), settable](std::string_view n, t) {
            return make_static_property(n, value, settable);
        });
    }

    void add_settings() {
        add_device(shared_property::qor_eq, "Z1QOR", B::boolean_checker);
        add_device(shared_property::qor_val, "Z1QORVAL", B::boolean_checker);
        add_fixed(shared_property::supports_qor_mobile, false, false);
        add_device(shared_property::firmware_version, "NMSVER", B::version_checker);
        // Variant 5 for the two-channel model and 4 for the other six.
        add(shared_property::product_variant, [](std::string_view n, t type) {
            return make_static_property(n, type == t::two_channel ? 5 : 4, false);
        });
        add_fixed(property_name("product_variant_vhk_gn1"), false, false);
        add(property_name("is_5_1"),
            [](std::string_view n, t type) { return make_static_property(n, type == t::receiver_compact, false); });
        // receiver_base, the compact receiver and the two-channel model report one zone.
        // z2_update_settings uses the same test, so the two agree.
        add(property_name("num zones"),
            [](std::string_view n, t type) { return make_static_property(n, two_zones(type) ? 2 : 1, false); });
        // Zero stands for the models whose channels are not counted this way; the two-channel
        // model alone gives a number.
        add(property_name("num_channels"), [](std::string_view n, t type) {
            return make_static_property(n, type == t::two_channel ? 2 : 0, false);
        });
        add_device(shared_property::power, "Z1POW", B::boolean_checker);
        add_device(property_name("z2power"), "Z2POW", B::boolean_checker);
        add_fixed(shared_property::standby_ip_control, true, true);
        add_device(shared_property::max_input, "ICN", B::int_checker);
        add(shared_property::input, [](std::string_view n, t) { return selection(n, "Z1INP"); });
        // Volume is written with one decimal, while pvolume below goes out without a fixed number
        // of decimals.
        add_formatted(shared_property::volume, "{:0.1f}", "Z1VOL", B::double_checker);
        add_formatted(property_name("pvolume"), "{}", "Z1PVOL", B::double_checker);
        add_device(property_name("volume_mode"), "GCMVS", B::int_checker);
        add_device(shared_property::mute, "Z1MUT", B::boolean_checker);
        add_fixed(shared_property::brightness, 1, true);
    }

    void add_keys() {
        const std::pair<std::string_view, const char*> keys[] = {
            {property_name("sim up"), "Z1SIM0018"},   {property_name("sim down"), "Z1SIM0019"},
            {property_name("sim left"), "Z1SIM0020"}, {property_name("sim right"), "Z1SIM0021"},
            {property_name("sim select"), "Z1SIM0022"}, {property_name("sim setup"), "Z1SIM0012"},
        };
        for (const auto& [name, code] : keys) {
            // The code is copied into the closure as a pointer to a string literal, so it stays
            // valid after the local array is gone.
            add(name, [code = code](std::string_view n, t) { return key(n, code); });
        }
    }

    // The zone 2 names are built for one-zone models as well. Whether the zone exists has to be
    // taken from "num zones", not from a null result.
    void add_zone_2_and_tone() {
        add(property_name("z2input"), [](std::string_view n, t) { return optional(selection(n, "Z2INP")); });
        add_formatted(property_name("z2volume"), "{:0.1f}", "Z2VOL", B::double_checker);
        add_device(property_name("z2pvolume"), "Z2PVOL", B::double_checker);
        add_device(property_name("z2mute"), "Z2MUT", B::boolean_checker);
        // Built for all models, including the two-channel one whose list of modes is empty, and
        // therefore allowed to fail.
        add(property_name("audio_mode"),
            [](std::string_view n, t) { return optional(formatted("{}", n, "Z1ALM", B::int_checker)); });
        add(property_name("audio_mode_options"),
            [](std::string_view n, t type) { return make_static_property(n, audio_mode_options(type), false); });
        add(property_name("audio_mode_names"),
            [](std::string_view n, t type) { return make_static_property(n, audio_mode_names(type), false); });
        add_formatted(property_name("bass"), "{:0.1f}", "Z1TON0", B::double_checker);
        add_formatted(property_name("treble"), "{:0.1f}", "Z1TON1", B::double_checker);
        add_formatted(property_name("lt_balance"), "{:0.1f}", "Z1BAL", B::double_checker);
        add(property_name("supports_first_time_setup_as_of_version"), [](std::string_view n, t type) {
            return make_static_property_impl(n, property_value{parse_version(first_time_setup_version(type))},
                                             false);
        });
        add_device(property_name("fts_complete"), "FTSC", B::boolean_checker);
        add_device(property_name("fts_token"), "FTST", B::string_checker);
        // optional() wraps device() because device() has just marked the property as having to
        // succeed.
        add(property_name("fts_googlehome"),
            [](std::string_view n, t) { return optional(device(n, "FTGH", B::boolean_checker)); });
    }

    void add_level_trims() {
        // The subwoofer and the first channel share one level on the device.
        const std::pair<std::string_view, const char*> trims[] = {
            {property_name("lt_sub"), "Z1LEV1"},         {property_name("lt_fronts"), "Z1LEV5"},
            {property_name("lt_ch1"), "Z1LEV1"},         {property_name("lt_ch2"), "Z1LEV2"},
            {property_name("lt_front_wides"), "Z1LEV6"}, {property_name("lt_center"), "Z1LEV7"},
            {property_name("lt_surrounds"), "Z1LEV8"},   {property_name("lt_backs"), "Z1LEV9"},
            {property_name("lt_lfe"), "Z1LEVD"},         {property_name("lt_heights1"), "Z1LEVA"},
            {property_name("lt_heights2"), "Z1LEVB"},    {property_name("lt_heights3"), "Z1LEVC"},
        };
        // The map is keyed by name and not by code, so lt_sub and lt_ch1 can both carry Z1LEV1
        // without displacing one another. They are separate property objects for one level on the
        // device.
        for (const auto& [name, code] : trims) {
            add_formatted(name, "{:0.1f}", code, B::double_checker);
        }
    }

    void add_menu_and_services() {
        // The small models get a fixed 0 that can be written but has no device code behind it. The
        // return type is spelled out so that the two branches need not return the same pointer
        // type.
        add(property_name("menu_state"), [](std::string_view n, t type) -> std::shared_ptr<target_property> {
            if (small_line(type)) return make_static_property(n, 0, true);
            return device(n, "Z1SMD", B::int_checker);
        });
        add(property_name("z1_update_settings"), [](std::string_view n, t) {
            return refresh(n, zone_1_batches(), "Z1POW");
        });
        // A model with one zone has nothing to refresh there: writing sends nothing.
        add(property_name("z2_update_settings"), [](std::string_view n, t type) {
            // The one-zone case passes an empty batch list and uses ICN as its sync code, so no
            // zone 2 query is built for such a model.
            return two_zones(type) ? refresh(n, zone_2_batches(), "Z2POW") : refresh(n, {}, "ICN");
        });
        add_fixed(property_name("supported_services"), std::vector<std::string>{"Spotify", "GoogleCast", "Airplay"},
                  false);
        add(property_name("friendly_name"), [](std::string_view n, t type) { return device_name(n, "GCDN", type); });
    }

    void add_inputs_and_profiles() {
        // Names count from zero and device codes from one: "i0n" belongs to IS1IN and "i29n" to
        // IS30IN. Mixing up k and n shifts all inputs by one.
        for (int k = 0; k < input_count; ++k) {
            const int n = k + 1;
            add(keep(fmt::format("i{}n", k)), [code = fmt::format("IS{}IN", n)](std::string_view name, t type) {
                return device_name(name, code, type);
            });
            // These three have no device code: their values are fixed starting values that can be
            // set, false for "dv" and 0 for "dvl" and "sp".
            add_fixed(keep(fmt::format("i{}dv", k)), false, true);
            add_fixed(keep(fmt::format("i{}dvl", k)), 0, true);
            add_fixed(keep(fmt::format("i{}sp", k)), 0, true);
            add_device(keep(fmt::format("i{}qoreq", k)), fmt::format("IS{}QOR", n), B::boolean_checker);
        }
        // The code ends in a fixed 0 after the profile number, so "sp0n" uses SSSP10 and "sp3n"
        // uses SSSP40.
        for (int k = 0; k < profile_count; ++k) {
            add(keep(fmt::format("sp{}n", k)), [code = fmt::format("SSSP{}0", k + 1)](std::string_view name, t type) {
                return device_name(name, code, type);
            });
        }
    }

    // A deque, because push_back() leaves its existing elements where they are. A vector would
    // move them as it grows, and short strings keep their characters inside the object, so the
    // keys already in makers would dangle. Declared before makers so that it is destroyed after
    // it.
    std::deque<std::string> texts;
    std::unordered_map<std::string_view, maker> makers;
};

// One table serves all models, built at the first call. The language guarantees that this happens
// once even when several threads arrive together, and the table is const from then on.
property_table const& table() {
    static const property_table instance;
    return instance;
}

}  // namespace

// The model type comes in here, at the lookup and not when the table is built, so the same name
// can give a different property for another model.
std::shared_ptr<target_property> vhk_gn4_base::lookup_property(std::string_view name) const {
    return table().build(name, model_type);
}

}  // namespace qor
