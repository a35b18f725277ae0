#include "calc/fit_sharing.h"

#include <algorithm>

namespace qor::calculations {

namespace {
// A team smaller than this costs a fit more in hand-overs than its share of the work saves.
constexpr std::size_t MIN_HELPERS_PER_FIT = 1;
// More threads on one fit than this gain too little: the fit's serial steps set its pace.
constexpr std::size_t MAX_HELPERS_PER_FIT = 5;
// With fewer CPUs than this a helper only takes turns with the fit it helps, or with the
// interface and the audio threads.
constexpr unsigned MIN_CPUS_TO_SHARE = 3;
}  // namespace

std::size_t helpers_per_fit(std::size_t fits, std::size_t pool_workers, unsigned cpus) {
    if (cpus < MIN_CPUS_TO_SHARE) return 0;
    const std::size_t cores = std::min<std::size_t>(cpus, pool_workers);
    if (fits == 0 || fits >= cores) return 0;
    const std::size_t helpers = std::min(MAX_HELPERS_PER_FIT, (cores - fits) / fits);
    return helpers < MIN_HELPERS_PER_FIT ? 0 : helpers;
}

}  // namespace qor::calculations
