#pragma once
// The comparator of the program-region finishing command: the receiver answers with the
// command's own prefix and a final "1" once it has checked the region. Kept apart so the other
// receiver families' uploads can use the same rule.

#include <string_view>

namespace qor {

// True when reply is not empty, ends with '1' and begins with the first (at most) five
// characters of setter; an empty setter accepts any such reply.
bool prgf_reply_check(std::string_view reply, std::string_view setter);

}  // namespace qor
