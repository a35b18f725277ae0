#pragma once
// A simulated powered subwoofer: volume, power, low-pass and phase settings, the passcode lock,
// the factory reset, the tone sweep, and the coefficient upload commands, which it only stores.
// Everything else is plain key/value behaviour of device_shim.

#include <chrono>
#include <functional>
#include <istream>
#include <string>

#include <nlohmann/json.hpp>

#include "simulator/device_shim.h"

namespace qor::device_shim {

// Selects brand, model code and volume scale of the default state. Any other value behaves as 0.
enum OZB_TYPES : int {
    OZB_SELCOURT = 0,
    OZB_HOLMUND = 1,
    OZB_HOLMUND_SECOND = 2,
    OZB_SELCOURT_SECOND = 3,
    OZB_HOLMUND_THIRD = 4,
};

// The default state of a simulated subwoofer of that kind: every value a string.
nlohmann::json make_ozb_default_state(OZB_TYPES kind);

class device_shim_ozb : public device_shim {
public:
    using clock_type = std::chrono::steady_clock;
    // The tone sweep's time source; the steady clock unless a test drives time itself.
    using clock_function = std::function<clock_type::time_point()>;

    device_shim_ozb(std::string path, OZB_TYPES kind, std::istream&& input,
                    clock_function clock = {});
    ~device_shim_ozb() override;

    OZB_TYPES kind() const noexcept { return kind_; }

protected:
    void tick(reply_list& replies) override;
    void reset(nlohmann::json& state) override;

private:
    void register_handlers();
    void factory_reset(reply_list& replies);
    clock_type::time_point now() const { return clock_(); }

    OZB_TYPES kind_;
    clock_function clock_;
    clock_type::time_point last_step_;
};

}  // namespace qor::device_shim
