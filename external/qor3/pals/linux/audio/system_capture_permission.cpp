// Linux has no per-application capture permission: access is the sound devices' file
// permissions, met when a device is opened.

#include "pals/common/audio/capture_permission.h"

namespace qor::mini_pals::acap {

namespace {

class system_capture_permission : public capture_permission {
public:
    capture_authorization status() override { return capture_authorization::authorized; }
    std::future<bool> request() override {
        std::promise<bool> answer;
        answer.set_value(true);
        return answer.get_future();
    }
};

}  // namespace

std::shared_ptr<capture_permission> capture_permission::make_system() {
    return std::make_shared<system_capture_permission>();
}

}  // namespace qor::mini_pals::acap
