/*
 * Turns the recorder's list of microphones into what the user may choose from, and a chosen index
 * into a handle that can be captured. An enumeration makes a new recorder and keeps it with the
 * filtered device list; make_handle then reads both, so enumerate has to come first. A handle
 * shares ownership of its recorder, so a later enumeration does not take the recorder away from
 * handles already given out.
 */
#include "pals/linux/audio/capture_enumerator_linux.h"

#include <stdexcept>

#include "pals/common/audio/audio_capture_exception.h"
#include "pals/common/audio/mic_info_from_vid_pid.h"
#include "pals/linux/audio/audio_recorder_impl.h"

namespace qor::mini_pals::acap {

capture_enumerator_linux::capture_enumerator_linux(recorder_factory make_recorder)
    : make_recorder_(std::move(make_recorder)) {}

std::vector<qor::microphone_info> capture_enumerator_linux::enumerate(bool demo) {
    try {
        recorder_ = make_recorder_();
        if (demo) {
            qor::microphone_handle_base entry;
            entry.name = "Demo";
            devices_ = {entry};
        } else {
            devices_ = recorder_->getMicrophoneHandlers();
        }
        // Only recognised microphones are offered, and the device list keeps exactly those, so
        // that make_handle's index names the microphone the user picked.
        std::vector<qor::microphone_info> result;
        // The returned infos and the kept devices grow in step: if the second of three devices is
        // not recognised, index 1 means the third device in both lists.
        std::vector<qor::microphone_handle_base> offered;
        for (const auto& device : devices_) {
            if (auto info = mic_info_from_vid_pid(device.name, static_cast<uint16_t>(device.vendor_id),
                                                  static_cast<uint16_t>(device.product_id))) {
                result.push_back(*info);
                offered.push_back(device);
            }
        }
        devices_ = std::move(offered);
        return result;
    } catch (const std::runtime_error& e) {
        throw audio_capture_exception(e.what(), "mac_capture()");
    }
}

std::shared_ptr<qor::microphone_handle> capture_enumerator_linux::make_handle(
    size_t index, qor::microphone_info info, std::string calibration_file_path,
    std::string calibration_file_name) {
    // Before the first enumeration the list is empty, so even index 0 is refused here.
    if (index >= devices_.size()) {
        throw std::out_of_range("microphone index out of range");
    }
    auto handle = std::make_shared<qor::microphone_handle>();
    // Assigns only the base part, which names the device; the fields the handle adds are filled in
    // below.
    static_cast<qor::microphone_handle_base&>(*handle) = devices_[index];
    handle->recorder = recorder_;
    handle->info = info;
    handle->calibration_file_path = std::move(calibration_file_path);
    handle->calibration_file_name = std::move(calibration_file_name);
    return handle;
}

std::unique_ptr<capture_enumerator> capture_enumerator::build_enumerator(std::vector<std::string>) {
    return std::make_unique<capture_enumerator_linux>([] { return audio_recorder_impl::make(); });
}

}  // namespace qor::mini_pals::acap
