#pragma once
// Proposes a profile's target settings from its level-matched curves: every group's crossover,
// slope, Q and equalisation limits and the room curve; and completes an earlier customisation
// with what is new, keeping the user's choices that still fit.

#include <vector>

#include "calc/calc_tables.h"
#include "calc/calculator_base.h"
#include "calc/customization_info.h"
#include "calc/levels.h"

namespace qor::calculations {

class auto_detect : public calculator_base {
public:
    using calculator_base::calculator_base;

    // The curves are converted to dB-polar form in place.
    customization_info operator()(speaker_curves& curves, const levels_t& lv, speaker_profile const* profile) const;
    advanced_room_curve_t room_curve(speaker_curves& curves, const levels_t& lv,
                                     const dictionary<speaker_combination const*, speaker_info_t>& infos) const;
    speaker_info_t speaker_info(speaker_curves& curves,
                                const dictionary<speaker_combination const*, subwoofer_info_t>& subwoofer_infos,
                                const levels_t& lv, const advanced_room_curve_t& room, speaker_profile const* profile,
                                speaker_combination const* group) const;
    subwoofer_info_t subwoofer_info(speaker_curves& curves, const levels_t& lv, const advanced_room_curve_t& room,
                                    speaker_profile const* profile, speaker_combination const* group) const;

    // The equaliser's ceiling for the detector: the device's, at most 5 kHz, in whole Hz.
    freq_t eq_ceiling() const;
    void log_cust_info(speaker_profile const* profile, speaker_combination const* group,
                       const speaker_info_t& info) const;
    void log_cust_info(speaker_profile const* profile, speaker_combination const* group,
                       const subwoofer_info_t& info) const;
    void log_room_curve(speaker_profile const* profile, const advanced_room_curve_t& room) const;
};

class fill_missing_customizations : public calculator_base {
public:
    using calculator_base::calculator_base;

    // old may be null.
    customization_info operator()(const customization_info* old, speaker_curves& curves, const levels_t& lv,
                                  speaker_profile const* profile) const;
    dictionary<speaker_profile const*, customization_info> operator()(
        const dictionary<speaker_profile const*, customization_info>& old, profile_curves& curves,
        const dictionary<speaker_profile const*, levels_t>& lv) const;
};

}  // namespace qor::calculations
