#pragma once
// The document reader leaves the profile of the document it read current (user_context), for
// the name readers that follow. A test that reads documents holds one of these, as a fixture's
// member or a local made first, which puts back the profile the test found when it goes.

#include <mutex>

#include "file_management/user_context.h"

namespace qor::test {

class user_context_kept {
public:
    user_context_kept() {
        std::lock_guard<std::recursive_mutex> lock(user_context::mutex);
        found_ = user_context::profile;
    }
    ~user_context_kept() {
        std::lock_guard<std::recursive_mutex> lock(user_context::mutex);
        user_context::profile = found_;
    }
    user_context_kept(const user_context_kept&) = delete;
    user_context_kept& operator=(const user_context_kept&) = delete;

private:
    target_profile const* found_ = nullptr;
};

}  // namespace qor::test
