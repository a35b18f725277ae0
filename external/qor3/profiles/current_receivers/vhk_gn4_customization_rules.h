#pragma once
// The rules that keep the current family's editing rows consistent with one another and with
// what the device allows: the later height placements narrow to what the earlier ones leave
// possible, group enables follow the amplifier assignments and placements, and the distance
// follows the unit. Each runs inside the notification of the row that changed, on the editing
// thread; the rows and the context must outlive them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "calc/distance_unit_table.h"
#include "calc/distance_units.h"
#include "foundation/dictionary.h"
#include "foundation/speaker_model.h"
#include "foundation/type_erased_binding.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"
#include "profiles/current_receivers/vhk_gn4_selections.h"

namespace qor::gn4_priv {

// The number of height rows a model type shows: 0 for the two-channel model and beyond.
std::int32_t height_zone_count(gn4_model_type type);

// The "Height 2" choices that a "Height 1" placement leaves, and the "Height 3" choices that a
// "Height 2" placement leaves; `unknown` leaves them all.
std::vector<Sound3DHeight2Selection> height_2_choices(Sound3DHeight1Selection height_1);
std::vector<Sound3DHeight3Selection> height_3_choices(Sound3DHeight2Selection height_2);

// The display texts of the values, in order (std::out_of_range for a value without one).
template <class E>
std::vector<std::string> selection_labels(std::vector<E> const& values) {
    const auto texts = selection_texts<E>();
    std::vector<std::string> out;
    out.reserve(values.size());
    for (E v : values) {
        const auto n = static_cast<std::size_t>(v);
        if (n >= texts.size()) {
            throw std::out_of_range("no display text for the selection");
        }
        out.emplace_back(texts[n]);
    }
    return out;
}

// Narrows the dependent height row to the choices; a value that falls out becomes `off`. A row
// that already offers exactly these choices is left alone, notifications included.
void restrict_height_2_choices(basic_ranged_type_erased_binding<Sound3DHeight2Selection>& row,
                               Sound3DHeight1Selection height_1);
void restrict_height_3_choices(basic_ranged_type_erased_binding<Sound3DHeight3Selection>& row,
                               Sound3DHeight2Selection height_2);

// What one profile's enable rule works on: its group rows in the order they were registered,
// and the rows that are editable exactly while the profile is enabled. The rows are not owned.
struct enabler_state {
    dictionary<speaker_combination const*, basic_bool_type_erased_binding*> group_rows;
    basic_ranged_type_erased_binding<unsigned long>* positions_row = nullptr;
    basic_text_type_erased_binding* name_row = nullptr;
    basic_real_t_type_erased_binding* distance_row = nullptr;
    basic_ranged_type_erased_binding<SubwoofersCount>* subwoofers_row = nullptr;
};

// Enables each group row that the placements and the profile's other groups allow and switches
// off the groups they exclude (never on); then the profile-wide rows of the profile follow its
// enable. Switching a group off notifies its row, which runs this rule again at once.
void apply_enable_rules(vhk_gn4_measurement_context const& context, speaker_profile const* profile,
                        enabler_state const& state);

// The distance's display text in the context's unit at the time of the call.
std::string format_distance(distance_unit_table const& table, distance_units units, double value);

// The distance range of a unit; all zeros for a unit the table does not have.
value_descriptor_t<double> distance_range(distance_unit_table const& table, distance_units units);

// Re-expresses the row's distance, held in `last_applied`, in the new unit: through the delay,
// rounded to the unit's step and kept in its range. `last_applied` becomes the new unit.
void rescale_distance_row(basic_real_t_type_erased_binding& row, distance_unit_table const& table,
                          distance_units& last_applied, distance_units next);

}  // namespace qor::gn4_priv
