/*
 * Derives what differs between the family's models from one value, the model type. Construction
 * passes it to the firmware manager, the capabilities and the phase manager; the finished object
 * passes it on again when it loads a measurement context or picks a self-update version. The
 * capabilities are built once and kept, so they must depend on nothing but the type. Measurement
 * contexts travel to and from JSON through the family's own context class.
 */
#include "profiles/current_receivers/vhk_gn4.h"

#include <nlohmann/json.hpp>

#include "device/basic_command_generator.h"
#include "foundation/version.h"
#include "profiles/common/property_names.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "profiles/current_receivers/vhk_gn4_self_update_firmware_manager_kerv.h"

namespace qor {

namespace {

mini_pals::logging::LocalLogger LOG_GN4("VHKgn4");

using mode = basic_command::validate_mode;

bool two_channel(gn4_model_type t) { return t == gn4_model_type::two_channel; }

// Inclusive ranges of model types.
bool in(gn4_model_type t, gn4_model_type first, gn4_model_type last) {
    // Relies on the numeric order of the enumerators: a model inserted or moved in gn4_model_type
    // can silently enter or leave the ranges used in capabilities_for.
    const auto n = static_cast<std::int32_t>(t);
    return n >= static_cast<std::int32_t>(first) && n <= static_cast<std::int32_t>(last);
}

}  // namespace

// Gives other source files access to the logger, whose own name is local to this one.
mini_pals::logging::LocalLogger const& vhk_gn4_logger() { return LOG_GN4; }

target_capabilities capabilities_for(gn4_model_type type) {
    using t = gn4_model_type;
    using s = basic_speaker;
    using c = basic_speaker_combination;
    using f = basic_sampling_frequency;
    target_capabilities caps{};
    caps.biquads_per_channel = 15;
    caps.supports_correction = true;
    // Both phase filter flags follow the same test, so the filter is shown exactly where it is
    // supported.
    caps.supports_phase_filter = !two_channel(type);
    caps.shows_phase_filter = !two_channel(type);
    caps.measure_delays = true;
    caps.sampling_frequencies = {&f::f32000, &f::f44100, &f::f48000, &f::f88200,
                                 &f::f96000, &f::f176400, &f::f192000};
    // Taken from the measurement context class, so that the capabilities and the contexts agree on
    // a model's profiles.
    caps.profiles = gn4_priv::vhk_gn4_measurement_context::model_profiles(type);

    if (two_channel(type)) {
        caps.speakers = {s::channel_1_speaker(), s::channel_2_speaker(), s::channel_1_subwoofer(),
                         s::channel_2_subwoofer()};
        caps.combinations = {c::channel_1_speaker(), c::channel_2_speaker(), c::channel_1_subwoofer(),
                             c::channel_2_subwoofer()};
    } else {
        // The three flags add to a common base and must steer the speakers and the combinations
        // alike, or a speaker would lack its combination. With none set the result is 10 speakers
        // in 6 combinations; with all three set it is 19 speakers in 12, since most combinations
        // hold a pair while the centre and each subwoofer stand alone.
        const bool top = in(type, t::receiver_top, t::processor_top);
        const bool second_height = in(type, t::receiver_plus, t::processor_top);
        const bool four_subs = type == t::processor_top;
        auto& sp = caps.speakers;
        sp = {s::left(), s::center(), s::right()};
        if (top) sp.insert(sp.end(), {s::left_wide(), s::right_wide()});
        sp.insert(sp.end(), {s::surround_left(), s::surround_right(), s::back_left(), s::back_right(),
                             s::height_1_left(), s::height_1_right()});
        if (second_height) sp.insert(sp.end(), {s::height_2_left(), s::height_2_right()});
        if (top) sp.insert(sp.end(), {s::height_3_left(), s::height_3_right()});
        sp.push_back(s::subwoofer1());
        if (top) sp.push_back(s::subwoofer2());
        if (four_subs) sp.insert(sp.end(), {s::subwoofer3(), s::subwoofer4()});

        // The wides follow the surrounds here, not the right speaker as in the speaker list.
        auto& cb = caps.combinations;
        cb = {c::fronts(), c::centers(), c::surrounds()};
        if (top) cb.push_back(c::wides());
        cb.insert(cb.end(), {c::backs(), c::heights_1()});
        if (second_height) cb.push_back(c::heights_2());
        if (top) cb.push_back(c::heights_3());
        cb.push_back(c::subwoofer1());
        if (top) cb.push_back(c::subwoofer2());
        if (four_subs) cb.insert(cb.end(), {c::subwoofer3(), c::subwoofer4()});
    }

    caps.level_mode = 1;
    // Two steps to the decibel: 3 dB is 6 steps, and half a decibel is the finest change.
    caps.level_steps_per_db = 2.0;
    // Device distance steps on the imperial and the metric scale, then inches and centimetres.
    caps.distance_table.add_unit(2, "{}", 0, 180, 1, 6.75195, 1);
    caps.distance_table.add_unit(3, "{}", 0, 180, 1, 6.86, 1);
    // These two rows cover the same span as the device steps above: 180 steps of 2 inches make
    // 360, and 180 steps of 5 cm make 900. The factors scale likewise, 34.3 / 5 = 6.86, so a
    // change to one row needs the matching change in its partner.
    caps.distance_table.add_unit(0, "{}' {}\"", 0, 360, 2, 13.5, 12);
    caps.distance_table.add_unit(1, "{}.{:02} m", 0, 900, 5, 34.3, 100);
    return caps;
}

// The name is copied into both arguments rather than moved, because the order in which arguments
// are evaluated is unspecified and a move could empty it before the other one reads it.
vhk_gn4_base::vhk_gn4_base(gn4_model_type type, Brand brand, std::string name)
    : base_target_profile(std::make_unique<vhk_gn4_firmware_manager>(type), nullptr, brand, name, name),
      model_type(type),
      caps(capabilities_for(type)),
      auto_phase(std::make_unique<vhk_gn4_auto_phase_manager>(type)) {}

vhk_gn4_base::vhk_gn4_base(gn4_model_type type, std::string name, std::string friendly_name)
    : base_target_profile(std::make_unique<vhk_gn4_firmware_manager>(type), nullptr, Brand::SELCOURT,
                          std::move(name), std::move(friendly_name)),
      model_type(type),
      caps(capabilities_for(type)),
      auto_phase(std::make_unique<vhk_gn4_auto_phase_manager>(type)) {}

vhk_gn4_base::~vhk_gn4_base() {
    // The firmware manager is a base class member and would otherwise be destroyed last, after the
    // phase manager and the capabilities.
    firmware_manager.reset();
    auto_phase.reset();
}

std::unique_ptr<measurement_context> vhk_gn4_base::measurement_context_from_json(nlohmann::json const& value) const {
    // The model type comes from this object and not from the JSON, so a saved context has to be
    // loaded through the model it was made for.
    return std::make_unique<gn4_priv::vhk_gn4_measurement_context>(model_type, value);
}

nlohmann::json vhk_gn4_base::measurement_context_to_json(measurement_context const& context) const {
    // A cast to a reference: a context of another family throws std::bad_cast instead of yielding
    // null.
    return dynamic_cast<gn4_priv::vhk_gn4_measurement_context const&>(context).to_json();
}

std::vector<std::string_view> vhk_gn4_base::property_names() const {
// The preprocessor turns the number into text and joins the adjacent literals, so QOR_GN4_INPUT(3)
// gives "i3n", "i3dv", "i3dvl" and "i3sp". The views point at string literals, which live as long
// as the program.
#define QOR_GN4_INPUT(n)                                                                               \
    property_name("i" #n "n"), property_name("i" #n "dv"), property_name("i" #n "dvl"), property_name("i" #n "sp")
    // 12 shared names, 4 for each of the 30 inputs and 4 more at the end make 136; the header
    // states this total, so adding a name changes it there too.
    return {
        shared_property::qor_eq,
        shared_property::qor_val,
        shared_property::firmware_version,
        shared_property::supports_qor_mobile,
        shared_property::product_variant,
        shared_property::power,
        shared_property::standby_ip_control,
        shared_property::max_input,
        shared_property::input,
        shared_property::volume,
        shared_property::mute,
        shared_property::brightness,
        QOR_GN4_INPUT(0),
        QOR_GN4_INPUT(1),
        QOR_GN4_INPUT(2),
        QOR_GN4_INPUT(3),
        QOR_GN4_INPUT(4),
        QOR_GN4_INPUT(5),
        QOR_GN4_INPUT(6),
        QOR_GN4_INPUT(7),
        QOR_GN4_INPUT(8),
        QOR_GN4_INPUT(9),
        QOR_GN4_INPUT(10),
        QOR_GN4_INPUT(11),
        QOR_GN4_INPUT(12),
        QOR_GN4_INPUT(13),
        QOR_GN4_INPUT(14),
        QOR_GN4_INPUT(15),
        QOR_GN4_INPUT(16),
        QOR_GN4_INPUT(17),
        QOR_GN4_INPUT(18),
        QOR_GN4_INPUT(19),
        QOR_GN4_INPUT(20),
        QOR_GN4_INPUT(21),
        QOR_GN4_INPUT(22),
        QOR_GN4_INPUT(23),
        QOR_GN4_INPUT(24),
        QOR_GN4_INPUT(25),
        QOR_GN4_INPUT(26),
        QOR_GN4_INPUT(27),
        QOR_GN4_INPUT(28),
        QOR_GN4_INPUT(29),
        property_name("sp0n"),
        property_name("sp1n"),
        property_name("sp2n"),
        property_name("sp3n"),
    };
#undef QOR_GN4_INPUT
}

std::unique_ptr<self_update_firmware_manager> vhk_gn4_base::make_self_update_firmware_manager() const {
    // The lowest network-module firmware that updates itself under the application's control.
    const bool small = model_type == gn4_model_type::receiver_compact || model_type == gn4_model_type::two_channel;
    // The version text is parsed on each call, and the caller owns the new manager.
    return std::make_unique<self_update_firmware_manager_kerv>(parse_version(small ? "1.3.1000091" : "2.4.0"));
}

target_profile::generator vhk_gn4_base::get_poke_commands() const {
    auto g = std::make_unique<basic_command_generator>();
    // The generator holds this one command, and each call builds a new one, so a poke can be
    // repeated without a restart.
    g->emplace_command(mode::getter_only, "poke", "IDS");
    return g;
}

}  // namespace qor
