#pragma once
// The core library hands the program's device families to the model registry once per process,
// the first time it is initialised, and that drops the test families installed before it. Having
// it initialised once first keeps the room stand-in (the fixture document's model) known to
// every back-end the process makes afterwards.

#include "procedures/qor_lib.h"
#include "support/fakes/test_dispatcher.h"
#include "support/profiles/calculated_document.h"

namespace qor::test {

inline void install_room_family_for_back_ends() {
    static const bool installed = [] {
        {
            test_dispatcher dispatcher;
            auto lib = qor_lib::initialize(AppType::all_models, &dispatcher, "", "");
        }
        install_room_family();
        return true;
    }();
    static_cast<void>(installed);
}

}  // namespace qor::test
