/*
 * Sends idle threads to running teams: under one mutex a helper chooses a team and takes a seat,
 * then serves with the mutex released and looks again.
 */
#include "calc/optimizer/fit_hall.h"

#include <algorithm>

#include "calc/optimizer/fit_team.h"

namespace qor {

void fit_hall::fit_started() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // At zero the count stays put, since an unsigned decrement would wrap and make help() return
    // at once.
    if (waiting_ > 0) --waiting_;
}

void fit_hall::enter(optimizer_detail::fit_team* team, std::size_t cost) {
    const std::lock_guard<std::mutex> lock(mutex_);
    running_.push_back({team, cost});
}

void fit_hall::leave(optimizer_detail::fit_team* team) {
    const std::lock_guard<std::mutex> lock(mutex_);
    running_.erase(std::remove_if(running_.begin(), running_.end(), [team](const running& r) { return r.team == team; }),
                   running_.end());
}

void fit_hall::help() {
    for (;;) {
        optimizer_detail::fit_team* team = nullptr;
        optimizer_detail::fit_team::seat seat;
        {
            // A team cannot leave the hall, nor so be closed, while its seat is asked for here.
            const std::lock_guard<std::mutex> lock(mutex_);
            if (waiting_ > 0) return;
            double most = 0.0;
            for (const running& r : running_) {
                if (!r.team->has_room()) continue;
                // The 1 is the fit's own thread: cost 6000 with two helpers gives 2000, and loses
                // to cost 2500 with none.
                const double per_thread =
                    static_cast<double>(r.cost) / static_cast<double>(1 + r.team->helpers() + r.team->guests());
                if (team == nullptr || per_thread > most) {
                    team = r.team;
                    most = per_thread;
                }
            }
            if (team == nullptr || !team->knock(seat)) return;
        }
        // Outside the lock, so that fits can enter and leave meanwhile.
        team->serve_as_guest(seat);
    }
}

}  // namespace qor
