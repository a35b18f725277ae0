/*
 * Lists microphones through a platform enumerator that is built on the first enumerate() and then
 * kept, and turns a position in that list into a handle. enumerate() stores the list it returns,
 * and make_handle() takes its entry from the stored copy, so an index has meaning only against the
 * latest enumerate().
 */
#include "procedures/measurement/microphone_enumerator.h"

#include <stdexcept>

namespace qor {

std::shared_ptr<microphone_enumerator> microphone_enumerator::create(std::shared_ptr<connection_holder> holder) {
    return create(std::move(holder), [] { return mini_pals::acap::capture_enumerator::build_enumerator({}); });
}

std::shared_ptr<microphone_enumerator> microphone_enumerator::create(std::shared_ptr<connection_holder> holder,
                                                                     platform_factory make_platform) {
    return std::make_shared<microphone_enumerator_proc_impl>(std::move(holder), std::move(make_platform));
}

std::vector<microphone_info> microphone_enumerator_proc_impl::enumerate() {
    // If the factory throws, platform stays null and the next enumerate() tries to build it again.
    if (!platform) {
        platform = make_platform_();
    }
    // Emptied before the platform call, so if that call throws, make_handle() refuses every index
    // instead of using an entry of the earlier list.
    listed_.clear();
    // A null connection counts as not simulated.
    listed_ = platform->enumerate(connection && connection->is_demo);
    return listed_;
}

std::shared_ptr<microphone_handle> microphone_enumerator_proc_impl::make_handle(std::size_t index, std::uint64_t,
                                                                                std::uint64_t,
                                                                                std::string&& calibration_file_path,
                                                                                std::string&& calibration_file_name) {
    // Before any enumerate there is no list (and no platform enumerator) to take an entry from.
    if (!platform || index >= listed_.size()) {
        throw std::out_of_range("microphone index out of range");
    }
    return platform->make_handle(index, listed_[index], std::move(calibration_file_path),
                                 std::move(calibration_file_name));
}

std::shared_ptr<microphone_handle> microphone_enumerator_proc_impl::make_handle(std::size_t index, std::uint64_t a,
                                                                                std::uint64_t b) {
    return make_handle(index, a, b, std::string(), std::string());
}

}  // namespace qor
