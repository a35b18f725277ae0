#pragma once
// The core library hands the program's device families to the model registry once per process,
// the first time it is initialised, and that drops the test families installed before it. Having
// it initialised once first keeps the room stand-in (the fixture document's model), installed
// after it for the test that calls this, known to every back-end the test makes.

#include "procedures/qor_lib.h"
#include "support/fakes/test_dispatcher.h"
#include "support/profiles/calculated_document.h"

namespace qor::test {

inline void install_room_family_for_back_ends() {
    static const bool initialised = [] {
        test_dispatcher dispatcher;
        auto lib = qor_lib::initialize(AppType::all_models, &dispatcher, "", "");
        return true;
    }();
    static_cast<void>(initialised);
    install_room_family();
}

}  // namespace qor::test
