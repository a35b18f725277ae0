#pragma once
// The common base of the device families' measurement contexts, with the customisation rows that
// several families offer in the same form. The rows write straight into the context's fields, so
// the context must outlive them and stay in place.

#include <memory>

#include "calc/measurement_context.h"
#include "foundation/speaker_model.h"
#include "foundation/type_erased_binding.h"

namespace qor::measurement_context_customization {

class basic_measurement_context : public measurement_context {
public:
    // A selector labelled "Number of positions" offering 5 to 10; a count outside that shows no
    // selection until one is chosen.
    static std::unique_ptr<basic_ranged_type_erased_binding<unsigned long>> bind_number_of_positions(
        unsigned long* positions, bool enabled);

    // A switch labelled with the group's name.
    static std::unique_ptr<basic_bool_type_erased_binding> bind_combination_enable(bool* enable,
                                                                                 speaker_combination const& group,
                                                                                 bool enabled);
};

}  // namespace qor::measurement_context_customization
