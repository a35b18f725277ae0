/*
 * Strips blanks from a profile name and cuts it to a byte limit.
 */
#include "foundation/filter_profile_name.h"

#include <algorithm>

namespace qor {

std::string filter_profile_name(std::string name, std::size_t n) {
    if (name.size() > n) {
        name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
        if (name.size() > n) {
            name.resize(n);
        }
    }
    const auto first = name.find_first_not_of(' ');
    // Empty or all blanks: substr at npos would throw std::out_of_range.
    if (first == std::string::npos) {
        return {};
    }
    const auto last = name.find_last_not_of(' ');
    return name.substr(first, last - first + 1);
}

}  // namespace qor
