/*
 * Ties a running capture to the lifetime of an object: construction starts the recorder carried by
 * the handle, destruction stops it. Start failures that are runtime errors leave as
 * audio_capture_exception, so callers have one type to catch.
 */
#include "pals/linux/audio/linux_capture.h"

#include <stdexcept>

#include <fmt/format.h>

#include "pals/common/audio/audio_capture_exception.h"

namespace qor::mini_pals::acap {

std::string capture_id(uint32_t vendor_id, uint32_t product_id) {
    return fmt::format("{:x}_{:x}_linux", vendor_id, product_id);
}

linux_capture::linux_capture(std::shared_ptr<qor::microphone_handle> handle, audio_stream* sink,
                             unsigned long sample_rate)
    : capture(std::move(handle), sink), recorder_(handle_->recorder) {
    try {
        // A constructor that throws never has its destructor run, so the destructor can call stop
        // without testing for null.
        if (!recorder_) {
            throw std::runtime_error("audio_recorder_impl::start - device no longer available");
        }
        recorder_->start(sink_, *handle_, sample_rate);
    } catch (const std::runtime_error& e) {
        throw audio_capture_exception(e.what(), "mac_capture()");
    }
}

linux_capture::~linux_capture() {
    recorder_->stop();
}

std::string linux_capture::id() const {
    return capture_id(handle_->vendor_id, handle_->product_id);
}

std::unique_ptr<capture> capture::prepare(std::shared_ptr<qor::microphone_handle> handle,
                                          audio_stream* sink, unsigned long sample_rate, double) {
    // Checked before construction, because the constructor reads the recorder through the handle
    // in its initialiser list, ahead of its own try block.
    if (!handle) {
        throw audio_capture_exception("audio_recorder_impl::start - device no longer available",
                                      "mac_capture()");
    }
    return std::make_unique<linux_capture>(std::move(handle), sink, sample_rate);
}

}  // namespace qor::mini_pals::acap
