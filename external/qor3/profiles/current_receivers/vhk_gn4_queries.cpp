// The queries that read a current-family device's set-up into its measurement context, and the
// setters that write its assignment and height choices back (matrixing).

#include <cstdint>
#include <functional>
#include <string_view>

#include <fmt/format.h>

#include "device/command_parser_impl.h"
#include "profiles/current_receivers/vhk_gn4.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "profiles/current_receivers/vhk_gn4_tables.h"

namespace qor::gn4_priv {

namespace {

using mode = basic_command::validate_mode;
using parser_t = std::function<bool(std::string_view)>;
using type_t = gn4_model_type;

// Appends to the caller's list, which must outlive the builder. The order of the calls is the
// order of the queries, and build_queries() depends on that for the unit.
class query_builder {
public:
    explicit query_builder(std::vector<std::shared_ptr<command>>& list) : list_(list) {}

    void add(std::string description, std::string code, parser_t parser) {
        list_.push_back(std::make_shared<command_parser>(std::move(parser), mode::getter_only,
                                                         std::move(description), std::move(code)));
    }
    template <class T>
    void add_field(std::string description, std::string code, T& field) {
        add(std::move(description), std::move(code), command_parser::selection_parser(field));
    }

private:
    std::vector<std::shared_ptr<command>>& list_;
};

// A number the profile values keep as a plain int, read as the enumeration E: stored before it
// is judged, as the enumeration parsers do.
template <class E>
parser_t int_as_selection(std::int32_t& field) {
    // Holds a reference to the field, so the profile values must stay in place until the reply has
    // been judged. The local value starts from the field's present number, which is therefore kept
    // if the parser does not assign one.
    return [&field](std::string_view text) {
        E value = static_cast<E>(field);
        const bool accepted = command_parser::selection_parser(value)(text);
        field = static_cast<std::int32_t>(value);
        return accepted;
    };
}

// "GCDU": the distance unit, whose acceptance converts every distance read so far from the
// device's steps into that unit.
parser_t units_parser(vhk_gn4_measurement_context& context) {
    // Text that is not wholly a hexadecimal number changes nothing. A number such as 2 is stored
    // in units and then refused, with the distances left as they were. After 0 or 1 the distances
    // are converted.
    return [&context](std::string_view text) {
        std::uint64_t n = 0;
        if (!reply_parsing::parse_hex_whole(text, n)) {
            return false;
        }
        const auto number = static_cast<std::int32_t>(static_cast<std::uint32_t>(n));
        context.values.units = static_cast<distance_units>(number);
        if (number >= 2) {
            return false;
        }
        const distance_unit_table table = capabilities_for(context.type).distance_table;
        // The table numbers the device's steps apart from the units shown: a reply of 0 selects
        // step unit 2, and 1 selects step unit 3.
        const std::int32_t device_unit = number == 1 ? 3 : 2;
        for (auto& [profile, values] : context.values.profiles) {
            // Until this point front_left_distance holds the device's steps. They become a delay
            // first and then a distance in the chosen unit. The result overwrites its own input,
            // so a second accepted reply would convert a distance as if it were steps; read the
            // distances again before asking for the unit again.
            const double delay = table.to_base(device_unit, values.front_left_distance);
            values.front_left_distance = table.delay_to_distance(number, delay).distance;
        }
        return true;
    };
}

// Counts the pairs that have their own SS3DH query. The compact receiver gives 0 although it can
// use height places, because it chooses them through SSAMS.
int height_pairs(type_t type) {
    switch (type) {
        case type_t::receiver_base:
            return 1;
        case type_t::receiver_plus:
            return 2;
        case type_t::receiver_top:
        case type_t::processor:
        case type_t::processor_top:
            return 3;
        default:
            return 0;
    }
}

// The pattern is an argument and not a constant, hence fmt::runtime. "LPSP{}5" with profile 1
// gives "LPSP15".
std::string numbered(std::string_view pattern, std::uint32_t profile_number) {
    return fmt::format(fmt::runtime(pattern), profile_number);
}

}  // namespace

// Builds the queries without sending them. The parsers write into this object's values as the
// replies are judged, so the context must outlive the returned commands. The chirp level offset,
// and ch2 on the two-channel model, are set at once and do not wait for a reply.
std::vector<std::shared_ptr<command>> vhk_gn4_measurement_context::build_queries() {
    std::vector<std::shared_ptr<command>> list;
    query_builder q(list);
    auto& v = values;
    v.chirp_level_offset = -6.0;

    if (type == type_t::receiver_plus) {
        q.add_field("front amp selection", "SSAMF", v.front_amp_selection_vard);
        q.add_field("surround amp selection", "SSAMS", v.surround_amp_selection_vard);
        q.add_field("back amp selection", "SSAMB", v.back_amp_selection_vard);
    } else if (type == type_t::receiver_top) {
        q.add_field("front amp selection", "SSAMF", v.front_amp_selection_quell);
        q.add_field("surround amp selection", "SSAMS", v.surround_amp_selection_quell);
        q.add_field("back amp selection", "SSAMB", v.back_amp_selection_quell);
        q.add_field("height 1 amp selection", "SSAMH1", v.height1_amp_selection_quell);
        q.add_field("height 2 selection", "SSAMH2", v.height2_amp_selection_quell);
    }

    // receiver_base is asked two questions: how its height channels are used, here, and where the
    // first pair sits, through SS3DH1 below.
    if (type == type_t::receiver_base) {
        q.add_field("height selection", "SS3DHL", v.sound3d_height_selection_1h);
    }
    const int pairs = height_pairs(type);
    if (pairs >= 1) {
        q.add_field("height 1 selection", "SS3DH1", v.sound3d_height1_selection);
    }
    if (pairs >= 2) {
        q.add_field("height 2 selection", "SS3DH2", v.sound3d_height2_selection);
    }
    if (pairs >= 3) {
        q.add_field("height 3 selection", "SS3DH3", v.sound3d_height3_selection);
    }
    if (type == type_t::receiver_compact) {
        // On this model the surround pair goes to the surrounds, the fronts' bi-amping or the
        // height places.
        q.add_field("surround amp selection", "SSAMS", v.sound3d_height_selection_1h_pesk);
    }

    for (auto& [profile, p] : v.profiles) {
        const std::uint32_t n = profile_index(profile);
        // This model has its own codes: the distance comes from LPSP{}1 instead of LPSP{}5, and
        // the channel types have no profile number in their code. The second channel is taken as
        // present without asking.
        if (type == type_t::two_channel) {
            q.add_field("Ch1 distance check", numbered("LPSP{}1", n), p.front_left_distance);
            q.add("Ch1 speaker type check", "Z1SPT1", int_as_selection<ChannelType>(p.ch1_type));
            q.add("Ch2 speaker type check", "Z1SPT2", int_as_selection<ChannelType>(p.ch2_type));
            p.ch2 = true;
            continue;
        }
        q.add_field("front left distance check", numbered("LPSP{}5", n), p.front_left_distance);
        q.add("subwoofers_count speaker check", numbered("SSSP{}1", n),
              int_as_selection<SubwoofersCount>(p.subwoofers_count));
        q.add_field("surrounds speaker check", numbered("SSSP{}8", n), p.surrounds);
        q.add_field("wides speaker check", numbered("SSSP{}6", n), p.wides);
        q.add_field("centers speaker check", numbered("SSSP{}7", n), p.centers);
        q.add_field("back speaker check", numbered("SSSP{}9", n), p.backs);
        // Asked for outside the two-channel model whatever the number of pairs, so the compact
        // receiver, with pairs at 0, still reports its first heights.
        q.add_field("heights 1 speaker check", numbered("SSSP{}A", n), p.heights_1);
        if (pairs >= 2) {
            q.add_field("heights 2 speaker check", numbered("SSSP{}B", n), p.heights_2);
        }
        if (pairs >= 3) {
            q.add_field("heights 3 speaker check", numbered("SSSP{}C", n), p.heights_3);
        }
    }

    // Must stay last. Its parser converts the distances read so far, so a distance query placed
    // after it would leave raw steps in front_left_distance.
    q.add("Units", "GCDU", units_parser(*this));
    return list;
}

// Appends the commands that write the choices back, using the codes build_queries() reads them
// with. Each model first sends what is particular to it; those with separate height places then go
// on to the common part after the switch, where pairs says how many to send.
void vhk_gn4_measurement_context_all_values::append_matrixing(gn4_model_type type, basic_command_generator& generator,
                                                              bool in_ceiling) const {
    // Takes enumerations as well as the plain number that height() returns, and sends either as a
    // decimal number.
    const auto set = [&generator](std::string description, std::string code, auto selection) {
        generator.emplace(basic_command(mode::getter_only, std::move(description), std::move(code),
                                        fmt::format("{}", static_cast<std::int32_t>(selection))));
    };
    // With in_ceiling, a height pair in use is sent as its in-ceiling place (0).
    const auto height = [in_ceiling](auto selection, auto off) {
        // A pair that is off keeps the number of off even with in_ceiling, so an unused pair is
        // not switched on by it. Without in_ceiling the stored selection goes out unchanged.
        return in_ceiling && selection != off ? 0 : static_cast<std::int32_t>(selection);
    };
    int pairs = 0;
    switch (type) {
        case type_t::receiver_compact:
            set("surround amp selection", "SSAMS", sound3d_height_selection_1h_pesk);
            // Leaves before the common part, so in_ceiling has no effect on this model.
            return;
        case type_t::receiver_base:
            set("height selection", "SS3DHL", sound3d_height_selection_1h);
            // The place of the first pair is sent just for height_atmos; with another use of the
            // height channels the first command is the whole set.
            if (sound3d_height_selection_1h != Sound3DHeightSelection_1H::height_atmos) {
                return;
            }
            pairs = 1;
            break;
        case type_t::receiver_plus:
            set("front amp selection", "SSAMF", front_amp_selection_vard);
            set("surround amp selection", "SSAMS", surround_amp_selection_vard);
            set("back amp selection", "SSAMB", back_amp_selection_vard);
            pairs = 2;
            break;
        case type_t::receiver_top:
            set("front amp selection", "SSAMF", front_amp_selection_quell);
            set("surround amp selection", "SSAMS", surround_amp_selection_quell);
            set("back amp selection", "SSAMB", back_amp_selection_quell);
            set("height 1 amp selection", "SSAMH1", height1_amp_selection_quell);
            set("height 2 selection", "SSAMH2", height2_amp_selection_quell);
            pairs = 3;
            break;
        // The processors have no amplifier selections to send, so they start with the height
        // places.
        case type_t::processor:
        case type_t::processor_top:
            pairs = 3;
            break;
        // The two-channel model ends here and nothing is appended for it.
        default:
            return;
    }
    set("height 1 selection", "SS3DH1", height(sound3d_height1_selection, Sound3DHeight1Selection::off));
    if (pairs >= 2) {
        set("height 2 selection", "SS3DH2", height(sound3d_height2_selection, Sound3DHeight2Selection::off));
    }
    if (pairs >= 3) {
        set("height 3 selection", "SS3DH3", height(sound3d_height3_selection, Sound3DHeight3Selection::off));
    }
}

}  // namespace qor::gn4_priv
