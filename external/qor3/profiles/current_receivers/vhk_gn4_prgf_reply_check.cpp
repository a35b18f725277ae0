/*
 * Checks a reply's last character, then its opening: for setter "ABCDEFG", "ABCDE1" passes while
 * "ABCD1" and "ABCDE0" fail.
 */
#include "profiles/current_receivers/vhk_gn4_prgf_reply_check.h"

#include <algorithm>

namespace qor {

bool prgf_reply_check(std::string_view reply, std::string_view setter) {
    if (reply.empty() || reply.back() != '1') {
        return false;
    }
    std::string_view const prefix = setter.substr(0, std::min<std::size_t>(5, setter.size()));
    return reply.substr(0, prefix.size()) == prefix;
}

}  // namespace qor
