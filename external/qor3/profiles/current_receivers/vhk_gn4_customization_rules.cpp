/*
 * Works out which height placements, speaker groups and distances the editing rows may offer, and
 * pushes the result into those rows. The choice lists and the exclusions are computed from the
 * current values alone; the restrict and apply functions then write them to the rows, whose
 * notifications can start further rules. A changed Height 1 may thus narrow Height 2, which in
 * turn narrows Height 3. The group rule rereads its inputs at each step, because its own writes
 * can change them.
 */
#include "profiles/current_receivers/vhk_gn4_customization_rules.h"

#include <algorithm>

namespace qor::gn4_priv {

namespace {

using c = basic_speaker_combination;

template <class E>
bool contains(std::vector<E> const& list, E value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The steps both height rules share.
template <class E>
void restrict_choices(basic_ranged_type_erased_binding<E>& row, std::vector<E> const& allowed) {
    if (row.choices.get() == allowed) {
        return;
    }
    const E current = row.value.get();
    // Decided before the new choices are published. `off` is in every list that the two choice
    // functions return, so the fallback is a valid choice.
    const E next = contains(allowed, current) ? current : E::off;
    // A list of one entry is just `off`, which leaves nothing to pick.
    row.enabled.set(allowed.size() > 1);
    // selection_labels can throw; called here, it does so before the choices are replaced.
    auto labels = selection_labels(allowed);
    // The index follows at the value's notification below.
    row.choices.set_and_notify(allowed);
    row.labels.set(labels);
    // The value has to notify even when it survives, since its position can move: back_dolby is at
    // index 3 of the six Height 2 choices but at index 1 of the four left by a middle Height 1.
    if (!row.value.set(next)) {
        row.value.notify();
    }
}

// The five conditions of the enable rule, read afresh.
struct exclusions {
    bool heights_1 = false;
    bool heights_2 = false;
    bool heights_3 = false;
    bool surrounds_reassigned = false;
    bool backs = false;
};

exclusions read_exclusions(vhk_gn4_measurement_context const& context, vhk_gn4_profile_values const& v) {
    auto const& s = context.values;
    using pesk = Sound3DHeightSelection_1H_PESK;
    using h1 = Sound3DHeight1Selection;
    using h2 = Sound3DHeight2Selection;
    exclusions x;
    // These assignments rule out the first height group whatever its placement says.
    if (s.sound3d_height_selection_1h_pesk == pesk::surround || s.sound3d_height_selection_1h_pesk == pesk::front_bi_amp ||
        s.sound3d_height_selection_1h == Sound3DHeightSelection_1H::back_no_atmos) {
        x.heights_1 = true;
    } else {
        // A dolby placement needs the ear-level group at the same position: back_dolby with the
        // backs off excludes the heights.
        x.heights_1 = s.sound3d_height1_selection == h1::off ||
                      (s.sound3d_height1_selection == h1::back_dolby && !v.backs) ||
                      (s.sound3d_height1_selection == h1::middle_dolby && !v.surrounds);
    }
    // The second heights need the surrounds at any placement, and back_dolby needs the backs as
    // well.
    x.heights_2 = s.sound3d_height2_selection == h2::off || !v.surrounds ||
                  (s.sound3d_height2_selection == h2::back_dolby && !v.backs);
    x.heights_3 = s.sound3d_height3_selection == Sound3DHeight3Selection::off || !v.backs;
    const bool compact = context.type == gn4_model_type::receiver_compact;
    // On the compact model surrounds and heights exclude each other: `surround` keeps only the
    // surrounds, and front_bi_amp rules out both.
    x.surrounds_reassigned = compact && s.sound3d_height_selection_1h_pesk != pesk::surround;
    x.backs = compact || s.sound3d_height_selection_1h == Sound3DHeightSelection_1H::height_atmos;
    return x;
}

}  // namespace

std::int32_t height_zone_count(gn4_model_type type) {
    switch (type) {
        case gn4_model_type::receiver_base: return 1;
        case gn4_model_type::receiver_plus: return 2;
        case gn4_model_type::receiver_top:
        case gn4_model_type::processor:
        case gn4_model_type::processor_top: return 3;
        case gn4_model_type::receiver_compact: return 1;
        default: return 0;
    }
}

std::vector<Sound3DHeight2Selection> height_2_choices(Sound3DHeight1Selection height_1) {
    using h1 = Sound3DHeight1Selection;
    using h2 = Sound3DHeight2Selection;
    // Each further height pair must sit behind the one before it: after a back placement only
    // `off` is left, after a middle one the back placements remain.
    switch (height_1) {
        case h1::back_in_ceiling:
        case h1::back_dolby:
        case h1::back_on_wall:
        case h1::off: return {h2::off};
        case h1::middle_in_ceiling:
        case h1::middle_dolby: return {h2::back_in_ceiling, h2::back_dolby, h2::back_on_wall, h2::off};
        default:
            return {h2::middle_in_ceiling, h2::middle_dolby, h2::back_in_ceiling, h2::back_dolby, h2::back_on_wall,
                    h2::off};
    }
}

std::vector<Sound3DHeight3Selection> height_3_choices(Sound3DHeight2Selection height_2) {
    using h2 = Sound3DHeight2Selection;
    using h3 = Sound3DHeight3Selection;
    switch (height_2) {
        case h2::back_in_ceiling:
        case h2::back_dolby:
        case h2::back_on_wall:
        case h2::off: return {h3::off};
        default: return {h3::back_in_ceiling, h3::back_dolby, h3::back_on_wall, h3::off};
    }
}

void restrict_height_2_choices(basic_ranged_type_erased_binding<Sound3DHeight2Selection>& row,
                               Sound3DHeight1Selection height_1) {
    restrict_choices(row, height_2_choices(height_1));
}

void restrict_height_3_choices(basic_ranged_type_erased_binding<Sound3DHeight3Selection>& row,
                               Sound3DHeight2Selection height_2) {
    restrict_choices(row, height_3_choices(height_2));
}

void apply_enable_rules(vhk_gn4_measurement_context const& context, speaker_profile const* profile,
                        enabler_state const& state) {
    auto const& v = context.values.profiles.at(profile);
    // By position: a group switched off below runs this rule again before the walk goes on.
    for (std::size_t i = 0; i < state.group_rows.size(); ++i) {
        auto const& [group, row] = *(state.group_rows.begin() + static_cast<std::ptrdiff_t>(i));
        // Reread for each row, as a nested run may have switched groups off since the last one.
        const bool en = v.enabled;
        const exclusions x = read_exclusions(context, v);
        bool editable = en;
        bool excluded = false;
        // Groups are matched by address. One without a branch here, such as the centers, just
        // follows the profile's enable and is never switched off.
        if (group == c::surrounds()) {
            editable = en && !x.surrounds_reassigned;
            excluded = x.surrounds_reassigned;
        } else if (group == c::backs()) {
            editable = en && v.surrounds && !x.backs;
            excluded = x.backs || !v.surrounds;
        } else if (group == c::wides()) {
            editable = en && v.surrounds;
            excluded = !v.surrounds;
        } else if (group == c::heights_1()) {
            editable = en && !x.heights_1;
            excluded = x.heights_1;
        } else if (group == c::heights_2()) {
            editable = en && v.heights_1 && !x.heights_2;
            excluded = x.heights_2 || !v.heights_1;
        } else if (group == c::heights_3()) {
            editable = en && v.heights_2 && !x.heights_3;
            excluded = x.heights_3 || !v.heights_2;
        }
        row->enabled.set(editable);
        // Kept apart from `editable`: disabling the profile locks its rows but leaves their
        // values, while an exclusion clears the value. Groups are only ever switched off here, so
        // the nested runs come to an end.
        if (excluded) {
            row->value.set(false);
        }
    }
    const bool en = v.enabled;
    // A row can be null: the two-channel model has no subwoofers row.
    if (state.positions_row) state.positions_row->enabled.set(en);
    if (state.name_row) state.name_row->enabled.set(en);
    if (state.distance_row) state.distance_row->enabled.set(en);
    if (state.subwoofers_row) state.subwoofers_row->enabled.set(en);
}

std::string format_distance(distance_unit_table const& table, distance_units units, double value) {
    return table.format(static_cast<std::int32_t>(units), value);
}

value_descriptor_t<double> distance_range(distance_unit_table const& table, distance_units units) {
    const auto r = table.range(static_cast<std::int32_t>(units));
    return {r.minimum, r.maximum, r.step};
}

void rescale_distance_row(basic_real_t_type_erased_binding& row, distance_unit_table const& table,
                          distance_units& last_applied, distance_units next) {
    // The value is still in the old unit, so it must be converted with `last_applied` before that
    // is overwritten below.
    const double ms = table.to_base(static_cast<std::int32_t>(last_applied), row.value.get());
    const auto range = distance_range(table, next);
    const double distance = table.delay_to_distance(static_cast<std::int32_t>(next), ms).distance;
    row.set_range_and_value(distance, range);
    last_applied = next;
}

}  // namespace qor::gn4_priv
