/*
 * Defines the lock and profile shared process-wide.
 */
#include "file_management/user_context.h"

namespace qor {

std::recursive_mutex user_context::mutex;
// Already null before any dynamic initializer runs.
constinit target_profile const* user_context::profile = nullptr;

}  // namespace qor
