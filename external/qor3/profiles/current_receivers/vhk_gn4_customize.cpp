// The current family's editing rows: built over the context's own fields, with the rules of
// vhk_gn4_customization_rules.h attached in the order in which they must run.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "calc/distance_units_binding.h"
#include "profiles/current_receivers/vhk_gn4.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "profiles/current_receivers/vhk_gn4_customization_rules.h"
#include "profiles/current_receivers/vhk_gn4_tables.h"

namespace qor::gn4_priv {

namespace {

using c = basic_speaker_combination;
using refresh_table = dictionary<speaker_profile const*, std::unique_ptr<std::function<void()>>>;
using t = gn4_model_type;

template <class E>
using selector_row = basic_ranged_type_erased_binding<E>;

// Every named value of the enumeration, from 0 up.
template <class E>
std::vector<E> all_values() {
    std::vector<E> out;
    // Relies on `unknown` coming after all the named values and on there being no gaps: with
    // `unknown` at 5 the result is 0 to 4.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(E::unknown); ++i) {
        out.push_back(static_cast<E>(i));
    }
    return out;
}

template <class E>
std::unique_ptr<selector_row<E>> make_selector(std::string label, E* field, std::vector<E> choices) {
    // Made before the next statement moves the choices away. The row edits `field` in place, so
    // the field must outlive it.
    auto labels = selection_labels(choices);
    return std::make_unique<selector_row<E>>(std::move(label), field, std::move(choices), std::move(labels), true);
}

// Appends the row and hands back its address, which stays valid while the results own the row.
template <class Row>
Row* append(measurement_context::binding_rows& rows, std::unique_ptr<Row> row) {
    // Taken before the move empties `row`; the row itself stays where it is on the heap.
    Row* raw = row.get();
    rows.push_back(std::move(row));
    return raw;
}

SubwoofersCount max_subwoofers(gn4_model_type type) {
    switch (type) {
        case t::processor_top: return SubwoofersCount::four;
        case t::receiver_top:
        case t::processor: return SubwoofersCount::two;
        default: return SubwoofersCount::one;
    }
}

bool has_wides(gn4_model_type type) {
    return type == t::receiver_top || type == t::processor || type == t::processor_top;
}

// The profile values keep the subwoofer count as its plain number.
SubwoofersCount* as_count(std::int32_t* field) {
    // Stops the build if the enumeration's underlying type ever differs from the stored field,
    // since the row reads and writes the integer through this pointer.
    static_assert(std::is_same_v<std::underlying_type_t<SubwoofersCount>, std::int32_t>);
    return reinterpret_cast<SubwoofersCount*>(field);
}

// The selectors that the profiles' rows follow: the unit and the height zones in use (null where
// the model has no such row).
struct context_rows {
    // A null pointer also serves as the test for what the model has: add_profile_rows adds the
    // second and third height groups only where the matching selector exists.
    basic_ranged_type_erased_binding<distance_units>* units = nullptr;
    selector_row<Sound3DHeightSelection_1H>* height = nullptr;
    selector_row<Sound3DHeightSelection_1H_PESK>* surround = nullptr;
    selector_row<Sound3DHeight1Selection>* height_1 = nullptr;
    selector_row<Sound3DHeight2Selection>* height_2 = nullptr;
    selector_row<Sound3DHeight3Selection>* height_3 = nullptr;
};

// The rows built by one call, and the two operations through which every per-profile row is
// added so that it carries the refresh of its profile (and, for a group, the enable rule).
struct builder {
    using base = measurement_context_customization::basic_measurement_context;
    using measured_speakers_property = measurement_context::measured_speakers_property;

    // The builder lives only during customize(), so the monitors capture the context's address and
    // a share of the refresh table, never the builder itself.
    vhk_gn4_measurement_context& context;
    measurement_context::customize_results& results;
    std::shared_ptr<refresh_table> refresh;

    // Republishes the profile's measured speakers and those of the whole context on any value.
    auto run_profile_refresh(speaker_profile const* profile) const {
        // The table is searched when the notification arrives, not here. By then it must hold the
        // profile, which add_measured_speakers sees to.
        return [table = refresh, profile](auto) { (*table->at(profile))(); };
    }

    auto enable_rule(speaker_profile const* profile, std::shared_ptr<enabler_state> const& state) const {
        // Sharing the state keeps it alive as long as a monitor uses it. Its contents are read at
        // each run, so rows registered after the monitor was attached are covered too.
        return [ctx = &context, profile, state](auto) { apply_enable_rules(*ctx, profile, *state); };
    }

    template <class Row>
    Row* add_profile_row(speaker_profile const* profile, std::unique_ptr<Row>&& row) {
        // Attached last, after any rule the caller has already put on the row, so that the rule's
        // changes come before the speakers are published.
        row->value.add_monitor(run_profile_refresh(profile));
        return append(results.profile_rows[profile], std::move(row));
    }

    basic_bool_type_erased_binding* add_group_enable_row(speaker_profile const* profile,
                                                         std::shared_ptr<enabler_state> const& state,
                                                         speaker_combination const* group,
                                                         std::unique_ptr<basic_bool_type_erased_binding>&& row) {
        // The order of these calls is the order in which apply_enable_rules walks the groups. The
        // raw pointer stays valid when the row moves into the results below.
        state->group_rows.insert_or_assign(group, row.get());
        row->value.add_monitor(enable_rule(profile, state));
        return add_profile_row(profile, std::move(row));
    }

    // The measured speakers of the whole context and of each profile, and each profile's refresh.
    void add_measured_speakers() {
        // A null profile asks for the speakers of the whole context.
        results.measured_speakers =
            std::make_unique<measured_speakers_property>(context.get_measured_speakers(nullptr));
        for (auto const& entry : context.values.profiles) {
            speaker_profile const* profile = entry.first;
            auto* own = results.profile_measured_speakers
                            .insert_or_assign(profile, std::make_unique<measured_speakers_property>(
                                                           context.get_measured_speakers(profile)))
                            .first->second.get();
            auto* all = results.measured_speakers.get();
            // The refresh holds plain pointers to the two properties. They are owned through
            // unique_ptr in the results, so moving the results does not disturb them, but
            // destroying the results ends their use.
            refresh->insert_or_assign(profile,
                                      std::make_unique<std::function<void()>>([ctx = &context, profile, own, all] {
                                          own->set_and_notify(ctx->get_measured_speakers(profile));
                                          all->set_and_notify(ctx->get_measured_speakers(nullptr));
                                      }));
        }
    }

    // The context's own rows: the unit, the amplifier assignments and the height zones.
    context_rows add_context_rows() {
        const auto type = context.type;
        const std::int32_t zones = height_zone_count(type);
        auto& s = context.values;
        auto& rows = results.rows;
        context_rows out;
        out.units = append(rows, make_distance_units_binding("Units", &s.units));
        // The amplifier selectors depend on the model: receiver_plus and receiver_top each edit
        // their own set of fields, and the other models get none.
        if (type == t::receiver_plus) {
            append(rows, make_selector("Front Amp", &s.front_amp_selection_vard, all_values<FrontAmpSelection_vard>()));
            append(rows, make_selector("Surround Amp", &s.surround_amp_selection_vard,
                                       all_values<SurroundAmpSelection_vard>()));
            append(rows, make_selector("Back Amp", &s.back_amp_selection_vard, all_values<BackAmpSelection_vard>()));
        }
        if (type == t::receiver_top) {
            append(rows,
                   make_selector("Front Amp", &s.front_amp_selection_quell, all_values<FrontAmpSelection_quell>()));
            append(rows, make_selector("Surround Amp", &s.surround_amp_selection_quell,
                                       all_values<SurroundAmpSelection_quell>()));
            append(rows, make_selector("Back Amp", &s.back_amp_selection_quell, all_values<BackAmpSelection_quell>()));
            append(rows, make_selector("Height 1 Amp", &s.height1_amp_selection_quell,
                                       all_values<Height1AmpSelection_quell>()));
            append(rows, make_selector("Height 2 Amp", &s.height2_amp_selection_quell,
                                       all_values<Height2AmpSelection_quell>()));
        }
        const bool compact = type == t::receiver_compact;
        // Only receiver_base passes this test. It gets this selector as well as the Height 1
        // placement below, while the compact model gets Surround instead of both.
        if (zones == 1 && !compact) {
            out.height = append(rows, make_selector("Height", &s.sound3d_height_selection_1h,
                                                    all_values<Sound3DHeightSelection_1H>()));
        }
        if (compact) {
            out.surround = append(rows, make_selector("Surround", &s.sound3d_height_selection_1h_pesk,
                                                      all_values<Sound3DHeightSelection_1H_PESK>()));
        }
        if (zones >= 1 && !compact) {
            out.height_1 = append(rows, make_selector("Height 1", &s.sound3d_height1_selection,
                                                      all_values<Sound3DHeight1Selection>()));
        }
        if (zones >= 2) {
            // The list starts from the current Height 1 value; afterwards the monitor below keeps
            // it in step.
            auto* height_2 = append(rows, make_selector("Height 2", &s.sound3d_height2_selection,
                                                        height_2_choices(s.sound3d_height1_selection)));
            out.height_2 = height_2;
            // height_1 is set here, because a model with two or more zones is never the compact
            // one. This monitor goes on before the refreshes and enable rules, so those find
            // Height 2 already narrowed.
            out.height_1->value.add_monitor(
                [height_2](Sound3DHeight1Selection value) { restrict_height_2_choices(*height_2, value); });
        }
        if (zones == 3) {
            auto* height_3 = append(rows, make_selector("Height 3", &s.sound3d_height3_selection,
                                                        height_3_choices(s.sound3d_height2_selection)));
            out.height_3 = height_3;
            // Runs also when Height 1 forces Height 2 to `off`, because that change notifies
            // Height 2; Height 3 then drops to `off` in the same pass.
            out.height_2->value.add_monitor(
                [height_3](Sound3DHeight2Selection value) { restrict_height_3_choices(*height_3, value); });
        }

        // Every height change republishes every profile's speakers.
        for (auto const& entry : *refresh) {
            speaker_profile const* profile = entry.first;
            // Attached ahead of the enable rules that add_profile_rows adds later. A group which
            // those rules switch off triggers its own refresh through its row, so the published
            // speakers still end up current.
            if (out.height_1) out.height_1->value.add_monitor(run_profile_refresh(profile));
            if (out.height_2) out.height_2->value.add_monitor(run_profile_refresh(profile));
            if (out.height_3) out.height_3->value.add_monitor(run_profile_refresh(profile));
        }
        return out;
    }

    // One profile's rows: enabled, name, positions, the first distance, the groups and subwoofers.
    void add_profile_rows(context_rows const& heights, speaker_profile const* profile, vhk_gn4_profile_values& v,
                          distance_unit_table const& table) {
        const auto type = context.type;
        auto& s = context.values;
        const bool compact = type == t::receiver_compact;
        // Empty at first and filled as the rows are added below. The monitors attached next share
        // it and see the finished set when they run.
        auto state = std::make_shared<enabler_state>();
        if (heights.height_1) heights.height_1->value.add_monitor(enable_rule(profile, state));
        if (heights.height_2) heights.height_2->value.add_monitor(enable_rule(profile, state));
        if (heights.height_3) heights.height_3->value.add_monitor(enable_rule(profile, state));
        if (heights.height) heights.height->value.add_monitor(enable_rule(profile, state));
        if (heights.surround) heights.surround->value.add_monitor(enable_rule(profile, state));

        // The profiles with index 0 and 1 get no Enabled row, so their enable cannot be edited
        // here.
        if (profile_index(profile) >= 2) {
            auto enabled = std::make_unique<basic_bool_type_erased_binding>("Enabled", &v.enabled, true);
            enabled->value.add_monitor(enable_rule(profile, state));
            add_profile_row(profile, std::move(enabled));
        }
        state->name_row = add_profile_row(
            profile, std::make_unique<basic_text_type_erased_binding>(
                         "Name", &v.name, value_descriptor_t<unsigned long>{0, 16, 1}, false));
        state->positions_row = add_profile_row(profile, base::bind_number_of_positions(&v.num_pos, false));

        auto distance = std::make_unique<basic_real_t_type_erased_binding>(
            type == t::two_channel ? "Channel 1 Distance" : "Front Left Distance", &v.front_left_distance,
            distance_range(table, s.units),
            [table, current = &s.units](double value) { return format_distance(table, *current, value); }, false);
        // `last` is the unit the stored distance is in now. Each profile's monitor keeps its own
        // copy, which rescale_distance_row moves on after every change; without it the old value
        // could not be converted, as the notification brings only the new unit.
        heights.units->value.add_monitor([row = distance.get(), table, last = s.units](distance_units next) mutable {
            rescale_distance_row(*row, table, last, next);
        });
        state->distance_row = add_profile_row(profile, std::move(distance));

        auto group = [&](bool* field, speaker_combination const* combination) {
            add_group_enable_row(profile, state, combination,
                                 base::bind_combination_enable(field, *combination, false));
        };
        if (type == t::two_channel) {
            // Channel 2 is one field shown under one of two names: types 0 and 2 make it a
            // speaker, type 1 a subwoofer. Any other type gets no row.
            if (v.ch2_type == 0 || v.ch2_type == 2) {
                group(&v.ch2, c::channel_2_speaker());
            } else if (v.ch2_type == 1) {
                group(&v.ch2, c::channel_2_subwoofer());
            }
        } else {
            // Added without the group helper, so the fronts are not among the rule's groups:
            // apply_enable_rules neither changes this row's enable nor switches it off.
            add_profile_row(profile, base::bind_combination_enable(&v.fronts, *c::fronts(), false));
            // The wides come before the surrounds they depend on. That works because switching the
            // surrounds off starts a nested run of the rule, which reaches the wides again.
            if (has_wides(type)) group(&v.wides, c::wides());
            group(&v.centers, c::centers());
            group(&v.surrounds, c::surrounds());
            if (!compact) group(&v.backs, c::backs());
            // The height groups are registered in rising order, so one walk carries an exclusion
            // along: with heights 1 off, heights 2 go off, and then heights 3.
            group(&v.heights_1, c::heights_1());
            if (heights.height_2) group(&v.heights_2, c::heights_2());
            if (heights.height_3) group(&v.heights_3, c::heights_3());

            std::vector<SubwoofersCount> counts;
            // The maximum itself is included: a limit of two offers 0, 1 and 2.
            for (std::int32_t n = 0; n <= static_cast<std::int32_t>(max_subwoofers(type)); ++n) {
                counts.push_back(static_cast<SubwoofersCount>(n));
            }
            auto subwoofers = make_selector(std::string(c::subwoofers()->name()), as_count(&v.subwoofers_count),
                                            std::move(counts));
            subwoofers->value.add_monitor(enable_rule(profile, state));
            state->subwoofers_row = add_profile_row(profile, std::move(subwoofers));
        }
        // Must come after all rows are registered. It sets their first enable states and switches
        // off groups that the current values already exclude, so building the rows can change the
        // profile.
        apply_enable_rules(context, profile, *state);
    }
};

}  // namespace

measurement_context::customize_results vhk_gn4_measurement_context::customize() {
    customize_results results;
    builder b{*this, results, std::make_shared<refresh_table>()};
    // The order matters: this fills the refresh table that add_context_rows loops over, and the
    // profile rows then attach their rules to the selectors from add_context_rows.
    b.add_measured_speakers();
    const context_rows heights = b.add_context_rows();
    const auto table = capabilities_for(type).distance_table;
    // Taken by reference, because the rows point straight into each profile's values. The entries
    // must stay in place while the rows exist.
    for (auto& entry : values.profiles) {
        b.add_profile_rows(heights, entry.first, entry.second, table);
    }
    return results;
}

}  // namespace qor::gn4_priv
