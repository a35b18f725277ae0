#pragma once
// A current-family context as the set-up queries fill it from a scripted device, for the tests
// of what is built over such a context (its editing rows, the configuration cards).

#include <memory>

#include "support/profiles/gn4_test_support.h"
#include "profiles/current_receivers/vhk_gn4_contexts.h"

namespace qor::test {

// Runs the model type's pre-measurement commands against the device; null when they fail.
inline std::unique_ptr<gn4_priv::vhk_gn4_measurement_context> read_context(std::shared_ptr<scripted_receiver> device,
                                                                           gn4_model_type type) {
    engine_over_device engine(std::move(device));
    auto [generator, context] = gn4_model(type).pre_measurement_commands();
    bool ok = false;
    engine.run(*generator, &ok);
    if (!ok) {
        return nullptr;
    }
    return std::unique_ptr<gn4_priv::vhk_gn4_measurement_context>(
        dynamic_cast<gn4_priv::vhk_gn4_measurement_context*>(context.release()));
}

}  // namespace qor::test
