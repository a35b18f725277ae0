#pragma once
// A platform capture enumerator without a sound system: it lists the microphones the test gives
// it (the demonstration microphone alone when asked for the demo list), makes plain handles that
// carry what they were made with, and can be told to fail either call. It counts how often it is
// made and records each enumerate's demo flag, through counters the test owns, so that they
// outlive the enumerator.

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "pals/common/audio/capture_enumerator.h"
#include "pals/common/audio/audio_capture_exception.h"
#include "pals/common/audio/microphone_handle.h"
#include "pals/common/audio/microphone_info.h"

namespace qor::test {

// What the fake reads and writes; shared by every enumerator made over it.
struct capture_enumerator_script {
    std::mutex mutex;
    // The real microphones listed when no demo is asked for.
    std::vector<microphone_info> microphones;
    // The demonstration microphone as the platform reports it.
    microphone_info demo{3, 1, 0, 0, 0};
    // The next enumerate (or make_handle) throws audio_capture_exception.
    std::atomic<bool> fail_enumerate{false};
    std::atomic<bool> fail_open{false};

    std::atomic<int> made{0};
    std::vector<bool> demo_asks;
    std::vector<std::shared_ptr<microphone_handle>> handles;

    std::vector<bool> asks() {
        std::lock_guard<std::mutex> lock(mutex);
        return demo_asks;
    }
    std::shared_ptr<microphone_handle> last_handle() {
        std::lock_guard<std::mutex> lock(mutex);
        return handles.empty() ? nullptr : handles.back();
    }
};

class fake_capture_enumerator : public mini_pals::acap::capture_enumerator {
public:
    explicit fake_capture_enumerator(std::shared_ptr<capture_enumerator_script> script) : script_(std::move(script)) {
        ++script_->made;
    }

    std::vector<microphone_info> enumerate(bool demo) override {
        std::lock_guard<std::mutex> lock(script_->mutex);
        script_->demo_asks.push_back(demo);
        if (script_->fail_enumerate.exchange(false)) {
            throw mini_pals::acap::audio_capture_exception("no capture permission", "fake_capture_enumerator::enumerate");
        }
        listed_ = demo ? std::vector<microphone_info>{script_->demo} : script_->microphones;
        return listed_;
    }

    std::shared_ptr<microphone_handle> make_handle(size_t index, microphone_info info, std::string path,
                                                   std::string name) override {
        std::lock_guard<std::mutex> lock(script_->mutex);
        if (index >= listed_.size()) {
            throw std::out_of_range("fake_capture_enumerator: index past the list");
        }
        if (script_->fail_open.exchange(false)) {
            throw mini_pals::acap::audio_capture_exception("device busy", "fake_capture_enumerator::make_handle");
        }
        auto h = std::make_shared<microphone_handle>();
        h->device_id = static_cast<uint32_t>(index + 1);
        h->vendor_id = info.vendor_id;
        h->product_id = info.product_id;
        h->info = info;
        h->calibration_file_path = std::move(path);
        h->calibration_file_name = std::move(name);
        script_->handles.push_back(h);
        return h;
    }

private:
    std::shared_ptr<capture_enumerator_script> script_;
    std::vector<microphone_info> listed_;
};

}  // namespace qor::test
