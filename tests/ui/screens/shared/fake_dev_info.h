/*
 * Stands in for a discovered device: each override returns the public field behind it as it is at
 * the time of the call, so a test can change an answer after the device is made. make_device sets
 * the name and the demo flag and leaves the other fields at their defaults.
 */
#pragma once
// A discovered device whose answers a test sets directly.

#include <memory>
#include <string>

#include "procedures/dev_info.h"

namespace qor::test {

class fake_dev_info final : public qor::dev_info_t {
public:
    std::string name = "Device";
    std::string model = "Model";
    std::string brand = "Brand";
    std::string serial = "S1";
    std::string where = "net:127.0.0.1";
    bool demo = false;
    bool firmware_updatable = false;
    bool pairable = false;
    // Correction is the one capability on by default; a test has to switch on firmware updates or
    // pairing itself.
    bool correctable = true;

    std::string friendly_name() const override { return name; }
    std::string model_name() const override { return model; }
    std::string brand_name() const override { return brand; }
    std::string serial_number() const override { return serial; }
    std::string path() const override { return where; }
    bool is_demo() const override { return demo; }
    bool supports_firmware_update() const override { return firmware_updatable; }
    bool supports_pairing() const override { return pairable; }
    bool supports_correction() const override { return correctable; }
};

inline std::shared_ptr<fake_dev_info> make_device(std::string name, bool demo = false) {
    auto d = std::make_shared<fake_dev_info>();
    d->name = std::move(name);
    d->demo = demo;
    return d;
}

}  // namespace qor::test
