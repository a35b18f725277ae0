#pragma once
// A discovered device as the user interface sees it.

#include <chrono>
#include <mutex>
#include <string>

#include "pals/common/discovery_and_connection/hdevice_descriptor.h"

namespace qor {

class target_profile;

class dev_info_t {
public:
    // Texts are copies taken under the device's lock: a re-announcement may overwrite them.
    virtual std::string friendly_name() const = 0;
    virtual std::string model_name() const = 0;
    virtual std::string brand_name() const = 0;
    virtual std::string serial_number() const = 0;
    virtual std::string path() const = 0;
    virtual bool is_demo() const = 0;
    virtual bool supports_firmware_update() const = 0;
    virtual bool supports_pairing() const = 0;
    virtual bool supports_correction() const = 0;

protected:
    ~dev_info_t() = default;
};

// One object per device for as long as it is listed, so the user interface keeps its identity
// across updates; its lock keeps a read apart from an overwrite.
class dev_info_impl final : public dev_info_t {
public:
    dev_info_impl(mini_pals::discovery_and_connection::hdevice_descriptor_t d, const target_profile* p,
                  std::chrono::steady_clock::time_point seen)
        : last_seen(seen), descriptor_(std::move(d)), profile_(p) {}
    virtual ~dev_info_impl() = default;

    std::string friendly_name() const override;
    std::string model_name() const override;
    std::string brand_name() const override;
    std::string serial_number() const override;
    std::string path() const override;
    bool is_demo() const override;
    bool supports_firmware_update() const override;
    bool supports_pairing() const override;
    bool supports_correction() const override;

    mini_pals::discovery_and_connection::hdevice_descriptor_t descriptor() const;
    const target_profile* profile() const;
    void update(mini_pals::discovery_and_connection::hdevice_descriptor_t d, const target_profile* p);

    // Guarded by the discovery procedure's list lock.
    std::chrono::steady_clock::time_point last_seen;

private:
    mutable std::mutex mutex_;
    mini_pals::discovery_and_connection::hdevice_descriptor_t descriptor_;
    const target_profile* profile_;
};

}  // namespace qor
