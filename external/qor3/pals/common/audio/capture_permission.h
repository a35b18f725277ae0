#pragma once
// Whether the user lets the program capture audio. The answer to a request may arrive on any
// thread.

#include <future>
#include <memory>

namespace qor::mini_pals::acap {

enum class capture_authorization { not_determined, restricted, denied, authorized };

class capture_permission {
public:
    virtual ~capture_permission() = default;
    virtual capture_authorization status() = 0;
    // Asks the user; only meaningful while the status is not determined.
    virtual std::future<bool> request() = 0;

    // The platform's own permission service.
    static std::shared_ptr<capture_permission> make_system();
};

}  // namespace qor::mini_pals::acap
