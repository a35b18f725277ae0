/*
 * Calculates the same device plan twice in the virtual room, so that the effect of one raised
 * speaker level can be compared. planned_layout turns the plan into placed speakers, road
 * calculates a document from them, and hand_set_roads feeds the first run's targets into the
 * second, which fixes the order of the two runs.
 */
#include "support/profiles/hand_set_road.h"

#include <algorithm>

#include "logging/local_logger.h"
#include "support/profiles/calculated_document.h"

namespace qor::test {

namespace {

qor::mini_pals::logging::LocalLogger HAND_SET_ROAD("HAND_SET_ROAD");

file road(target_profile const& model, measurement_context const& context, wizard_choices const& choices) {
    worker_threadpool pool{4};
    return calculated_document(pool, HAND_SET_ROAD, model, context.clone(), planned_layout(context), choices);
}

}  // namespace

std::vector<placed_speaker> planned_layout(measurement_context const& context) {
    const auto rooms = layout_5_1();
    auto room_of = [&rooms](speaker const* s) {
        for (auto const& placed : rooms) {
            if (placed.spkr == s) return placed.room;
        }
        // Takes the first speaker of the same kind, so several speakers that the layout lacks can
        // share one room.
        for (auto const& placed : rooms) {
            if (placed.spkr->isSub() == s->isSub()) return placed.room;
        }
        return rooms.front().room;
    };
    std::vector<placed_speaker> layout;
    for (auto const& step : context.get_measurement_plan()) {
        // A speaker that the plan names in several steps is placed once, in order of first
        // appearance.
        const bool known = std::any_of(layout.begin(), layout.end(),
                                       [&](auto const& placed) { return placed.spkr == step.speaker; });
        if (!known) layout.push_back({step.speaker, room_of(step.speaker), 0.0});
    }
    return layout;
}

std::pair<file, file> hand_set_roads(target_profile const& model, measurement_context const& context,
                                     speaker const* raised, double db) {
    file plain = road(model, context, {});
    const auto kept = plain.target_customizations_map;
    wizard_choices choices;
    choices.levels = [raised, db](speaker_profile const*, levels_t& lv) {
        // The raise adds to the offset already there: -2.0 with a db of 1.0 becomes -1.0. A
        // profile without the speaker stays as it is.
        if (auto it = lv.speaker_level.find(raised); it != lv.speaker_level.end()) it->second.db_offset += db;
    };
    choices.targets = [kept](speaker_profile const* p, customization_info& c) {
        if (auto it = kept.find(p); it != kept.end()) c = it->second;
    };
    file louder = road(model, context, choices);
    return {std::move(plain), std::move(louder)};
}

}  // namespace qor::test
