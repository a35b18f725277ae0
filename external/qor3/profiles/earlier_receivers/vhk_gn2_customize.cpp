// The editing rows of the earlier family's context: the device-wide amplifier and height
// assignments, and per profile whether it is measured, its name, positions and speaker groups,
// with the rules by which one choice restricts or resets another.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/basic_measurement_context.h"
#include "profiles/earlier_receivers/vhk_gn2_contexts.h"
#include "profiles/earlier_receivers/vhk_gn2_tables.h"

namespace qor::gn2_priv {

namespace {

using c = basic_speaker_combination;
using speakers_property = measurement_context::measured_speakers_property;
using refresh_table = dictionary<speaker_profile const*, std::unique_ptr<std::function<void()>>>;
using bool_row = basic_bool_type_erased_binding;
using H1 = GN2Height1Selection;
using H2 = GN2Height2Selection;

// Indexed by the enumerators' numbers, so the order must follow the enums in the contexts header.
// Each table stops before not_applicable, which is never offered: asking for its label would make
// table.at throw std::out_of_range.
constexpr std::array<const char*, 3> back_amp_labels{"Main Back", "Zone 2", "Height 1"};
constexpr std::array<const char*, 2> height2_amp_labels{"Height 2 (amp sel)", "Zone 2"};
// "Error" is not among the choices of either height row; it holds place 5 here and place 2 in the
// next table so that the labels after it keep their numbers, such as back_in_ceiling at 6.
constexpr std::array<const char*, 10> height1_labels{"Front In-Ceiling",  "Front Dolby",     "Front On-Wall",
                                                     "Middle In-Ceiling", "Middle Dolby",    "Error",
                                                     "Back In-Ceiling",   "Back Dolby",      "Back On-Wall",
                                                     "Off"};
constexpr std::array<const char*, 7> height2_labels{"Middle In-Ceiling", "Middle Dolby", "Error",  "Back In-Ceiling",
                                                    "Back Dolby",        "Back On-Wall", "Off"};

// Label i belongs to choice i, so a row's choices and labels must be built from the same list and
// replaced together. For {main_back, zone_2} the result is {"Main Back", "Zone 2"}.
template <class E, std::size_t N>
std::vector<std::string> labels_of(std::vector<E> const& choices, std::array<const char*, N> const& table) {
    std::vector<std::string> out;
    for (E e : choices) out.emplace_back(table.at(static_cast<std::size_t>(e)));
    return out;
}

// What the second height pair may be mounted as, given the first: nothing in front of it.
std::vector<H2> height2_choices(H1 h) {
    // The ranges lean on the enum's numbering: 6 to 9 are the back places and off, 3 to 5 the
    // middle places and error, and the rest the front places. With middle_dolby (4) the second
    // pair may only go to a back place or off. Off is in every list, which makes it a valid
    // fallback when a selection is no longer offered.
    const auto n = static_cast<int>(h);
    if (n >= 6 && n <= 9) return {H2::off};
    if (n >= 3 && n <= 5) return {H2::back_in_ceiling, H2::back_dolby, H2::back_on_wall, H2::off};
    return {H2::middle_in_ceiling, H2::middle_dolby, H2::back_in_ceiling, H2::back_dolby, H2::back_on_wall, H2::off};
}

// What the enabling rule needs to reach a profile's rows. The monitors share it through a
// shared_ptr, so rows added after the rule was created are still seen by it. The pointers do not
// own: the rows belong to the results and stay at their addresses when their unique_ptr moves.
struct enabler_state {
    dictionary<speaker_combination const*, bool_row*> group_rows;
    basic_ranged_type_erased_binding<unsigned long>* positions_row = nullptr;
    basic_text_type_erased_binding* name_row = nullptr;
};

using results_t = measurement_context::customize_results;
using basic_measurement_context = measurement_context_customization::basic_measurement_context;

// The measured speakers of the whole context and of each profile, and each profile's refresh of
// both.
std::shared_ptr<refresh_table> add_measured_speakers(vhk_measurement_context const& context, results_t& r) {
    // The callbacks below keep raw pointers to these properties and to the context. The properties
    // live on the heap and so survive the move of the results to the caller, but the context must
    // outlive any row that can still notify.
    r.measured_speakers = std::make_unique<speakers_property>(context.get_measured_speakers(nullptr));
    auto refresh = std::make_shared<refresh_table>();
    speakers_property* all = r.measured_speakers.get();
    // Each function sits behind its own unique_ptr, so the addresses that the monitors take from
    // the table stay valid however the dictionary stores its entries.
    for (auto const& [profile, settings] : context.profiles) {
        r.profile_measured_speakers[profile] =
            std::make_unique<speakers_property>(context.get_measured_speakers(profile));
        speakers_property* own = r.profile_measured_speakers[profile].get();
        (*refresh)[profile] = std::make_unique<std::function<void()>>([ctx = &context, profile = profile, own, all] {
            // Both lists are computed afresh from the context, not from the value that changed, so
            // a choice has to be in the context before its refresh runs. The union is refreshed
            // along with the profile's own list because one profile can add a speaker to it or
            // take one away.
            own->set_and_notify(ctx->get_measured_speakers(profile));
            all->set_and_notify(ctx->get_measured_speakers(nullptr));
        });
    }
    return refresh;
}

// Which amplifier the backs and the second height pair play from (model types 1 and 2).
void add_amp_rows(vhk_measurement_context& context, results_t& r) {
    const auto type = context.type;
    std::vector<GN2BackAmpSelection> choices{GN2BackAmpSelection::main_back, GN2BackAmpSelection::zone_2};
    // Only model type 1 can feed the backs from the first height pair's amplifier; type 2 gets the
    // separate row for the second height pair instead.
    if (type == 1) choices.push_back(GN2BackAmpSelection::height_1);
    auto back = std::make_unique<basic_ranged_type_erased_binding<GN2BackAmpSelection>>(
        "Back Amp", &context.back_amp_selection, choices, labels_of(choices, back_amp_labels));
    auto* back_row = back.get();
    r.rows.push_back(std::move(back));
    if (type == 2) {
        const std::vector<GN2Height2AmpSelection> amp{GN2Height2AmpSelection::height_2,
                                                      GN2Height2AmpSelection::zone_2};
        auto h2amp = std::make_unique<basic_ranged_type_erased_binding<GN2Height2AmpSelection>>(
            "Height 2 Amp", &context.height2_amp_selection, amp, labels_of(amp, height2_amp_labels));
        auto* h2amp_row = h2amp.get();
        // The second height pair has its own amplifier only while the backs play from the
        // main amplifier.
        back_row->value.add_monitor([h2amp_row](GN2BackAmpSelection v) {
            // Runs on each notification of the back amplifier, and the reset does not depend on
            // the new value: with zone_2 chosen for the second height pair, any change of the
            // backs returns it to height_2, even a change to main_back that enables the row.
            h2amp_row->enabled.set(v == GN2BackAmpSelection::main_back);
            h2amp_row->value.set(GN2Height2AmpSelection::height_2);
        });
        r.rows.push_back(std::move(h2amp));
    }
}

// Where the two height pairs are mounted: the second's choices follow the first, and either
// republishes every profile's speakers.
void add_height_rows(vhk_measurement_context& context, results_t& r, std::shared_ptr<refresh_table> const& refresh) {
    // H1::error is left out: it is a number of the device, not a place that can be chosen.
    const std::vector<H1> h1_choices{H1::front_in_ceiling,  H1::front_dolby,     H1::front_on_wall,
                                     H1::middle_in_ceiling, H1::middle_dolby,    H1::back_in_ceiling,
                                     H1::back_dolby,        H1::back_on_wall,    H1::off};
    auto h1 = std::make_unique<basic_ranged_type_erased_binding<H1>>(
        "Height 1", &context.height1_selection, h1_choices, labels_of(h1_choices, height1_labels));
    // The monitors hold the shared table as well as the raw callback pointer. Without that share
    // the table would die at the end of customize() and leave the pointers dangling.
    for (auto& [profile, callback] : *refresh) {
        auto* cb = callback.get();
        h1->value.add_monitor([refresh, cb](H1) { (*cb)(); });
    }
    // The starting choices follow the selection already stored in the context; later changes go
    // through the monitor on the first row.
    const auto first_h2 = height2_choices(context.height1_selection);
    auto h2 = std::make_unique<basic_ranged_type_erased_binding<H2>>(
        "Height 2", &context.height2_selection, first_h2, labels_of(first_h2, height2_labels));
    for (auto& [profile, callback] : *refresh) {
        auto* cb = callback.get();
        h2->value.add_monitor([refresh, cb](H2) { (*cb)(); });
    }
    auto* h2_row = h2.get();
    h1->value.add_monitor([ctx = &context, h2_row](H1 h) {
        const auto list = height2_choices(h);
        // Moves within one range change nothing for the second pair: from front_in_ceiling to
        // front_dolby the list is equal, and the second selection stays untouched.
        if (list == h2_row->choices.get()) return;
        // Decided before anything is changed. If the first pair moves from a front to a middle
        // place while the second is middle_dolby, the new list holds only the back places and off,
        // so the second falls to off; back_dolby would be kept.
        const bool kept = std::find(list.begin(), list.end(), ctx->height2_selection) != list.end();
        // A list of one entry is just off, which leaves nothing to choose.
        h2_row->enabled.set(list.size() > 1);
        h2_row->choices.set_and_notify(list);
        h2_row->labels.set(labels_of(list, height2_labels));
        // The field is written directly once the new choices are in place, so the row's
        // notification that follows already finds a selection belonging to the new list.
        if (!kept) ctx->height2_selection = H2::off;
        h2_row->value.notify();
    });
    r.rows.push_back(std::move(h1));
    r.rows.push_back(std::move(h2));
}

// One profile's rows: enabled, name, positions and its speaker groups, on the context's card
// when there is one profile, on the profile's own card otherwise.
void add_profile_rows(gn2_model_type type, results_t& r, std::shared_ptr<refresh_table> const& refresh,
                      speaker_profile const* profile, profile_settings& s, bool one_card) {
    auto* cb = (*refresh).at(profile).get();
    auto state = std::make_shared<enabler_state>();
    auto* settings = &s;
    // Takes rows of different value types, hence the generic parameter and V for the monitor's
    // argument. The callback and the table are captured by value because the row's monitor copies
    // them and outlives this function.
    const auto place = [&, cb, refresh](auto row) {
        if (one_card) {
            r.rows.push_back(std::move(row));
            return;
        }
        using V = typename decltype(row->value)::value_type;
        row->value.add_monitor([refresh, cb](V) { (*cb)(); });
        r.profile_rows[profile].push_back(std::move(row));
    };
    // Reads the settings, not the rows. Losing the surrounds also clears the backs, and losing the
    // first heights clears the second. Disabling the profile only disables the rows: with
    // surrounds and backs both on, both keep their values for when the profile is enabled again.
    const auto enabler = [state, settings] {
        for (auto& [group, row] : state->group_rows) {
            if (group == c::backs()) {
                row->enabled.set(settings->enabled && settings->surrounds);
                if (!settings->surrounds) row->value.set(false);
            } else if (group == c::heights_2()) {
                row->enabled.set(settings->enabled && settings->heights_1);
                if (!settings->heights_1) row->value.set(false);
            } else {
                row->enabled.set(settings->enabled);
            }
        }
        // Neither pointer is checked for null, so both must be stored in the state before any row
        // carrying this rule can notify.
        state->positions_row->enabled.set(settings->enabled);
        state->name_row->enabled.set(settings->enabled);
    };

    std::unique_ptr<bool_row> enabled_row;
    // The first profile gets no such row, so it cannot be switched off here. The union of measured
    // speakers depends on it, being empty when that profile is disabled.
    if (profile_index(profile) != 0) {
        enabled_row = std::make_unique<bool_row>("Enabled", &s.enabled, true);
        enabled_row->value.add_monitor([enabler](bool) { enabler(); });
    }
    auto name = std::make_unique<basic_text_type_erased_binding>(
        "Name", &s.name, value_descriptor_t<unsigned long>{0, 16, 1}, s.enabled);
    state->name_row = name.get();
    auto positions = basic_measurement_context::bind_number_of_positions(&s.num_pos, s.enabled);
    state->positions_row = positions.get();
    // The rows are placed only now, to appear as enabled, name, positions; the pointers taken from
    // them above stay valid through the moves.
    if (enabled_row) place(std::move(enabled_row));
    place(std::move(name));
    place(std::move(positions));

    if (gn2_types::is_soundbar(type)) {
        // A sound bar's speakers are given, so fronts and centers are forced on in the context
        // itself and all four rows are created disabled. They are not entered in group_rows, so
        // the enabling rule cannot open them when the profile is enabled.
        s.fronts = true;
        s.centers = true;
        place(basic_measurement_context::bind_combination_enable(&s.fronts, *c::fronts(), false));
        place(basic_measurement_context::bind_combination_enable(&s.centers, *c::centers(), false));
        place(basic_measurement_context::bind_combination_enable(&s.surrounds, *c::surrounds(), false));
        place(basic_measurement_context::bind_combination_enable(&s.subwoofers, *c::subwoofers(), false));
        return;
    }
    // Kept out of group_rows for the same reason: the fronts are always measured, and their row
    // stays disabled.
    place(basic_measurement_context::bind_combination_enable(&s.fronts, *c::fronts(), false));
    // Enters the row in the state and registers the enabling rule before place takes the row over.
    // The starting state passed in must agree with that rule, which does not run until something
    // changes.
    const auto group = [&](bool* field, speaker_combination const* g, bool enabled) {
        auto row = basic_measurement_context::bind_combination_enable(field, *g, enabled);
        state->group_rows[g] = row.get();
        row->value.add_monitor([enabler](bool) { enabler(); });
        place(std::move(row));
    };
    group(&s.centers, c::centers(), s.enabled);
    group(&s.surrounds, c::surrounds(), s.enabled);
    // Groups that the model lacks get no row at all, and so no entry for the enabling rule to
    // visit.
    if (gn2_types::has_backs(type)) group(&s.backs, c::backs(), s.enabled && s.surrounds);
    if (gn2_types::has_heights(type)) {
        group(&s.heights_1, c::heights_1(), s.enabled);
        group(&s.heights_2, c::heights_2(), s.heights_1 && s.enabled);
    }
    group(&s.subwoofers, c::subwoofers(), s.enabled);
}

}  // namespace

// The refresh table comes first because the height and profile rows both hook into it. The rows
// bind to fields of this context and of its profiles dictionary, so neither may be moved or
// rebuilt while the results are in use.
measurement_context::customize_results vhk_measurement_context::customize() {
    customize_results r;
    const auto refresh = add_measured_speakers(*this, r);
    // Type 3 has height places to choose but no amplifier assignment, so it gets the height rows
    // alone.
    if (type >= 1 && type <= 3) {
        if (type == 1 || type == 2) add_amp_rows(*this, r);
        add_height_rows(*this, r, refresh);
    }
    const bool one_card = profiles.size() < 2;
    for (auto& [profile, s] : profiles) {
        add_profile_rows(type, r, refresh, profile, s, one_card);
    }
    return r;
}

}  // namespace qor::gn2_priv
