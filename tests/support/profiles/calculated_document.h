#pragma once
// A correction document driven headless through the wizard's operations to "done": the device's
// first context, the configuration step, every planned profile measured, the default mapping,
// the speaker-group enables, the levels, the targets and the final calculation. What comes back
// is what the calculate screen leaves for the review, the upload and the save.
//
// For any device profile and measurement context, with curves measured in the virtual room:
//
//     qor::worker_threadpool pool(4);
//     auto layout = std::vector<qor::test::placed_speaker>{{qor::basic_speaker::subwoofer1(), room, 0.0}};
//     qor::file doc = qor::test::calculated_document(pool, logger, model, std::move(context), layout);
//
// `model` need not be in the registry of all models: the document then takes its capabilities
// straight from it. The context's plan decides which profiles are measured (each with the
// layout's speakers that the plan names for it, at as many positions as the plan names); a
// planned speaker missing from the layout throws std::invalid_argument. Delays are measured when
// the model's capabilities say so. The same with ready curves: the overload taking a
// measurements table (and delays).
//
// For the multi-speaker stand-ins there is a family of its own, the room stand-in:
//
//     qor::test::install_room_family();                // before anything reads or writes documents
//     qor::file doc = qor::test::calculated_room_document(pool, logger, qor::test::layout_7_1(), 4);
//
// Its context plans every speaker of the layout at N positions for the chosen profiles, allows
// the crossovers room_speaker_crossovers / room_sloped_crossovers / room_subwoofer_crossovers and
// is saved with the document ({"biquads", "chirp_level_offset", "positions", "profiles", "speakers"},
// and "only_fronts_are_reference" when set), so a calculated document can be saved, reopened and
// validated. install_room_family() puts the program's own device families and the stand-in into
// the registry of all models, replacing what was installed before except the other test families
// (see test_families.h).
//
// The wizard's choices can be changed on the way: `levels` sees each profile's levels before they
// are accepted, `targets` each profile's customisation before it is accepted (keep crossovers and
// Qs on the allowed values if the document is to survive validate unchanged). With `stop_at` the
// road ends where the wizard's step of that stage begins, without the final calculation:
//   measuring             every planned profile but the last measured; the last holds its curves
//                         (and delays) without its last speaker, or none if it plans only one
//   customizing_mappings  every profile measured, the default mapping made, not accepted
//   customizing_enables   the mapping accepted, no speaker-group enables
//   customizing_levels    every profile's levels, distances and balanced curves calculated,
//                         nothing accepted
//   customizing_targets   the levels accepted, the customisation not
//   any other stage       the customisations accepted, not calculated
// Without it (the default) every profile reaches done.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_tables.h"
#include "device/target_profile.h"
#include "file_management/file.h"
#include "logging/local_logger.h"
#include "support/fakes/fake_measurement_context.h"
#include "support/rooms/pipeline_room.h"

namespace qor::test {

struct wizard_choices {
    std::function<void(speaker_profile const*, levels_t&)> levels;
    std::function<void(speaker_profile const*, customization_info&)> targets;
    std::optional<file_progress> stop_at;
};

file calculated_document(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger,
                         target_profile const& model, std::unique_ptr<measurement_context> context,
                         const calculations::measurements_table& curves,
                         const calculations::profile_values& delays = {}, const wizard_choices& choices = {});

file calculated_document(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger,
                         target_profile const& model, std::unique_ptr<measurement_context> context,
                         const std::vector<placed_speaker>& layout, const wizard_choices& choices = {});

// ---- the room stand-in family ----------------------------------------------------------------

inline constexpr const char* room_family_model = "ROOM-STAND-IN-1";

inline const std::vector<freq_t> room_speaker_crossovers{40, 60, 80, 100, 120, 150, 200};
inline const std::vector<freq_t> room_sloped_crossovers{30, 40, 50, 60, 80, 100};
inline const std::vector<freq_t> room_subwoofer_crossovers{60, 80, 100, 120};

// Every profile of `plan_profiles` measures every speaker at `positions` positions, in that order.
// Setting `biquads` (the filters per speaker; negative: the model's count) makes the optimiser's
// work, and a test, shorter.
class planned_context : public fake_measurement_context {
public:
    std::vector<speaker_profile const*> plan_profiles;
    // As the receivers: only the Fronts are a reference group (saved with the document when set).
    bool only_fronts_are_reference = false;

    bool is_front_combination(speaker_profile const* profile, speaker_combination const* group) const override {
        return only_fronts_are_reference ? group == basic_speaker_combination::fronts()
                                         : fake_measurement_context::is_front_combination(profile, group);
    }

    std::unique_ptr<measurement_context> clone() const override { return std::make_unique<planned_context>(*this); }
    std::vector<measurement_info> get_measurement_plan() const override;
    bool equals(measurement_context const& other) const override;
};

// Puts the program's device families and the room stand-in into the registry of all models.
void install_room_family();
// The stand-in's model (registered or not) and its capabilities: four profiles, the 7.1 groups,
// three device rates, measured delays, both distance units.
target_profile const& room_model();

// The stand-in's family under another model name, its capabilities changed by `adjust`, for a
// document that needs what the stand-in lacks. Made once per name (a later `adjust` is not
// applied) and kept until the process ends; not installed: see install_test_family.
target_profile const& room_variant_model(std::string const& model_name,
                                         std::function<void(target_capabilities&)> const& adjust);

// The stand-in's context for the speakers of `layout`, planned for `profiles` at `positions`.
std::unique_ptr<planned_context> room_context(const std::vector<placed_speaker>& layout, std::size_t positions,
                                              std::vector<speaker_profile const*> profiles = {
                                                  &basic_speaker_profile::profile1});

// calculated_document() over room_model() and room_context(layout, positions, profiles) with
// `biquads` filters per speaker.
file calculated_room_document(worker_threadpool& pool, qor::mini_pals::logging::LocalLogger const& logger,
                              const std::vector<placed_speaker>& layout, std::size_t positions,
                              std::vector<speaker_profile const*> profiles = {&basic_speaker_profile::profile1},
                              std::int32_t biquads = -1, const wizard_choices& choices = {});

}  // namespace qor::test
