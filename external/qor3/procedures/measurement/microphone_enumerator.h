#pragma once
// Lists the microphones that can measure over a given connection and makes handles for the
// recorders. A connection to a simulated device offers only the demonstration microphone.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pals/common/audio/capture_enumerator.h"
#include "pals/common/audio/microphone_handle.h"
#include "pals/common/audio/microphone_info.h"
#include "procedures/connection_holder.h"

namespace qor {

class microphone_enumerator {
public:
    // Makes the platform's capture enumerator when first needed.
    using platform_factory = std::function<std::unique_ptr<mini_pals::acap::capture_enumerator>()>;

    virtual ~microphone_enumerator() = default;

    // The recognised microphones (only the demonstration microphone for a simulated device).
    // Listing errors arrive as mini_pals::acap::audio_capture_exception.
    virtual std::vector<microphone_info> enumerate() = 0;
    // A handle for the entry at `index` of the last enumerate, with the calibration file's path
    // and name (empty for the built-in correction). std::out_of_range for an index past the list,
    // and before any enumerate.
    virtual std::shared_ptr<microphone_handle> make_handle(std::size_t index, std::uint64_t a, std::uint64_t b,
                                                           std::string&& calibration_file_path,
                                                           std::string&& calibration_file_name) = 0;
    virtual std::shared_ptr<microphone_handle> make_handle(std::size_t index, std::uint64_t a, std::uint64_t b) = 0;

    // Over the platform's own enumerator.
    static std::shared_ptr<microphone_enumerator> create(std::shared_ptr<connection_holder> holder);
    // Over the enumerator `make_platform` makes (tests give a fake).
    static std::shared_ptr<microphone_enumerator> create(std::shared_ptr<connection_holder> holder,
                                                         platform_factory make_platform);
};

class microphone_enumerator_proc_impl : public microphone_enumerator {
public:
    microphone_enumerator_proc_impl(std::shared_ptr<connection_holder> holder, platform_factory make_platform)
        : connection(std::move(holder)), make_platform_(std::move(make_platform)) {}

    std::vector<microphone_info> enumerate() override;
    std::shared_ptr<microphone_handle> make_handle(std::size_t index, std::uint64_t a, std::uint64_t b,
                                                   std::string&& calibration_file_path,
                                                   std::string&& calibration_file_name) override;
    std::shared_ptr<microphone_handle> make_handle(std::size_t index, std::uint64_t a, std::uint64_t b) override;

    std::shared_ptr<connection_holder> connection;
    std::unique_ptr<mini_pals::acap::capture_enumerator> platform;

private:
    platform_factory make_platform_;
    std::vector<microphone_info> listed_;
};

}  // namespace qor
