#pragma once
// The wizard's road over the virtual room for a device's own measurement plan, taken twice to
// see what a level set by hand does: once plain, once with one speaker raised at the levels step
// and the plain road's target settings kept, so that the two corrections differ by the hand-set
// level alone.
//
//     auto [plain, louder] = qor::test::hand_set_roads(model, context, qor::basic_speaker::left(), 1.0);

#include <utility>
#include <vector>

#include "calc/measurement_context.h"
#include "device/target_profile.h"
#include "file_management/file.h"
#include "support/rooms/pipeline_room.h"

namespace qor::test {

// Every speaker the context plans, in the 5.1 layout's room of that speaker, or of one of the
// same kind (subwoofer or not) when the layout lacks it.
std::vector<placed_speaker> planned_layout(measurement_context const& context);

// {plain, raised}: both documents calculated to "done"; in the second `speaker`'s offset is
// `db` higher in every profile that has it.
std::pair<file, file> hand_set_roads(target_profile const& model, measurement_context const& context,
                                     speaker const* raised, double db);

}  // namespace qor::test
