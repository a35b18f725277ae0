/*
 * Maps speakers to places in the room drawing and works out which speakers a profile measures. The
 * lookup goes through one fixed table by pointer identity, and the list version applies it speaker
 * by speaker. The profile query does not use the table: it gathers speakers from the measurement
 * plan, then arranges them by the configuration's own order. Its result has the form the list
 * lookup takes, so the two can be chained.
 */
#include "ui/bindings/room_placements.h"

#include <algorithm>
#include <utility>

namespace qor3_qml_cpp {

namespace {

using qor::basic_speaker;
using qor::Speaker_ID;

// Built on first use: the speaker singletons are made lazily.
const std::vector<std::pair<qor::speaker const*, Speaker_ID>>& placements() {
    // Several speakers share a place, such as combined_speaker and center at CENTER, so an id
    // cannot be turned back into one speaker.
    static const std::vector<std::pair<qor::speaker const*, Speaker_ID>> table{
        {basic_speaker::left(), Speaker_ID::FRONT_LEFT},
        {basic_speaker::right(), Speaker_ID::FRONT_RIGHT},
        {basic_speaker::left_wide(), Speaker_ID::FRONT_WIDE_LEFT},
        {basic_speaker::right_wide(), Speaker_ID::FRONT_WIDE_RIGHT},
        {basic_speaker::combined_speaker(), Speaker_ID::CENTER},
        {basic_speaker::center(), Speaker_ID::CENTER},
        {basic_speaker::surround_left(), Speaker_ID::SURROUND_LEFT},
        {basic_speaker::surround_right(), Speaker_ID::SURROUND_RIGHT},
        {basic_speaker::back_left(), Speaker_ID::BACK_LEFT},
        {basic_speaker::back_right(), Speaker_ID::BACK_RIGHT},
        {basic_speaker::height_1_left(), Speaker_ID::HEIGHT_FRONT_LEFT},
        {basic_speaker::height_1_right(), Speaker_ID::HEIGHT_FRONT_RIGHT},
        {basic_speaker::height_2_left(), Speaker_ID::HEIGHT_SURROUND_LEFT},
        {basic_speaker::height_2_right(), Speaker_ID::HEIGHT_SURROUND_RIGHT},
        {basic_speaker::height_3_left(), Speaker_ID::HEIGHT_BACK_LEFT},
        {basic_speaker::height_3_right(), Speaker_ID::HEIGHT_BACK_RIGHT},
        {basic_speaker::subwoofer(), Speaker_ID::SUBWOOFER_LEFT},
        {basic_speaker::subwoofer1(), Speaker_ID::SUBWOOFER_LEFT},
        {basic_speaker::subwoofer2(), Speaker_ID::SUBWOOFER_RIGHT},
        {basic_speaker::subwoofer3(), Speaker_ID::SUBWOOFER_BACK_LEFT},
        {basic_speaker::subwoofer4(), Speaker_ID::SUBWOOFER_BACK_RIGHT},
        {basic_speaker::subwoofer_left(), Speaker_ID::SUBWOOFER_LEFT},
        {basic_speaker::subwoofer_right(), Speaker_ID::SUBWOOFER_RIGHT},
        {basic_speaker::left_speaker(), Speaker_ID::FRONT_LEFT},
        {basic_speaker::right_speaker(), Speaker_ID::FRONT_RIGHT},
        {basic_speaker::channel_1_speaker(), Speaker_ID::FRONT_LEFT},
        {basic_speaker::channel_2_speaker(), Speaker_ID::FRONT_RIGHT},
        {basic_speaker::channel_1_subwoofer(), Speaker_ID::SUBWOOFER_LEFT},
        {basic_speaker::channel_2_subwoofer(), Speaker_ID::SUBWOOFER_RIGHT},
        {basic_speaker::left_woofer(), Speaker_ID::SUBWOOFER_LEFT},
        {basic_speaker::right_woofer(), Speaker_ID::SUBWOOFER_RIGHT},
        {basic_speaker::zuv_model_speaker(), Speaker_ID::SUBWOOFER_LEFT},
    };
    return table;
}

}  // namespace

// Compares addresses, so a speaker object that is not in the table gives NONE even if it describes
// the same speaker.
Speaker_ID room_placement(qor::speaker const* speaker) {
    for (const auto& [known, id] : placements()) {
        if (known == speaker) {
            return id;
        }
    }
    return Speaker_ID::NONE;
}

// The result has one id per input, in the same order. Speakers without a place stay in as NONE and
// shared places repeat, so index i still belongs to speakers[i].
std::vector<Speaker_ID> room_placements(std::vector<qor::speaker const*> const& speakers) {
    std::vector<Speaker_ID> ids;
    ids.reserve(speakers.size());
    for (auto const* s : speakers) {
        ids.push_back(room_placement(s));
    }
    return ids;
}

// With plan steps A, B, A, X for the profile and a configuration listing B, C, A, planned becomes
// A, B, X and the result B, A, X: C is not measured and X is not listed.
std::vector<qor::speaker const*> profile_speakers(qor::measurement_context const& context,
                                                  qor::speaker_profile const* profile) {
    std::vector<qor::speaker const*> planned;
    for (const auto& step : context.get_measurement_plan()) {
        // A speaker named by more than one step of the plan is kept once, at its first step.
        if (step.profile == profile && std::find(planned.begin(), planned.end(), step.speaker) == planned.end()) {
            planned.push_back(step.speaker);
        }
    }
    std::vector<qor::speaker const*> ordered;
    for (auto const* s : context.get_speakers()) {
        if (std::find(planned.begin(), planned.end(), s) != planned.end()) {
            ordered.push_back(s);
        }
    }
    // Picks up the planned speakers the pass above did not meet, so none is dropped.
    for (auto const* s : planned) {
        if (std::find(ordered.begin(), ordered.end(), s) == ordered.end()) {
            ordered.push_back(s);
        }
    }
    return ordered;
}

}  // namespace qor3_qml_cpp
