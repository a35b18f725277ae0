#pragma once
// The core library's entry object.

#include <string>

namespace qor {

class qor_lib {
public:
    // Once per process: sets logging up in the application-data folder and keeps it until exit.
    static void logging_early_initialize(std::string directory);
};

}  // namespace qor
