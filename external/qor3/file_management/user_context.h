#pragma once
// The process-wide context of the names read from JSON: model-object names in a document belong
// to the device model of that document, so their readers resolve them through the target profile
// of the document being (or last) read. The document reader holds the mutex for its whole read
// and sets the profile; the name readers take the same (recursive) mutex for each lookup.
//
// Lock order: this mutex is taken before the device registry's lock.

#include <mutex>

#include "device/target_profile.h"

namespace qor {

struct user_context {
    static std::recursive_mutex mutex;
    // Null until a document names its model; read and set only with `mutex` held.
    static target_profile const* profile;
};

}  // namespace qor
