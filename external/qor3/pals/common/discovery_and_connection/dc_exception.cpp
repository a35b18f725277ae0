/*
 * Turns an errno value into a dc_exception, copying strerror's text at once because a later call
 * may overwrite its buffer.
 */
#include "pals/common/discovery_and_connection/dc_exception.h"

#include <cstring>

namespace qor::mini_pals::discovery_and_connection {

dc_exception errno_exception(int error_number, const char* name) {
    return dc_exception(std::strerror(error_number), name);
}

}  // namespace qor::mini_pals::discovery_and_connection
