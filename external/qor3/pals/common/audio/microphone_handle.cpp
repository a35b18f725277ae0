/*
 * Returns a copy of the classification stored in a handle.
 */
#include "pals/common/audio/microphone_handle.h"

namespace qor {

qor::microphone_info microphone_info_from_handle(const microphone_handle& handle) {
    return handle.info;
}

}  // namespace qor
