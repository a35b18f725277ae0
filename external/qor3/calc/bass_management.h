#pragma once
// Per speaker, the measured curve as the device's bass management presents it and the target
// curve the equaliser should reach.

#include "calc/calc_tables.h"
#include "calc/calculator_base.h"
#include "calc/customization_info.h"
#include "calc/levels.h"
#include "calc/speaker_target_level.h"

namespace qor::calculations {

using profile_customizations = dictionary<speaker_profile const*, customization_info>;

// The fan-outs shared by both steps: one task per speaker, each building the speaker's full
// customisation and calling Step's one-curve form; per profile one task that blocks its worker
// while its speaker tasks run.
template <class Step>
class per_speaker_curves : public calculator_base {
public:
    using calculator_base::calculator_base;

    speaker_curves operator()(const speaker_curves& curves, const customization_info& customization, const levels_t& lv,
                              speaker_profile const*) {
        return chain_on_each<one_speaker, CCurve>(curves, customization, lv);
    }

    profile_curves operator()(const profile_curves& curves, const profile_customizations& customizations,
                              const dictionary<speaker_profile const*, levels_t>& lv) {
        return chain_on_each_with<speaker_curves>(
            curves, [this, &customizations, &lv](worker_threadpool_waiter<speaker_curves>& results,
                                                 speaker_profile const* profile, const speaker_curves& table) {
                const customization_info& c = customizations.at(profile);
                const levels_t& l = lv.at(profile);
                this->template chain_on<Step>(results, table, c, l, static_cast<speaker_profile const*>(profile));
            });
    }

private:
    struct one_speaker : calculator_base {
        using calculator_base::calculator_base;
        CCurve operator()(const CCurve& curve, const customization_info& customization, const levels_t& lv,
                          speaker const* spkr) {
            Step step(args());
            speaker_combination const* group = spkr->combination();
            // The speaker's own aim: its target follows a level the user set by hand.
            const reference_level_t level = speaker_target_level(capabilities, lv, spkr);
            if (spkr->isSub()) {
                const full_subwoofer_customization_info info{
                    customization.room_curve, customization.subwoofer_combination_infos.at(group), group};
                return step(curve, level, info);
            }
            const full_speaker_customization_info info{customization.room_curve,
                                                       customization.speaker_combination_infos.at(group), group};
            return step(curve, level, info);
        }
    };
};

class make_bass_managed : public per_speaker_curves<make_bass_managed> {
public:
    using per_speaker_curves::per_speaker_curves;
    using per_speaker_curves::operator();

    CCurve operator()(const CCurve& curve, const reference_level_t& level, const full_speaker_customization_info& info) const;
    // Raised by the room gain; the level is not used.
    CCurve operator()(const CCurve& curve, const reference_level_t& level,
                      const full_subwoofer_customization_info& info) const;
};

class make_targets : public per_speaker_curves<make_targets> {
public:
    using per_speaker_curves::per_speaker_curves;
    using per_speaker_curves::operator();

    // Named after the group: "<group> Target".
    CCurve operator()(const CCurve& curve, const reference_level_t& level, const full_speaker_customization_info& info) const;
    CCurve operator()(const CCurve& curve, const reference_level_t& level,
                      const full_subwoofer_customization_info& info) const;
};

}  // namespace qor::calculations
