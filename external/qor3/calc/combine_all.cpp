/*
 * Builds each speaker's average in two passes of pool tasks, with a wait between them because both
 * write the same result curves. The first pass copies and squares the curve of the first position;
 * the second adds the squares of the others, takes the mean and the root, then smooths and names
 * the curve. The overload for the whole table runs the single-profile one in a task per profile.
 */
#include "calc/combine_all.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace qor::calculations {

speaker_curves combine_all::operator()(const speaker_position_curves& curves, speaker_profile const*) {
    speaker_curves result;
    for (const auto& entry : curves) result.insert({entry.first, CCurve{}});

    // The result table is complete before any task runs; each task writes only its own curve.
    for (const auto& [spkr, positions] : curves) {
        if (positions.empty()) {
            // Tasks already posted write into the local result, so they must finish before the
            // exception destroys it.
            waiter.wait();
            throw std::out_of_range("container does not have an element with the specified key");
        }
        CCurve* out = &result.at(spkr);
        const CCurve* first = &positions.begin()->second;
        waiter.push_back(pool().emplace([out, first] {
            *out = *first;
            out->Square();
        }));
    }
    waiter.wait();

    for (const auto& [spkr, positions] : curves) {
        CCurve* out = &result.at(spkr);
        const position_curves* pos = &positions;
        speaker const* s = spkr;
        waiter.push_back(pool().emplace([out, pos, s] {
            std::size_t n = 0;
            for (const auto& entry : *pos) {
                if (n++ == 0) continue;
                out->AddSq(&entry.second);
            }
            // n includes the first position: magnitudes 1 and 3 give (1 + 9) / 2 = 5, hence about
            // 2.24. A single position needs no division.
            if (n >= 2) out->Mult(1.0 / static_cast<double>(n), 0.0);
            out->Sqrt();
            out->SmoothInPlace(6, 50, 5, 24000);
            out->SetText(std::string(s->name()));
        }));
    }
    waiter.wait();
    return result;
}

profile_curves combine_all::operator()(const measurements_table& measurements) {
    return chain_on_each<combine_all, speaker_curves>(measurements);
}

}  // namespace qor::calculations
