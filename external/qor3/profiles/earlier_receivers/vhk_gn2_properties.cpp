// The device settings of the earlier receiver family by name: which property each name builds,
// with its code, reply checker, setter format and the values that depend on the model type.

#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "device/basic_property_impl.h"
#include "device/offset_selection_property.h"
#include "profiles/common/property_names.h"
#include "profiles/earlier_receivers/vhk_gn2.h"
#include "profiles/earlier_receivers/vhk_gn2_level_trims.h"
#include "profiles/earlier_receivers/vhk_gn2_tables.h"

namespace qor {

namespace {

using B = base_basic_property_impl;
using checker_t = B::checker_t;
using gn2_types::is_oldest;
using gn2_types::is_soundbar;
using maker = std::function<std::shared_ptr<target_property>(std::string_view name, gn2_model_type type)>;

// The number of inputs that get names, and the number asked for in a refresh of the models that
// are not among the oldest.
constexpr int input_count = 30;
constexpr int profile_count = 4;

// The commands in `before` are handed on with the property; the firmware version is the one
// setting that passes any.
std::shared_ptr<target_property> device(std::string_view name, std::string_view code, checker_t const& checker,
                                        std::vector<std::shared_ptr<command>>&& before = {}) {
    return std::make_shared<basic_property_impl>(name, code, checker, std::move(before));
}

// Marks the property as one that need not succeed and returns the same object. Used for the
// correction switch, the listening mode and the second zone's input.
std::shared_ptr<target_property> optional(std::shared_ptr<target_property> p) {
    p->set_must_succeed(false);
    return p;
}

// Five names to a batch, each batch opening with SIP1: the first asks ILN01 to ILN05. The inner
// loop does not look at `inputs`, so the count must be a multiple of five; 20 gives four batches
// and 30 gives six.
std::vector<std::string> input_name_batches(int inputs) {
    std::vector<std::string> batches;
    for (int first = 1; first <= inputs; first += 5) {
        std::string b = "SIP1";
        for (int n = first; n < first + 5; ++n) {
            b += fmt::format(";ILN{:02}?", n);
        }
        batches.push_back(std::move(b));
    }
    return batches;
}

void append(std::vector<std::string>& to, std::initializer_list<const char*> lines) {
    for (const char* s : lines) to.emplace_back(s);
}

// Yields 14 batches on the oldest models and 15 on the others: the listening mode query adds one
// on the oldest, but they ask for two fewer batches of input names.
std::vector<std::string> zone_1_batches(gn2_model_type type) {
    std::vector<std::string> b{"SIP1;ICN?"};
    // The oldest models have twenty inputs and report their listening mode with the settings.
    if (is_oldest(type)) b.emplace_back("SIP1;Z1ALM?");
    for (auto& s : input_name_batches(is_oldest(type) ? 20 : input_count)) b.push_back(std::move(s));
    append(b, {"SIP1;Z1VOL?", "SIP1;Z1MUT?", "SIP1;Z1INP?", "SIP1;Z1QOR?", "SIP1;IDS?",
               "SIP1;Z1TON0?;Z1TON1?;Z1LEV0?;Z1LEV1?", "SIP1;Z1LEV2?;Z1LEV3?;Z1LEV4?;Z1LEV5?"});
    // The height trims are asked for only on the newer models; on the oldest, trim_rows makes them
    // fixed values without a query.
    b.emplace_back(is_oldest(type) ? "SIP1;Z1SMD?" : "SIP1;Z1LEV6?;Z1LEV7?;Z1SMD?");
    return b;
}

// Eight batches on the oldest models, ten on the others. The input names are asked for here too,
// so a refresh of this zone does not depend on one of the first.
std::vector<std::string> zone_2_batches(gn2_model_type type) {
    std::vector<std::string> b{"SIP1;ICN?"};
    for (auto& s : input_name_batches(is_oldest(type) ? 20 : input_count)) b.push_back(std::move(s));
    append(b, {"SIP1;Z2VOL?", "SIP1;Z2MUT?", "SIP1;Z2INP?"});
    return b;
}

// The device's own mode numbers, which have gaps on models with heights. Entry i here is named by
// entry i of audio_mode_names, so both must branch alike and keep equal lengths: on a model with
// heights, number 14 at index 4 is "Dolby Surround".
std::vector<int> audio_mode_options(gn2_model_type type) {
    if (gn2_types::has_heights(type)) return {0, 1, 2, 7, 14, 15};
    return {0, 1, 2, 3, 4, 5, 6, 7};
}

std::vector<std::string> audio_mode_names(gn2_model_type type) {
    if (gn2_types::has_heights(type)) {
        return {"None", "VerrinLogic-Movie", "VerrinLogic-Music", "All Channel Stereo", "Dolby Surround",
                "DTS Neural:X"};
    }
    return {"None",        "VerrinLogic-Movie", "VerrinLogic-Music", "PLIIx Movie",
            "PLIIx Music", "Neo:6 Cinema",      "Neo:6 Music",       "All Channel Stereo"};
}

// How each model writes a level trim: with a sign for a raise, without, or not at all (a fixed
// nought for a channel the model lacks).
enum class trim { sign, plain, none };

// The array is indexed directly by model type. An entry left out of an initialiser would become
// zero, which is trim::sign, so a row must always spell out all eleven.
struct trim_row {
    std::string_view name;
    const char* code;
    trim by_type[11];
};

constexpr trim S = trim::sign;
constexpr trim P = trim::plain;
constexpr trim N = trim::none;

// Model types 0 to 10 in order.
const trim_row trim_rows[] = {
    {property_name("lt_sub"), "Z1LEV0", {S, S, S, S, S, S, S, S, P, P, P}},
    {property_name("lt_fronts"), "Z1LEV1", {S, S, S, S, S, S, S, S, P, P, P}},
    {property_name("lt_center"), "Z1LEV2", {S, S, S, S, S, S, S, S, P, P, P}},
    {property_name("lt_surrounds"), "Z1LEV3", {S, S, S, S, S, S, S, S, P, P, P}},
    {property_name("lt_backs"), "Z1LEV4", {N, S, S, S, N, N, N, N, N, P, P}},
    {property_name("lt_lfe"), "Z1LEV5", {S, S, S, S, S, S, S, S, P, P, P}},
    {property_name("lt_heights1"), "Z1LEV6", {N, S, S, S, N, N, N, N, N, N, N}},
    {property_name("lt_heights2"), "Z1LEV7", {N, S, S, S, N, N, N, N, N, N, N}},
};

// For lt_backs, type 9 gives the unsigned property and type 8 the fixed nought.
std::shared_ptr<target_property> level_trim(trim_row const& row, gn2_model_type type) {
    const properties::property_type<double> kind{row.name, B::double_checker};
    // The range is tested before the array is read, so a type outside 0 to 10 is treated as
    // lacking the channel.
    switch (type >= 0 && type <= 10 ? row.by_type[type] : trim::none) {
    case trim::sign:
        return make_stupid_vhk_formated_trim(kind, row.code, {}, {});
    case trim::plain:
        return make_stupid_vhk_formated_trim_gn1(kind, row.code, {}, {});
    case trim::none:
        break;
    }
    // Read-only and without a device code, so the name still resolves on a model that lacks the
    // channel.
    return make_static_property(row.name, 0.0, false);
}

// Every name the family answers to, keyed by its text with the terminating NUL counted. The
// per-input and per-profile names are made once here; the views handed to the properties
// point into `texts`, which never changes after construction.
class property_table {
public:
    // The row is captured by reference, which holds because trim_rows has static storage and
    // outlives each maker.
    property_table() {
        add_fixed_values();
        add_device_settings();
        add_keys_and_refresh();
        for (auto const& row : trim_rows) {
            add(row.name, [&row](std::string_view, gn2_model_type type) { return level_trim(row, type); });
        }
        add_inputs_and_profiles();
    }

    // Returns null for an unknown name, and also for a known one whose maker declines the model,
    // such as audio_mode_options on a sound bar. The maker gets the table's key and not the
    // caller's view, so the property does not end up pointing into the caller's buffer. That view
    // must count the terminating NUL, or nothing matches.
    std::shared_ptr<target_property> build(std::string_view name, gn2_model_type type) const {
        const auto it = makers.find(name);
        return it == makers.end() ? nullptr : it->second(it->first, type);
    }

private:
    // The first entry for a name wins: emplace leaves an existing maker in place and drops the new
    // one.
    void add(std::string_view name, maker m) { makers.emplace(name, std::move(m)); }

    // A deque does not move its elements when it grows at the end, so earlier views stay valid; in
    // a vector, short strings kept inside the string object would move. The added one counts the
    // NUL, making "i0n" a view of four characters.
    std::string_view keep(std::string text) {
        texts.push_back(std::move(text));
        return std::string_view(texts.back().c_str(), texts.back().size() + 1);
    }

    // The checker is captured by reference and read at each later build, so it must have static
    // storage, as the checkers of B passed here do; a temporary would dangle.
    void add_device(std::string_view name, std::string code, checker_t const& checker) {
        add(name, [code = std::move(code), &checker](std::string_view n, gn2_model_type) {
            return device(n, code, checker);
        });
    }

    // The format is copied for each property because the maker can run many times and has to keep
    // its own. The checker is held by reference here as well.
    void add_formatted(std::string_view name, std::string format, std::string code, checker_t const& checker) {
        add(name, [format = std::move(format), code = std::move(code), &checker](std::string_view n, gn2_model_type) {
            return std::make_shared<formated_basic_property_impl>(std::string(format), n, code, checker);
        });
    }

    // The value is stored once in the maker and handed to a new property at each build, the same
    // for every model type. Values that vary by model go through add instead.
    template <class V>
    void add_fixed(std::string_view name, V value, bool settable) {
        add(name, [value = std::move(value), settable](std::string_view n, gn2_model_type) {
            return make_static_property(n, value, settable);
        });
    }

    void add_fixed_values() {
        add_fixed(shared_property::qor_val, true, false);
        add_fixed(shared_property::supports_qor_mobile, true, false);
        add(shared_property::product_variant, [](std::string_view n, gn2_model_type type) {
            return make_static_property(n, is_soundbar(type) ? 2 : 0, false);
        });
        add(property_name("product_variant_vhk_gn1"),
            [](std::string_view n, gn2_model_type type) { return make_static_property(n, is_oldest(type), false); });
        // Types 0 and 8 are listed one by one; their lt_backs is a fixed nought in trim_rows as
        // well.
        add(property_name("is_5_1"), [](std::string_view n, gn2_model_type type) {
            return make_static_property(n, type == 0 || type == 8 || is_soundbar(type), false);
        });
        // Only the number differs by model: the names of the second zone are registered whatever
        // the type.
        add(property_name("num zones"), [](std::string_view n, gn2_model_type type) {
            return make_static_property(n, is_soundbar(type) ? 1 : 2, false);
        });
        // These two are the only fixed values that may be set. They carry no device code.
        add_fixed(property_name("pvolume"), -35.0, true);
        add_fixed(property_name("z2pvolume"), -35.0, true);
        add_fixed(property_name("volume_mode"), 1, false);
        // The sound bars choose their listening modes themselves.
        add(property_name("audio_mode_options"),
            [](std::string_view n, gn2_model_type type) -> std::shared_ptr<target_property> {
                // Null makes the lookup end as it would for an unknown name. The lambda needs its
                // written return type because null and the property pointer would not deduce to
                // one type. The names entry that follows must decline the same models, or one list
                // would stand without the other.
                if (is_soundbar(type)) return nullptr;
                return make_static_property(n, audio_mode_options(type), false);
            });
        add(property_name("audio_mode_names"),
            [](std::string_view n, gn2_model_type type) -> std::shared_ptr<target_property> {
                if (is_soundbar(type)) return nullptr;
                return make_static_property(n, audio_mode_names(type), false);
            });
        add_fixed(property_name("supported_services"), std::vector<std::string>{}, false);
    }

    void add_device_settings() {
        // A device that does not answer this query does not make the whole operation fail.
        add(shared_property::qor_eq,
            [](std::string_view n, gn2_model_type) { return optional(device(n, "Z1QOR", B::boolean_checker)); });
        // The device answers its identity only once it is on.
        add(shared_property::firmware_version, [](std::string_view n, gn2_model_type) {
            return device(n, "IDS", B::version_checker, {gn2_priv::power_on_command()});
        });
        add_device(shared_property::power, "Z1POW", B::boolean_checker);
        add_device(property_name("z2power"), "Z2POW", B::boolean_checker);
        add_device(shared_property::standby_ip_control, "SIP", B::boolean_checker);
        // A sound bar always has ten inputs and does not report them.
        add(shared_property::max_input, [](std::string_view n, gn2_model_type type) -> std::shared_ptr<target_property> {
            if (is_soundbar(type)) return make_static_property(n, 10, false);
            return device(n, "ICN", B::int_checker);
        });
        add_device(shared_property::mute, "Z1MUT", B::boolean_checker);
        add_device(property_name("z2mute"), "Z2MUT", B::boolean_checker);
        add_device(shared_property::brightness, "FPB", B::int_checker);
        add_device(property_name("menu_state"), "Z1SMD", B::int_checker);

        // Written as whole numbers with no plus sign: -35.4 becomes "-35" and a bass of 3 becomes
        // "3", unlike the signed level trims.
        add_formatted(shared_property::volume, "{:0.0f}", "Z1VOL", B::double_checker);
        add_formatted(property_name("z2volume"), "{:0.0f}", "Z2VOL", B::double_checker);
        add_formatted(property_name("bass"), "{:0.0f}", "Z1TON0", B::double_checker);
        add_formatted(property_name("treble"), "{:0.0f}", "Z1TON1", B::double_checker);
        // Two digits with a leading zero, so mode 7 is written "07" and mode 14 stays "14".
        add(property_name("audio_mode"), [](std::string_view n, gn2_model_type) {
            return optional(std::make_shared<formated_basic_property_impl>("{:02}", n, "Z1ALM", B::int_checker));
        });

        add(shared_property::input, [](std::string_view n, gn2_model_type) {
            return std::make_shared<ofsset_selection<int, 1>>(n, "Z1INP", true);
        });
        // Only the second zone's input may fail; the first zone's must succeed.
        add(property_name("z2input"), [](std::string_view n, gn2_model_type) {
            return optional(std::make_shared<ofsset_selection<int, 1>>(n, "Z2INP", true));
        });
    }

    // Registers names that do something instead of holding a value: the remote keys, each sending
    // one complete fixed code, and the refresh of each zone.
    void add_keys_and_refresh() {
        const std::pair<std::string_view, const char*> keys[] = {
            {property_name("sim up"), "Z1SIM0018"},     {property_name("sim down"), "Z1SIM0019"},
            {property_name("sim left"), "Z1SIM0020"},   {property_name("sim right"), "Z1SIM0021"},
            {property_name("sim select"), "Z1SIM0022"}, {property_name("sim setup"), "Z1SIM0012"},
        };
        for (const auto& [name, code] : keys) {
            // The pointer is copied out of the structured binding, since the array is gone when
            // this function returns; the text it points to is a literal and remains.
            add(name, [code = code](std::string_view n, gn2_model_type) {
                return std::make_shared<command_property>(n, code);
            });
        }
        // The batches are put together at each build, when the model type is known, and not when
        // the table is filled.
        add(property_name("z1_update_settings"), [](std::string_view n, gn2_model_type type) {
            return std::make_shared<query_property>(n, zone_1_batches(type), "Z1POW");
        });
        add(property_name("z2_update_settings"), [](std::string_view n, gn2_model_type type) {
            return std::make_shared<query_property>(n, zone_2_batches(type), "Z2POW");
        });
    }

    // Names count from 0 and the device's codes from 1: i0n goes with ILN01 and i29n with ILN30.
    // All thirty are registered for each model, since the table is shared and the type is known
    // only at a lookup.
    void add_inputs_and_profiles() {
        for (int k = 0; k < input_count; ++k) {
            const int n = k + 1;
            // The code is formatted once, while the table is built, and stays in the maker; only
            // the choice between fixed and device name waits for the type.
            add(keep(fmt::format("i{}n", k)),
                [n, code = fmt::format("ILN{:02}", n)](std::string_view name,
                                                        gn2_model_type type) -> std::shared_ptr<target_property> {
                    // A sound bar's inputs carry fixed names.
                    if (is_soundbar(type)) {
                        return make_static_property_impl(name, property_value{fmt::format("Input {}", n)}, false);
                    }
                    return device(name, code, B::string_checker);
                });
            // These three settings go to the device on every model, the sound bars included; just
            // the name above is replaced there.
            add_device(keep(fmt::format("i{}dv", k)), fmt::format("SDVS{:02}", n), B::boolean_checker);
            add_device(keep(fmt::format("i{}dvl", k)), fmt::format("SDVL{:02}", n), B::int_checker);
            add_device(keep(fmt::format("i{}sp", k)), fmt::format("SSP{:02}", n), B::int_checker);
        }
        // The profile number takes no leading zero: sp0n is SPN1 and sp3n is SPN4.
        for (int k = 0; k < profile_count; ++k) {
            add_device(keep(fmt::format("sp{}n", k)), fmt::format("SPN{}", k + 1), B::string_checker);
        }
    }

    // Declared before the map so that it is destroyed after it: the map's keys are views into
    // these strings.
    std::deque<std::string> texts;
    std::unordered_map<std::string_view, maker> makers;
};

// Built at the first lookup and not at program start, then shared by all models. Nothing changes
// it after construction, so lookups only read it.
property_table const& table() {
    static const property_table instance;
    return instance;
}

}  // namespace

// The model enters only here, as an argument, which lets one table serve every type. Each call
// builds a new property; two lookups of the same name do not share one.
std::shared_ptr<target_property> vhk_gn2_base::lookup_property(std::string_view name) const {
    return table().build(name, model_type);
}

}  // namespace qor
