#pragma once
// Fits a user's profile name into the few characters a device stores.

#include <cstddef>
#include <string>

namespace qor {

// A name longer than n characters loses every blank and is then cut to n characters when still
// longer; after that, leading and trailing blanks are removed. A name of at most n characters
// only loses its leading and trailing blanks. "Profile 1" with n = 8 becomes "Profile1".
// Blanks are space characters; characters are bytes.
std::string filter_profile_name(std::string name, std::size_t n);

}  // namespace qor
