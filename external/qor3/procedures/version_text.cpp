#include "procedures/qor_lib.h"

// The build passes the text; a build outside the repository gets the bare version.
#ifndef QOR_VER_NAME
#define QOR_VER_NAME "3-0-0-unknown"
#endif

namespace qor {

const char* const ver_name_str = QOR_VER_NAME;

}  // namespace qor
