#pragma once
// Where the fits of one fan-out meet. A task whose own fit is done, while no fit waits for a
// worker, would leave its core idle until the last fit ends; instead it joins the team of a fit
// still running, the one with the most work per thread, and serves its passes until that fit
// ends, then the next, until none is left. The fits' results do not depend on who helps them.

#include <cstddef>
#include <mutex>
#include <vector>

namespace qor {

namespace optimizer_detail {
class fit_team;
}

class fit_hall {
public:
    // fits: how many fits the fan-out starts.
    explicit fit_hall(std::size_t fits) : waiting_(fits) {}
    fit_hall(const fit_hall&) = delete;
    fit_hall& operator=(const fit_hall&) = delete;

    // A task has begun its fit: one fewer waits for a worker.
    void fit_started();
    // A fit's team takes guests from the hall while it is in it; cost weighs its work (sections
    // times points). leave() returns once the team is out of the hall; the fit then closes its
    // team to send its guests away.
    void enter(optimizer_detail::fit_team* team, std::size_t cost);
    void leave(optimizer_detail::fit_team* team);
    // Serves running fits as a guest while no fit waits for a worker, until no fit in the hall
    // has room for one more thread.
    void help();

private:
    struct running {
        optimizer_detail::fit_team* team;
        std::size_t cost;
    };
    std::mutex mutex_;
    std::size_t waiting_;
    std::vector<running> running_;
};

}  // namespace qor
