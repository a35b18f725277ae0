#pragma once
// An earlier-family context as the set-up queries fill it from the scripted earlier receiver,
// for the tests of what is built over such a context (its editing rows, the configuration cards).

#include <memory>

#include "support/profiles/gn2_models.h"
#include "support/profiles/gn4_test_support.h"
#include "profiles/earlier_receivers/vhk_gn2_contexts.h"
#include "support/devices/earlier_receivers.h"

namespace qor::test {

// Runs the model type's pre-measurement commands against the device; null when they fail.
inline std::unique_ptr<gn2_priv::vhk_measurement_context> read_gn2_context(std::shared_ptr<scripted_receiver> device,
                                                                           gn2_model_type type) {
    engine_over_device engine(std::move(device));
    auto [generator, context] = gn2_of_type(type).pre_measurement_commands();
    bool ok = false;
    engine.run(*generator, &ok);
    if (!ok) {
        return nullptr;
    }
    return std::unique_ptr<gn2_priv::vhk_measurement_context>(
        dynamic_cast<gn2_priv::vhk_measurement_context*>(context.release()));
}

}  // namespace qor::test
