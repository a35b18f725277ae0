#pragma once
// One speaker's equaliser fit, run as one task of the optimisation fan-out: builds the target,
// the bass-managed measurement and the band, and runs the optimiser.

#include <cstddef>
#include <cstdint>

#include "calc/calculator_base.h"
#include "calc/channel_equalization.h"
#include "dsp/curve.h"
#include "dsp/sweep_settings.h"
#include "dsp/target_settings.h"
#include "foundation/frequency.h"

namespace qor {
class fit_hall;
}

namespace qor::calculations {

class optimize_speaker : public calculator_base {
public:
    using calculator_base::calculator_base;

    // Filled by the optimisation step; the pointed-to data stays unchanged until every task of
    // the step has finished.
    template <class T>
    struct optimization_payload {
        T const* info = nullptr;
        CCurve const* measured = nullptr;
        std::int32_t configuration = 1;
        std::uint32_t num_biquads = 0;
        speaker const* spkr = nullptr;
        double db_spl = 0.0;
        double db_offset = 0.0;
        advanced_room_curve_t room_curve;
        frequency_range_t eq_range;
        double fs = static_cast<double>(CHIRP_SAMPLE_RATE);
        // Threads besides the task's own that share the fit (the fan-out gives them where the
        // fits alone would leave cores idle); the result is the same with any number.
        std::size_t helpers = 0;
        // The fan-out's hall (nullptr: none): the task's fit may be joined there by tasks whose
        // own fits are done, and once its own is done the task joins fits still running.
        fit_hall* hall = nullptr;
        std::size_t cost = 0;  // sections times points
    };

    struct result {
        channel_equalization_t equalization;
        // The optimiser's working curve (the needed correction after fades and limits), dB-polar.
        CCurve final_target;
        speaker const* spkr = nullptr;
        double error_initial = 0.0;
        double error_final = 0.0;
    };

    result operator()(const optimization_payload<subwoofer_info_t>& payload) const;
    result operator()(const optimization_payload<speaker_info_t>& payload) const;
};

}  // namespace qor::calculations
