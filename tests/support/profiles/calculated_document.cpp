#include "support/profiles/calculated_document.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "calc/level_calculators.h"
#include "support/profiles/name_lists_json.h"
#include "support/rooms/room_device_limits.h"
#include "support/profiles/stand_in_profile.h"
#include "support/profiles/test_families.h"

namespace qor::test {
namespace {

using json = nlohmann::json;
using calculations::calculator_base_args;

// Called both for a new context and for one read from JSON: measurement_context_to_json writes
// neither the capabilities nor the norm, so a reopened context has to get them again here. The
// subwoofers get an empty list of sloped crossovers.
void allow_room_groups(planned_context& context) {
    const speaker_combination_capabilities speakers{false, room_speaker_crossovers, room_sloped_crossovers, 200};
    for (auto* group : {basic_speaker_combination::fronts(), basic_speaker_combination::centers(),
                        basic_speaker_combination::surrounds(), basic_speaker_combination::backs()}) {
        context.capabilities.insert_or_assign(group, speakers);
    }
    context.capabilities.insert_or_assign(basic_speaker_combination::subwoofers(),
                                          speaker_combination_capabilities{false, room_subwoofer_crossovers, {}, 0});
    context.norm = measurement_context::distance_norm{basic_speaker::left(), distance_units::Metric, 300.0};
}

class room_family final : public stand_in_profile {
public:
    explicit room_family(std::string model = room_family_model)
        : stand_in_profile(Brand::ALL, std::move(model), "Room Stand-in") {
        set_room_device_limits(caps);
        caps.supports_correction = true;
        caps.measure_delays = true;
        caps.distance_table.add_unit(0, "{}' {}\"", 0, 360, 1, 13.5, 12);
        caps.distance_table.add_unit(1, "{}.{:02} m", 0, 900, 5, 34.3, 100);
        caps.sampling_frequencies = {&basic_sampling_frequency::f48000, &basic_sampling_frequency::f96000,
                                     &basic_sampling_frequency::f192000};
        caps.profiles = {&basic_speaker_profile::profile1, &basic_speaker_profile::profile2,
                         &basic_speaker_profile::profile3, &basic_speaker_profile::profile4};
        caps.speakers = {basic_speaker::left(),          basic_speaker::right(),         basic_speaker::center(),
                         basic_speaker::surround_left(), basic_speaker::surround_right(), basic_speaker::back_left(),
                         basic_speaker::back_right(),    basic_speaker::subwoofer1()};
    }

    // Each key read with at() must be present, otherwise nlohmann::json throws; only the optional
    // flag has a default. The names become pointers again through from_names_json, the counterpart
    // of names_json below.
    std::unique_ptr<measurement_context> measurement_context_from_json(json const& value) const override {
        auto context = std::make_unique<planned_context>();
        context->chirp_level_offset = value.at("chirp_level_offset").get<double>();
        context->positions = value.at("positions").get<std::size_t>();
        context->biquads = value.at("biquads").get<std::int32_t>();
        context->plan_profiles = from_names_json<speaker_profile>(value.at("profiles"));
        context->speakers = from_names_json<speaker>(value.at("speakers"));
        // Written only when set, so that the documents of the default stand-in stay as they were.
        context->only_fronts_are_reference = value.value("only_fronts_are_reference", false);
        allow_room_groups(*context);
        return context;
    }
    json measurement_context_to_json(measurement_context const& context) const override {
        const auto& c = dynamic_cast<planned_context const&>(context);
        json j = json::object();
        j["chirp_level_offset"] = c.chirp_level_offset;
        j["positions"] = c.positions;
        j["biquads"] = c.biquads;
        j["profiles"] = names_json(c.plan_profiles);
        j["speakers"] = names_json(c.speakers);
        if (c.only_fronts_are_reference) j["only_fronts_are_reference"] = true;
        return j;
    }
};

room_family& the_room_family() {
    static room_family family;
    return family;
}

std::mutex variants_mutex;
std::map<std::string, std::unique_ptr<room_family>, std::less<>> variants;

// Picks from the layout the speakers that the plan names for one profile, in the order the plan
// first names them, and counts the distinct positions over all those steps. With 2 speakers at the
// same 4 positions, 8 steps give 2 speakers and positions = 4. With one speaker at A and B and
// another at B and C, the count is 3.
std::vector<placed_speaker> planned_part(const std::vector<placed_speaker>& layout,
                                         const std::vector<measurement_info>& plan, speaker_profile const* profile,
                                         std::size_t& positions) {
    std::vector<placed_speaker> part;
    std::vector<measurement_position const*> seen;
    for (const auto& step : plan) {
        if (step.profile != profile) continue;
        // Noted before the check for a repeated speaker: one speaker at 4 positions has 4 steps,
        // and the last 3 would be skipped uncounted if the order were reversed.
        if (std::find(seen.begin(), seen.end(), step.position) == seen.end()) seen.push_back(step.position);
        if (std::any_of(part.begin(), part.end(), [&](const placed_speaker& p) { return p.spkr == step.speaker; })) {
            continue;
        }
        auto placed = std::find_if(layout.begin(), layout.end(),
                                   [&](const placed_speaker& p) { return p.spkr == step.speaker; });
        if (placed == layout.end()) {
            throw std::invalid_argument("calculated_document: the layout lacks the planned speaker " +
                                        std::string(step.speaker->name()));
        }
        part.push_back(*placed);
    }
    positions = seen.size();
    return part;
}

}  // namespace

// The profile changes slowest and the position fastest: 2 profiles, 3 speakers and 4 positions
// give 24 steps, the first 4 for the first speaker. A count above the number of known positions is
// cut to that number.
std::vector<measurement_info> planned_context::get_measurement_plan() const {
    std::vector<measurement_info> plan;
    const auto& all = basic_measurement_position::positions();
    for (auto* profile : plan_profiles) {
        for (auto* spkr : speakers) {
            for (std::size_t i = 0; i < positions && i < all.size(); ++i) plan.push_back({profile, spkr, all[i]});
        }
    }
    return plan;
}

// The null check stands first because the cast gives null for another type. What is not compared
// here is left to the base class.
bool planned_context::equals(measurement_context const& other) const {
    auto* o = dynamic_cast<planned_context const*>(&other);
    return o != nullptr && o->plan_profiles == plan_profiles && o->positions == positions && o->biquads == biquads &&
           o->only_fronts_are_reference == only_fronts_are_reference && fake_measurement_context::equals(other);
}

void install_room_family() { install_test_family(&the_room_family()); }

target_profile const& room_model() { return the_room_family(); }

target_profile const& room_variant_model(std::string const& model_name,
                                         std::function<void(target_capabilities&)> const& adjust) {
    std::lock_guard lock(variants_mutex);
    // A new name gets an empty pointer here, which marks the family as still to be made. The lock
    // is held while adjust runs and std::mutex is not recursive, so adjust must not call this
    // function.
    auto& family = variants[model_name];
    if (!family) {
        family = std::make_unique<room_family>(model_name);
        adjust(family->caps);
    }
    return *family;
}

std::unique_ptr<planned_context> room_context(const std::vector<placed_speaker>& layout, std::size_t positions,
                                              std::vector<speaker_profile const*> profiles) {
    auto context = std::make_unique<planned_context>();
    for (const auto& placed : layout) context->speakers.push_back(placed.spkr);
    context->positions = positions;
    context->plan_profiles = std::move(profiles);
    allow_room_groups(*context);
    return context;
}

file calculated_document(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger,
                         target_profile const& model, std::unique_ptr<measurement_context> context,
                         const calculations::measurements_table& curves, const calculations::profile_values& delays,
                         const wizard_choices& choices) {
    file doc;
    doc.accept_and_update_device_info(
        {"Test room", std::string(model.name()), std::string(model.brand_name()), "SN-CALCULATED"});
    // Cloned before the move below: the document takes the first context as the device's and the
    // copy later as the configured one.
    std::unique_ptr<measurement_context> configured = context->clone();
    doc.accept_initial_measurement_context(std::move(context), std::string(model.name()));
    // The capabilities must be set before the first args(), which dereferences them; for a model
    // outside the registry they are still null here.
    if (doc.capabilities == nullptr) {
        doc.capabilities = &model.capabilities();
        doc.measure_delays_ms = doc.capabilities->measure_delays;
    }
    // The context object changes with each completed measurement, so the arguments are rebuilt
    // for every operation.
    auto args = [&] {
        return calculator_base_args{pool, logger, *doc.capabilities,
                                    *doc.measurement_metadata.get_measurement_context()};
    };

    doc.accept_and_update_measurement_context(args(), std::move(configured));
    const auto measured = doc.measurement_metadata.get_measured_profiles();
    for (auto* profile : measured) {
        auto measured_delays = delays.find(profile);
        // Copied because the curves are moved into the document while the caller's table is const.
        // The table needs an entry for each measured profile, whereas a profile without delays
        // gets an empty set.
        calculations::speaker_position_curves profile_curves(curves.at(profile));
        calculations::speaker_values profile_delays = measured_delays == delays.end()
                                                          ? calculations::speaker_values{}
                                                          : calculations::speaker_values(measured_delays->second);
        if (choices.stop_at == file_progress::measuring && profile == measured.back()) {
            // The last profile is left as a measurement broken off before its last speaker.
            if (profile_curves.size() > 1) {
                auto last = std::prev(profile_curves.end());
                // The delay is removed first, because its key is read through `last`, which the
                // erase of the curves invalidates.
                if (auto delay = profile_delays.find(last->first); delay != profile_delays.end()) {
                    profile_delays.erase(delay, std::next(delay));
                }
                profile_curves.erase(last, profile_curves.end());
                doc.profile_measurement_partial_complete(profile, audio_measurements_metadata(doc.measurement_metadata),
                                                         std::move(profile_curves), std::move(profile_delays));
            }
            return doc;
        }
        doc.profile_measurement_complete(args(), profile, audio_measurements_metadata(doc.measurement_metadata),
                                         std::move(profile_curves), std::move(profile_delays));
    }
    if (choices.stop_at == file_progress::customizing_mappings) return doc;

    doc.accept_and_update_mappings(args(), qor::speaker_mapping(doc.speaker_mapping));
    if (choices.stop_at == file_progress::customizing_enables) return doc;
    // A copy, so that the loop runs over a fixed set of profiles even while the operations inside
    // update the document's progress.
    const persisted_file::progress_map used = doc.profile_progress;
    for (const auto& [profile, at] : used) {
        doc.accept_and_update_enables(args(), profile,
                                      calculations::group_enables(doc.speaker_mapping.spkr_enables.at(profile)));

        // Brings the profile to the stage whose levels are read below. The stops inside this loop
        // use continue and not return, so that every profile ends at the same stage.
        doc.perform_all_calculations_to(args(), profile, file_progress::customizing_enables);
        if (choices.stop_at == file_progress::customizing_levels) continue;
        levels_t lv = doc.levels.at(profile);
        if (choices.levels) choices.levels(profile, lv);
        // Balanced after choices.levels has run, so that the accepted curves match the changed
        // levels. The next statement moves lv away, so it must not be read after that.
        calculations::speaker_curves balanced =
            calculations::balance_all(args())(doc.remapped_measurements.at(profile), lv, profile);
        doc.accept_and_update_levels(args(), profile, std::move(lv), std::move(balanced), doc.distance_units);

        doc.perform_all_calculations_to(args(), profile, file_progress::customizing_levels);
        if (choices.stop_at == file_progress::customizing_targets) continue;
        customization_info customization = doc.target_customizations_map.at(profile);
        if (choices.targets) choices.targets(profile, customization);
        doc.accept_and_update_targets(args(), profile, std::move(customization));
    }

    // The two stages that used continue above return here, as does any later one, even done
    // itself; only an unset stop_at leads to the final calculation.
    if (choices.stop_at) return doc;
    doc.perform_all_calculations(args());
    // The empty case is tested on its own, so that a document without profiles throws instead of
    // passing as done.
    if (doc.profile_progress.empty() || doc.get_min_progress() != file_progress::done) {
        throw std::runtime_error("calculated_document: not every profile reached done");
    }
    return doc;
}

file calculated_document(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger,
                         target_profile const& model, std::unique_ptr<measurement_context> context,
                         const std::vector<placed_speaker>& layout, const wizard_choices& choices) {
    const std::vector<measurement_info> plan = context->get_measurement_plan();
    calculations::measurements_table curves;
    calculations::profile_values delays;
    for (const auto& step : plan) {
        // The first step of a profile handles all of it, since planned_part goes through the full
        // plan itself. With 2 profiles of 8 steps each, in profile order, the loop measures at
        // steps 1 and 9 and skips the rest.
        if (curves.contains(step.profile)) continue;
        std::size_t positions = 0;
        const auto part = planned_part(layout, plan, step.profile, positions);
        curves.insert({step.profile, measure(part, positions)});
        if (model.capabilities().measure_delays) delays.insert({step.profile, delays_of(part)});
    }
    return calculated_document(pool, logger, model, std::move(context), curves, delays, choices);
}

file calculated_room_document(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger,
                              const std::vector<placed_speaker>& layout, std::size_t positions,
                              std::vector<speaker_profile const*> profiles, std::int32_t biquads,
                              const wizard_choices& choices) {
    // The model is passed on directly, so the family need not be installed for the calculation
    // itself.
    auto context = room_context(layout, positions, std::move(profiles));
    context->biquads = biquads;
    return calculated_document(pool, logger, room_model(), std::move(context), layout, choices);
}

}  // namespace qor::test
