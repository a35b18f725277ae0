/*
 * Answers questions about a listed device from its descriptor and its profile. Each getter takes
 * the same lock and returns by value, so a text stays valid after update() has replaced the
 * descriptor. The profile is dereferenced without a null check, so the constructor and update()
 * must be given a real one; discovery's handle() turns away a device without a profile before
 * either call.
 */
#include "procedures/dev_info.h"

#include "device/target_profile.h"
#include "procedures/display_text.h"

namespace qor {

using mini_pals::discovery_and_connection::connection_type;

std::string dev_info_impl::friendly_name() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return display_text(descriptor_.friendly_name);
}

std::string dev_info_impl::model_name() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::string(profile_->friendly_name());
}

std::string dev_info_impl::brand_name() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::string(profile_->brand_name());
}

std::string dev_info_impl::serial_number() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return display_text(descriptor_.serial_number);
}

std::string dev_info_impl::path() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return descriptor_.path;
}

bool dev_info_impl::is_demo() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return descriptor_.connection_type == connection_type::demo;
}

bool dev_info_impl::supports_firmware_update() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return profile_->lookup_firmware_manager() != nullptr;
}

bool dev_info_impl::supports_pairing() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Pairing needs both a profile that has a pairing manager and a USB connection; the same model
    // found on another transport answers false.
    return profile_->lookup_pairing_manager() != nullptr && descriptor_.connection_type == connection_type::usb;
}

bool dev_info_impl::supports_correction() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return profile_->capabilities().supports_correction;
}

mini_pals::discovery_and_connection::hdevice_descriptor_t dev_info_impl::descriptor() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return descriptor_;
}

const target_profile* dev_info_impl::profile() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return profile_;
}

void dev_info_impl::update(mini_pals::discovery_and_connection::hdevice_descriptor_t d, const target_profile* p) {
    // Both fields change under one lock, so no single getter pairs the new descriptor with the old
    // profile.
    std::lock_guard<std::mutex> lock(mutex_);
    descriptor_ = std::move(d);
    profile_ = p;
}

}  // namespace qor
