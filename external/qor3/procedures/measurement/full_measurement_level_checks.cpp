// The level checks that open a full measurement: every speaker of the plan is recorded once at
// the plan's first position; the first sets the sweep level, later subwoofers are compared with
// the main speakers, and the plan's sweep level is set at the end.

#include <algorithm>

#include "measurement/level_checks.h"
#include "procedures/measurement/full_measurement_log.h"
#include "procedures/measurement/full_measurement_proc_impl.h"

namespace qor {

// Needs a non-empty plan, which measuring_task ensures by checking speakers. Recordings go through
// capture_measurement, so their results reach the screen and count as delivered steps of the plan.
void full_measurement_proc_impl::do_level_checks() {
    auto recorder = start_recorder();
    const double target = capabilities->chirp.target_level - level_checks::target_below_reference_db;
    measurement_position const* position = plan.front().position;
    // Starts no louder than the first sweep level: if that were -20, an offset of -10 would drop
    // to -20 while -30 would stay.
    change_chirp_level(std::min(chirp_level_offset, level_checks::first_sweep_level_db));

    const auto subwoofers = static_cast<std::size_t>(
        std::count_if(speakers.begin(), speakers.end(), [](speaker const* s) { return s->isSub(); }));
    bool first = true;
    bool only_subwoofers_so_far = true;
    for (speaker const* spkr : speakers) {
        const region_of_room region = context->region_of(profile, spkr);
        const measurement_info step{profile, spkr, position};
        const bool sub = spkr->isSub();
        const bool adjusting = first;
        // A subwoofer needs a main speaker recorded before it. In the order sub 1, left, sub 2,
        // the first adjusts the level, left is only recorded and sub 2 is compared.
        const bool compared = sub && !first && !only_subwoofers_so_far;
        double heard = 0.0;
        bool done = false;
        do {
            try {
                token.check_point();
                prompt_position(step, region);
                heard = capture_measurement(*recorder, step, chirp_level_offset);
                // Adds the offset back to get the level at the current sweep setting: heard 80
                // with an offset of -20 gives 60.
                const double measured = heard + chirp_level_offset;
                QOR_LOG_INFO(measurement_log(), "measured level at {:.1f}", measured);
                if (adjusting && level_manager) {
                    const auto next = level_checks::adjusted_sweep_level(chirp_level_offset, measured, target);
                    if (next && *next != chirp_level_offset) {
                        const double before = chirp_level_offset;
                        change_chirp_level(*next);
                        // A device that keeps the old level would otherwise be asked forever.
                        done = chirp_level_offset == before;
                    } else {
                        done = true;
                    }
                } else if (compared) {
                    std::vector<double> mains;
                    for (const auto& entry : main_levels) mains.push_back(entry.second);
                    const auto verdict = level_checks::compare_subwoofer(heard, mains, subwoofers);
                    if (verdict.verdict == level_checks::subwoofer_verdict::too_quiet) {
                        // The screen writes its answer into done, so a refusal leaves it false and
                        // the speaker is recorded again.
                        report(subwoofer_too_quiet, err_level_argument{verdict.difference_db, &done});
                    } else if (verdict.verdict == level_checks::subwoofer_verdict::too_loud) {
                        report(subwoofer_too_loud, err_level_argument{verdict.difference_db, &done});
                    } else {
                        done = true;
                    }
                } else {
                    done = true;
                }
                // A pause taken here leaves done as it is, so an accepted recording is not
                // repeated after the resume.
                token.check_point();
            } catch (const progress_token::paused&) {
                pause_as_error();
            }
        } while (!done);
        // Stored only once the loop is done, so repeated recordings leave just the last level.
        levels.insert_or_assign(spkr, heard);
        if (!sub) {
            main_levels.insert_or_assign(spkr, heard);
        }
        first = false;
        only_subwoofers_so_far = only_subwoofers_so_far && sub;
    }
    const bool all_subwoofers = subwoofers == speakers.size();
    // Uses the levels of all speakers, so it must follow the loop; it replaces the level that was
    // set from the first speaker alone.
    change_chirp_level(level_checks::plan_sweep_level(chirp_level_offset, levels, all_subwoofers, target));
}

}  // namespace qor
