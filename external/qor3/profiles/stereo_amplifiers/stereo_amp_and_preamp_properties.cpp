// The device settings of the stereo amplifier family by name: which property each name builds,
// with its code and reply checker, or the value the program holds for it.

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "device/basic_property_impl.h"
#include "device/offset_selection_property.h"
#include "profiles/common/property_names.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"

namespace qor {

namespace {

using B = base_basic_property_impl;
using checker_t = B::checker_t;
using maker = std::function<std::shared_ptr<target_property>(std::string_view name)>;

// Inputs count from 0 in the property names and from 1 in the device codes, so the last is i29
// with number 30.
constexpr int input_count = 30;
constexpr int profile_count = 4;
// The front panel's refresh: a select key press with a volume query behind it, repeated until
// the device has walked through its settings pages.
constexpr int refresh_rounds = 5;

// Builds a property that is read from and written to the device under the given code, its replies
// judged by the checker.
std::shared_ptr<target_property> device(std::string_view name, std::string_view code, checker_t const& checker) {
    auto p = std::make_shared<basic_property_impl>(name, code, checker);
    p->set_must_succeed(true);
    return p;
}

// Like device, but for decimal values: the number is written with one decimal, so -35 becomes
// "-35.0".
std::shared_ptr<target_property> formatted(std::string_view name, std::string_view code) {
    auto p = std::make_shared<formated_basic_property_impl>("{:0.1f}", name, code, B::double_checker);
    p->set_must_succeed(true);
    return p;
}

// Every name the family answers to, keyed by its text with the terminating NUL counted. The
// per-input and per-profile names are made once here; the views handed to the properties point
// into `texts`, which never changes after construction.
class property_table {
public:
    // Registers a maker for each name and builds no property yet; that happens on lookup. Entries
    // made with add_device or add_formatted talk to the amplifier, while those made with add_fixed
    // answer with a value held here.
    property_table() {
        add_device(shared_property::qor_eq, "QOREN", B::boolean_checker);
        add(shared_property::qor_val, [](std::string_view n) { return make_readonly_boolean_property(n, "QORVAL"); });
        add_device(shared_property::firmware_version, "IDS", B::version_checker);
        add_fixed(shared_property::product_variant, 1, false);
        add_fixed(property_name("num zones"), 1, false);
        add_device(shared_property::power, "Z1POW", B::boolean_checker);
        add_fixed(shared_property::standby_ip_control, true, false);
        add_device(shared_property::max_input, "ICN", B::int_checker);
        add(shared_property::input,
            [](std::string_view n) { return std::make_shared<ofsset_selection<int, 1>>(n, "Z1INP", true); });
        add_formatted(shared_property::volume, "Z1VOL");
        // The one fixed entry that is registered as settable.
        add_fixed(property_name("pvolume"), -35.0, true);
        add_fixed(property_name("volume_mode"), 1, false);
        add_device(shared_property::mute, "Z1MUT", B::boolean_checker);
        add_fixed(shared_property::brightness, 1, false);
        const std::pair<std::string_view, const char*> keys[] = {
            {property_name("sim up"), "Z1SIM0018"},     {property_name("sim down"), "Z1SIM0019"},
            {property_name("sim left"), "Z1SIM0020"},   {property_name("sim right"), "Z1SIM0021"},
            {property_name("sim select"), "Z1SIM0022"}, {property_name("sim setup"), "Z1SIM0012"},
        };
        // The code is copied into the maker as a pointer to a string literal, which outlives the
        // local array.
        for (const auto& [name, code] : keys) {
            add(name, [code = code](std::string_view n) { return std::make_shared<command_property>(n, code); });
        }
        add_formatted(property_name("bass"), "Z1TON0");
        add_formatted(property_name("treble"), "Z1TON1");
        add_formatted(property_name("lt_sub"), "Z1LEV0");
        // The amplifier has no such channels; the level pages still ask for them.
        for (const auto name : {property_name("lt_fronts"), property_name("lt_center"), property_name("lt_surrounds"),
                                property_name("lt_backs"), property_name("lt_lfe"), property_name("lt_heights1"),
                                property_name("lt_heights2")}) {
            // Each of these answers 0.0 and cannot be set, so a level page gets a property instead
            // of null.
            add_fixed(name, 0.0, false);
        }
        add_device(property_name("menu_state"), "Z1SMD", B::int_checker);
        // Repeats the pair of commands refresh_rounds times, giving five equal strings. Z1SIM0022
        // is the same code that "sim select" sends.
        add(property_name("z1_update_settings"), [](std::string_view n) {
            return std::make_shared<query_property>(
                n, std::vector<std::string>(refresh_rounds, "Z1SIM0022;Z1VOL?"), "Z1POW");
        });
        add_device(property_name("audio_mode"), "Z1ALM", B::int_checker);
        // The numbers pair with the names below by position: 7 is Stereo, 9 Mono, 11 Both=Left and
        // 12 Both=Right. Change both lists together.
        add_fixed(property_name("audio_mode_options"), std::vector<int>{7, 9, 11, 12}, false);
        add_fixed(property_name("audio_mode_names"),
                  std::vector<std::string>{"Stereo", "Mono", "Both=Left", "Both=Right"}, false);
        add_fixed(property_name("supported_services"), std::vector<std::string>{}, false);
        add_fixed(shared_property::supports_qor_mobile, true, false);
        // For k = 0 this makes i0n with ISN01, i0dv with SDVS01, i0dvl with SDVL01 and i0sp with
        // SSP01. The codes take two digits, padded with a zero.
        for (int k = 0; k < input_count; ++k) {
            const int n = k + 1;
            add_device(keep(fmt::format("i{}n", k)), fmt::format("ISN{:02}", n), B::string_checker);
            add_device(keep(fmt::format("i{}dv", k)), fmt::format("SDVS{:02}", n), B::boolean_checker);
            add_device(keep(fmt::format("i{}dvl", k)), fmt::format("SDVL{:02}", n), B::int_checker);
            add_device(keep(fmt::format("i{}sp", k)), fmt::format("SSP{:02}", n), B::int_checker);
        }
        // The profile codes are not padded: sp0n uses SPN1 and sp3n uses SPN4.
        for (int k = 0; k < profile_count; ++k) {
            add_device(keep(fmt::format("sp{}n", k)), fmt::format("SPN{}", k + 1), B::string_checker);
        }
    }

    // The name must include its terminating NUL, as the keys do: "i0n" passed as three characters
    // misses the four-character key. An unknown name gives null. The maker receives the table's
    // own key rather than the caller's view, so the property's name does not depend on the
    // caller's buffer.
    std::shared_ptr<target_property> build(std::string_view name) const {
        const auto it = makers.find(name);
        return it == makers.end() ? nullptr : it->second(it->first);
    }

private:
    // The name is stored as a view, so its text must last as long as the table. A name added twice
    // keeps its first maker, since emplace leaves an existing key alone.
    void add(std::string_view name, maker m) { makers.emplace(name, std::move(m)); }

    // Stores a generated name and returns a view that counts the NUL, so "i0n" yields four
    // characters. The + 1 is valid because c_str always ends in a NUL.
    std::string_view keep(std::string text) {
        texts.push_back(std::move(text));
        return std::string_view(texts.back().c_str(), texts.back().size() + 1);
    }

    // The code is copied into the maker but the checker is held by reference, so pass a checker
    // that lives as long as the table, not a temporary.
    void add_device(std::string_view name, std::string code, checker_t const& checker) {
        add(name, [code = std::move(code), &checker](std::string_view n) { return device(n, code, checker); });
    }

    void add_formatted(std::string_view name, std::string code) {
        add(name, [code = std::move(code)](std::string_view n) { return formatted(n, code); });
    }

    // The maker keeps the value and hands it to make_static_property on each lookup, so every
    // property built starts from the value registered here.
    template <class V>
    void add_fixed(std::string_view name, V value, bool settable) {
        add(name, [value = std::move(value), settable](std::string_view n) {
            return make_static_property(n, value, settable);
        });
    }

    // A deque, because adding at its end leaves earlier strings where they are; a vector would
    // move them on growth and break the views of short names. Declared before makers, it is
    // destroyed after the keys that point into it.
    std::deque<std::string> texts;
    std::unordered_map<std::string_view, maker> makers;
};

// Built on the first lookup and kept until the process ends, so the names handed to properties
// stay valid until then.
property_table const& table() {
    static const property_table instance;
    return instance;
}

}  // namespace

// Lists four names, whereas lookup_property answers to everything in the table.
std::vector<std::string_view> stereo_amp_and_preamp::property_names() const {
    return {shared_property::qor_eq, shared_property::qor_val, shared_property::firmware_version,
            shared_property::supports_qor_mobile};
}

// Builds a new property on each call, or returns null for a name the family lacks.
std::shared_ptr<target_property> stereo_amp_and_preamp::lookup_property(std::string_view name) const {
    return table().build(name);
}

}  // namespace qor
