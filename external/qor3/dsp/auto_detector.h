#pragma once
// The calculation toolbox that knows what a corrected speaker should sound like: the target curve
// of a speaker or subwoofer, the measured curve as the device's bass management presents it, and
// the band the optimiser may equalise. Holds only the calculation rate.

#include <string>
#include <vector>

#include "dsp/curve.h"
#include "dsp/target_settings.h"
#include "foundation/frequency.h"

namespace qor {

class AutoDetector {
public:
    explicit AutoDetector(double fs) : fs(fs) {}

    // The lines a search would have logged, kept instead so that a caller running several
    // searches at once can write each one's lines where one search after another would have.
    struct search_log {
        struct line {
            const char* file;
            int source_line;
            const char* function;
            std::string text;
        };
        std::vector<line> lines;

        // Logs the lines, in the order they were kept, as from where they were made.
        void write() const;
    };

    // The target at `level` dB at the top of the band: room curve shelves, tilt, crossover slope
    // and top roll-off, normalised at fs/2. Only the measured curve's points up to fs/2 are kept;
    // dB-polar.
    CCurve MakeTarget(const CCurve& measured, const speaker_info_t& info, double level,
                      const advanced_room_curve_t& room) const;
    // For a subwoofer the room gain is a flat level offset, not a shelf.
    CCurve MakeTarget(const CCurve& measured, const subwoofer_info_t& info, double level,
                      const advanced_room_curve_t& room) const;

    // The measured curve as the optimiser must see it; dB-polar.
    CCurve ApplyBassManagerToMeasured(const CCurve& measured, const speaker_info_t& info, double level,
                                      const advanced_room_curve_t& room) const;
    CCurve ApplyBassManagerToMeasured(const CCurve& measured, const subwoofer_info_t& info, double level,
                                      const advanced_room_curve_t& room) const;

    // The band to equalise, within both the given band and the limits.
    frequency_range_t optimal_eq_range(const speaker_info_t& info, frequency_range_t band,
                                       frequency_range_t limits) const;
    frequency_range_t optimal_eq_range(const subwoofer_info_t& info, frequency_range_t band,
                                       frequency_range_t limits) const;

    // --- automatic choice of the customisation, from measured, level-matched curves -----------
    // Each scores trial targets against the curves and keeps the best; all three convert the
    // given curves (the caller's working copies) to dB-polar form in place. `level` is the level
    // in dB the group is expected to play at.

    // A speaker group's crossover, roll-off order and top roll-off quality. `alternative`: the
    // profile has no subwoofer and the group may play full range (the candidates are then the
    // full-range list). `hint` (may be null): the group's crossover from an earlier pass. With
    // `log` the search's lines go there instead of to the log.
    // Shares nothing between threads (the section response cache is per thread) and writes only
    // the given curves, so searches on disjoint curves may run at once on one detector.
    speaker_info_t OptSpkr(const std::vector<freq_t>& candidates, std::vector<double> qualities,
                           const std::vector<CCurve*>& curves, double level, bool alternative,
                           advanced_room_curve_t room, freq_t max_eq, const freq_t* hint,
                           search_log* log = nullptr) const;
    // A subwoofer group's crossover, high-pass and lowest equalised frequency.
    subwoofer_info_t OptSub(const std::vector<freq_t>& candidates, const std::vector<CCurve*>& curves,
                            double level) const;
    // The room gain of the room curve; curves[i] belongs to infos[i].
    advanced_room_curve_t OptRoomCurve(const std::vector<CCurve*>& curves, std::vector<speaker_info_t> infos,
                                       double level) const;

    double fs;

private:
    // The measured axis up to fs/2, magnitude 1, phase 0.
    CCurve unit_axis(const CCurve& measured) const;
};

}  // namespace qor
