/*
 * Gathers the profile's speakers from the plan, then sorts them by the context's list. A plan of
 * C, L, C, X with a context listing L, C gives L, C, X.
 */
#include "ui/bindings/profile_speakers.h"

#include <algorithm>

namespace qor3_qml_cpp {

std::vector<qor::speaker const*> profile_speakers(qor::measurement_context const& context,
                                                  qor::speaker_profile const* profile) {
    std::vector<qor::speaker const*> planned;
    for (const auto& step : context.get_measurement_plan()) {
        // Several steps may name the same speaker; just the first is kept.
        if (step.profile == profile && std::find(planned.begin(), planned.end(), step.speaker) == planned.end()) {
            planned.push_back(step.speaker);
        }
    }
    std::vector<qor::speaker const*> ordered;
    for (auto const* s : context.get_speakers()) {
        if (std::find(planned.begin(), planned.end(), s) != planned.end()) {
            ordered.push_back(s);
        }
    }
    // Without this pass, a planned speaker that the context does not list would be lost.
    for (auto const* s : planned) {
        if (std::find(ordered.begin(), ordered.end(), s) == ordered.end()) {
            ordered.push_back(s);
        }
    }
    return ordered;
}

}  // namespace qor3_qml_cpp
