// The customisation rows of the multi-zone context: the zone to measure, the number of
// positions, and which outputs of a mono zone to measure. Only an unbridged mono zone leaves
// that choice to the user; every other zone shows its fixed choice greyed.

#include <string>
#include <vector>

#include "profiles/multizone_amplifiers/rzm_detail.h"

namespace qor::rzm_internal {

namespace {

using measure_row = basic_ranged_type_erased_binding<user_measured_mode_t>;
using speakers_property = measurement_context::measured_speakers_property;

// Each label list in this file holds three entries in this same order, so a label and its value
// share a position. Reordering one list alone would make the row show one output while another is
// stored.
const std::vector<user_measured_mode_t> measure_values{
    user_measured_mode_t::left_and_right, user_measured_mode_t::left_only, user_measured_mode_t::right_only};

std::vector<std::string> measure_labels() { return {"Left and Right", "Left Only", "Right Only"}; }

struct measure_choice {
    bool enabled;
    std::vector<std::string> labels;
    user_measured_mode_t mode;
};

// Cases without a bridge keep the plain labels. A right zone breaks out to the final return,
// bridged or not.
measure_choice choice_for(zone_t const& zone) {
    using M = user_measured_mode_t;
    switch (zone.mode) {
        case audio_mode_t::mono:
            // The bridge label takes the second slot, the one left_only holds in measure_values,
            // so the mode must be left_only for the greyed row to show "Mono Bridge".
            if (zone.bridged) return {false, {"Left and Right", "Mono Bridge", "Right Only"}, M::left_only};
            return {true, measure_labels(), M::left_and_right};
        case audio_mode_t::stereo:
            if (zone.bridged) return {false, {"Stereo Bridge", "Left Only", "Right Only"}, M::left_and_right};
            return {false, measure_labels(), M::left_and_right};
        case audio_mode_t::left:
            if (zone.bridged) return {false, {"Left and Right", "Mono Bridge", "Right Only"}, M::left_only};
            return {false, measure_labels(), M::left_only};
        case audio_mode_t::right:
            break;
    }
    return {false, measure_labels(), M::right_only};
}

}  // namespace

measurement_context::customize_results measurement_context_implementation::customize() {
    // From here on measured_zone_index is a position in the shortened list. With zones 0 to 3 and
    // zone 0 bridged in stereo, zones 0, 2 and 3 remain, so position 1 means the zone with
    // zone_index 2.
    zones = drop_bridged_partners(zones);

    customize_results r;
    r.measured_speakers = std::make_unique<speakers_property>(speakers_of_measured_zone());
    speakers_property* in_use = r.measured_speakers.get();
    // This lambda and the next capture this and raw pointers, so the context must outlive the
    // returned rows.
    auto refresh_measured_speakers = [this, in_use] {
        const auto now = speakers_of_measured_zone();
        if (now != in_use->get()) {
            in_use->set_and_notify(now);
        }
    };

    auto measure = std::make_unique<measure_row>("Measure", &user_measured_mode, measure_values, measure_labels(), true);
    measure->value.add_monitor([refresh_measured_speakers](user_measured_mode_t) { refresh_measured_speakers(); });
    measure_row* measure_ptr = measure.get();
    // The mode is written straight to the member the row edits, so notify() is needed to tell the
    // row's monitors, which then refresh the measured speakers.
    auto refresh_measure_row = [this, measure_ptr] {
        measure_choice choice = choice_for(measured_zone());
        measure_ptr->enabled.set(choice.enabled);
        measure_ptr->choices.set(measure_values);
        measure_ptr->labels.set(choice.labels);
        user_measured_mode = choice.mode;
        measure_ptr->value.notify();
    };
    // Sets the row up for the current zone, replacing the mode held so far by that zone's choice.
    // It throws std::out_of_range if measured_zone_index is past the end of the shortened list.
    refresh_measure_row();

    std::vector<unsigned long> zone_values;
    std::vector<std::string> zone_labels;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        zone_values.push_back(i);
        zone_labels.push_back("<NOTR>" + zones[i].name);
    }
    auto zone = std::make_unique<basic_ranged_type_erased_binding<unsigned long>>(
        "Zone", &measured_zone_index, std::move(zone_values), std::move(zone_labels), true);
    zone->value.add_monitor([refresh_measured_speakers](unsigned long) { refresh_measured_speakers(); });
    // Whichever of the two zone monitors runs first, the last speaker refresh sees the new zone's
    // mode, because this one triggers a refresh through the measure row.
    zone->value.add_monitor([refresh_measure_row](unsigned long) { refresh_measure_row(); });

    auto positions = bind_number_of_positions(&number_of_positions, true);
    positions->value.add_monitor([refresh_measured_speakers](unsigned long) { refresh_measured_speakers(); });

    // Moving the pointers leaves the rows where they are on the heap, so measure_ptr stays valid.
    // The measure row is shown last but built first because the zone monitor needs it.
    r.rows.push_back(std::move(zone));
    r.rows.push_back(std::move(positions));
    r.rows.push_back(std::move(measure));
    return r;
}

}  // namespace qor::rzm_internal
