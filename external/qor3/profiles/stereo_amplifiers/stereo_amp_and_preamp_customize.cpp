// The configuration rows of the stereo amplifier's context: the unit for the whole device, and
// per profile its switch, name, front-left distance, positions and subwoofer arrangement. The
// rows write straight into the context; the links between them keep the greyed rows, the
// distances and the two speaker lists in step with every edit.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/distance_units_binding.h"
#include "foundation/speaker_model.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"

namespace qor::lyd_amp_and_preamp {

namespace {

// Upper end of the length range the name row is given; the range starts at 0, so an empty name
// lies within it.
constexpr unsigned long max_name_length = 16;

using speakers_property = measurement_context::measured_speakers_property;

// The vectors are compared element by element as pointers, so a change of order counts as a
// change. An edit that leaves the list as it was notifies nobody.
void store_if_changed(speakers_property& property, std::vector<speaker const*> speakers) {
    if (property.get() != speakers) {
        property.set_and_notify(std::move(speakers));
    }
}

// Greys or frees a row as its profile is switched off or on.
void follow_enabled(basic_bool_type_erased_binding* enabled_row, type_erased_binding_header& row) {
    // The profile with index 0 has no switch and passes null; its rows keep the enabled flag they
    // were built with.
    if (enabled_row == nullptr) {
        return;
    }
    // The monitor keeps the address of the row's flag, not a copy. The row must therefore stay
    // alive for as long as the switch can notify; both end up in the same profile's row list.
    enabled_row->value.add_monitor([flag = &row.enabled](bool on) {
        if (flag->get() != on) {
            flag->set_and_notify(on);
        }
    });
}

value_descriptor_t<double> range_of(distance_unit_table const& table, distance_units unit) {
    const auto r = table.range(static_cast<std::int32_t>(unit));
    return {r.minimum, r.maximum, r.step};
}

// Hands the row to the list and returns a plain pointer for linking it to others. The pointer
// survives growth and moves of the list, because only the owning pointers move, not the rows.
template <class Row>
Row* append(measurement_context::binding_rows& rows, std::unique_ptr<Row> row) {
    Row* raw = row.get();
    rows.push_back(std::move(row));
    return raw;
}

}  // namespace

measurement_context::customize_results measurement_context_implementation::customize() {
    customize_results results;
    auto* units_row = append(results.rows, make_distance_units_binding("Units", &units));
    results.measured_speakers = std::make_unique<speakers_property>(get_speakers());
    // Points at the heap object, so it stays good when results is returned to the caller. The
    // monitors below use it for as long as the rows exist.
    speakers_property* in_use = results.measured_speakers.get();
    const distance_unit_table table = capabilities->distance_table;

    // The rows and monitors hold the addresses of units and of each entry, and some hold this. The
    // context must outlive the returned rows, and the entries of settings must stay in place
    // meanwhile.
    for (auto& [profile, entry] : settings) {
        results.profile_measured_speakers.insert_or_assign(profile,
                                                           std::make_unique<speakers_property>(speakers_of(entry)));
        speakers_property* own = results.profile_measured_speakers.at(profile).get();
        // Reads the context rather than the new value: any of the three rows may have changed.
        auto recompute = [this, e = &entry, own, in_use] {
            // A change to one profile can alter both its own list and the list for the whole
            // context, so both are worked out again from the settings.
            store_if_changed(*own, speakers_of(*e));
            store_if_changed(*in_use, get_speakers());
        };

        binding_rows rows;
        basic_bool_type_erased_binding* enabled_row = nullptr;
        if (profile_index(profile) != 0) {
            // The last argument is a constant true where the other rows pass entry.enabled: a
            // switch greyed along with its profile could not turn it back on.
            enabled_row = append(rows, std::make_unique<basic_bool_type_erased_binding>("Enabled", &entry.enabled, true));
            enabled_row->value.add_monitor([recompute](bool) { recompute(); });
        }

        auto* name_row = append(rows, std::make_unique<basic_text_type_erased_binding>(
                                          "Name", &entry.name, value_descriptor_t<unsigned long>{0, max_name_length, 1},
                                          entry.enabled));
        follow_enabled(enabled_row, *name_row);

        // The formatter reads units through a pointer, so the same row prints in the new unit
        // after a change. The range is fixed at the current unit here and replaced by the monitor
        // below.
        auto* distance_row = append(
            rows, std::make_unique<basic_real_t_type_erased_binding>(
                      "Front Left Distance", &entry.front_left_distance, range_of(table, units),
                      [table, current = &units](double value) {
                          return table.format(static_cast<std::int32_t>(*current), value);
                      },
                      entry.enabled));
        // The monitor receives just the new unit, so last remembers the one the stored distance is
        // still in. After a change from centimetres to inches, last stands for inches, and the
        // next change converts from there. Each profile has its own copy.
        units_row->value.add_monitor(
            [table, distance_row, field = &entry.front_left_distance, last = units](distance_units now) mutable {
                // The distance goes through its delay in milliseconds: old unit to delay, then
                // delay to new unit. The field must be read before the row overwrites it below.
                const double ms = table.to_base(static_cast<std::int32_t>(last), *field);
                const double distance = table.delay_to_distance(static_cast<std::int32_t>(now), ms).distance;
                // Range and value change in one call because they belong to the same unit: 900,
                // the top in centimetres, would lie outside a range that ends at 354 inches.
                distance_row->set_range_and_value(distance, range_of(table, now));
                last = now;
            });
        follow_enabled(enabled_row, *distance_row);

        auto* positions_row = append(rows, bind_number_of_positions(&entry.num_pos, entry.enabled));
        follow_enabled(enabled_row, *positions_row);
        positions_row->value.add_monitor([recompute](unsigned long) { recompute(); });

        // Values and labels pair up by position, two_mono with "Two Mono" for instance, so a new
        // arrangement needs an entry at the same place in both lists.
        auto* subs_row = append(rows, std::make_unique<basic_ranged_type_erased_binding<lyd_amp_and_preamp::sub_state>>(
                                          std::string(basic_speaker_combination::subwoofers()->name()), &entry.sub_state,
                                          std::vector<lyd_amp_and_preamp::sub_state>{sub_state::none, sub_state::one_sub,
                                                                                      sub_state::two_mono,
                                                                                      sub_state::two_stereo},
                                          std::vector<std::string>{"None", "One Sub", "Two Mono", "Two Stereo"},
                                          entry.enabled));
        follow_enabled(enabled_row, *subs_row);
        subs_row->value.add_monitor([recompute](lyd_amp_and_preamp::sub_state) { recompute(); });

        results.profile_rows.insert_or_assign(profile, std::move(rows));
    }
    return results;
}

}  // namespace qor::lyd_amp_and_preamp
