/*
 * Supplies the fallback answers for device families that do not override them: each group counts
 * as front, distances are metric, no real speaker serves as the distance norm, and named speakers
 * map to places in the room drawing. The answers are fixed and use neither the profile nor any
 * state of the context.
 */
#include "calc/measurement_context.h"

#include <utility>

namespace qor {

bool measurement_context::is_front_combination(speaker_profile const*, speaker_combination const*) const {
    return true;
}

distance_units measurement_context::get_distance_units() const { return distance_units::Metric; }

measurement_context::distance_norm measurement_context::get_distance_norm(speaker_profile const*) const {
    // normalize_delays looks this speaker up among the delays, so a family whose delays go through
    // it has to name a speaker that has one.
    return {speaker::none(), distance_units::Metric, 0.0};
}

Speaker_ID measurement_context::speaker_id(speaker const* spkr, speaker_profile const*) const {
    using s = basic_speaker;
    // Built once, on the first call. Several speakers may share a place: the single subwoofer,
    // subwoofer1 and the left subwoofer all land on SUBWOOFER_LEFT. A family that needs them apart
    // must override this method.
    static const std::pair<speaker const*, Speaker_ID> places[] = {
        {s::left(), Speaker_ID::FRONT_LEFT},
        {s::right(), Speaker_ID::FRONT_RIGHT},
        {s::left_speaker(), Speaker_ID::FRONT_LEFT},
        {s::right_speaker(), Speaker_ID::FRONT_RIGHT},
        {s::channel_1_speaker(), Speaker_ID::FRONT_LEFT},
        {s::channel_2_speaker(), Speaker_ID::FRONT_RIGHT},
        {s::left_wide(), Speaker_ID::FRONT_WIDE_LEFT},
        {s::right_wide(), Speaker_ID::FRONT_WIDE_RIGHT},
        {s::center(), Speaker_ID::CENTER},
        {s::surround_left(), Speaker_ID::SURROUND_LEFT},
        {s::surround_right(), Speaker_ID::SURROUND_RIGHT},
        {s::back_left(), Speaker_ID::BACK_LEFT},
        {s::back_right(), Speaker_ID::BACK_RIGHT},
        {s::height_1_left(), Speaker_ID::HEIGHT_FRONT_LEFT},
        {s::height_1_right(), Speaker_ID::HEIGHT_FRONT_RIGHT},
        {s::height_2_left(), Speaker_ID::HEIGHT_SURROUND_LEFT},
        {s::height_2_right(), Speaker_ID::HEIGHT_SURROUND_RIGHT},
        {s::height_3_left(), Speaker_ID::HEIGHT_BACK_LEFT},
        {s::height_3_right(), Speaker_ID::HEIGHT_BACK_RIGHT},
        {s::subwoofer(), Speaker_ID::SUBWOOFER_LEFT},
        {s::subwoofer1(), Speaker_ID::SUBWOOFER_LEFT},
        {s::subwoofer2(), Speaker_ID::SUBWOOFER_RIGHT},
        {s::subwoofer3(), Speaker_ID::SUBWOOFER_BACK_LEFT},
        {s::subwoofer4(), Speaker_ID::SUBWOOFER_BACK_RIGHT},
        {s::subwoofer_left(), Speaker_ID::SUBWOOFER_LEFT},
        {s::subwoofer_right(), Speaker_ID::SUBWOOFER_RIGHT},
        {s::channel_1_subwoofer(), Speaker_ID::SUBWOOFER_LEFT},
        {s::channel_2_subwoofer(), Speaker_ID::SUBWOOFER_RIGHT},
        {s::left_woofer(), Speaker_ID::SUBWOOFER_LEFT},
        {s::right_woofer(), Speaker_ID::SUBWOOFER_RIGHT},
        {s::zuv_model_speaker(), Speaker_ID::SUBWOOFER_LEFT},
        {s::t55k(), Speaker_ID::SUBWOOFER_LEFT},
        {s::t55k_left(), Speaker_ID::SUBWOOFER_LEFT},
        {s::t55k_right(), Speaker_ID::SUBWOOFER_RIGHT},
    };
    // Speakers are matched by address, not by name, so only the shared instances returned by
    // basic_speaker are found. The first match wins, which makes the row order matter if an
    // instance is ever listed twice.
    for (const auto& [named, place] : places) {
        if (named == spkr) return place;
    }
    return Speaker_ID::NONE;
}

}  // namespace qor
