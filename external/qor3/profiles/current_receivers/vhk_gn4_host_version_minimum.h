#pragma once
// The current receivers' host firmware check: the build number inside the "IDS" reply must
// reach a minimum. The validator of a value checker command over int.

#include <string_view>

#include "device/special_commands.h"

namespace qor {

// Reads the build number out of the host version `version` into `build` and judges it against
// `minimum`. Too short a version is rejected silently, one whose build cannot be read is
// rejected with a log line, a build below the minimum is stored but does not pass.
value_check check_gn4_host_build(std::string_view version, int minimum, int& build);

template <int N>
struct gn4_host_version_minimum {
    value_check operator()(std::string_view version, int& build) const {
        return check_gn4_host_build(version, N, build);
    }
};

}  // namespace qor
