#pragma once
// One simulated speaker of the family behind a real transport, found the way the application
// finds it: a CDC device on the fake USB bus (through a backend that can take it off the bus and
// put it back, as a reboot does) or a peripheral of the fake Bluetooth LE central advertising
// the model's code; the discovery procedure with a registry of all models (and, when given,
// the application's firmware folder) lists it. The speaker
// is handed whole commands and can be replaced by its rebooted self.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/profiles/discovery_road.h"
#include "pals/common/bluetooth/bluetooth_device_finder.h"
#include "pals/common/usb/usb_device_finder.h"
#include "profiles/speaker_pair/tallow_55k.h"
#include "support/fakes/fake_ble_central.h"
#include "support/fakes/fake_usb_backend.h"
#include "support/fakes/shim_answers.h"
#include "support/devices/speaker_pair.h"
#include "support/fakes/switchable_usb_backend.h"

namespace qor::test {

namespace dac = mini_pals::discovery_and_connection;

inline constexpr const char* speaker_pair_peripheral = "AA:55";

// Every command the host wrote, whole, in order.
inline std::vector<std::string> whole_texts(std::vector<std::string> const& chunks) {
    std::string all;
    for (auto const& c : chunks) all += c;
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t end = all.find(';'); end != std::string::npos; end = all.find(';', start)) {
        out.push_back(all.substr(start, end + 1 - start));
        start = end + 1;
    }
    return out;
}

class speaker_pair_road {
public:
    enum class transport { usb, ble };

    // The speaker answers on the transport's thread.
    speaker_pair_road(transport over, bool paired, nlohmann::json const& state = nlohmann::json::object(),
                      std::string firmware_dir = "")
        : speaker_(make_speaker_pair_speaker(paired, state)) {
        if (over == transport::usb) {
            usb_device = make_cdc_device(tallow_55k::usb_vendor, tallow_55k::usb_product, 1, 5, "TL-1");
            usb_device->respond = [this](std::string const& chunk) { return feed(chunk); };
            bus->attached = {usb_device};
        } else {
            fake_ble_central::gatt g;
            g.on_write = [this](std::vector<std::uint8_t> const& chunk) {
                const std::string replies = feed(std::string(chunk.begin(), chunk.end()));
                return std::vector<std::uint8_t>(replies.begin(), replies.end());
            };
            central->set_gatt(speaker_pair_peripheral, g);
        }
        auto usb_backend = switchable;
        auto ble = central;
        const bool over_usb = over == transport::usb;
        road = std::make_unique<discovery_road>(
            [usb_backend, ble, over_usb] {
                dac::finder_config config;
                if (over_usb) {
                    config.usb = [usb_backend](std::size_t index) {
                        dac::usb_connection_options options;
                        options.legacy_pause = [](std::chrono::milliseconds) {};
                        return std::make_shared<dac::usb_device_finder>(usb_backend, index, options);
                    };
                } else {
                    config.bluetooth = [ble](std::size_t index) {
                        auto finder = std::make_shared<dac::bluetooth_device_finder>(
                            index, ble, mini_pals::bluetooth::ble_timeouts{});
                        // Heard once the finder listens.
                        ble->advertise(speaker_pair_peripheral, "T55K|Den");
                        return finder;
                    };
                }
                return config;
            },
            1, std::vector<AppConnection>{over_usb ? AppConnection::usb : AppConnection::bluetooth},
            std::move(firmware_dir));
    }

    // The discovery ends before the speaker it talks to.
    ~speaker_pair_road() { road.reset(); }

    // Whole commands written so far. Read while no command runs.
    std::vector<std::string> written() const {
        if (usb_device) return whole_texts(usb_device->written);
        std::vector<std::string> chunks;
        for (auto const& w : central->writes(speaker_pair_peripheral)) chunks.emplace_back(w.begin(), w.end());
        return whole_texts(chunks);
    }

    std::shared_ptr<device_shim::test::test_shim> speaker() {
        std::lock_guard<std::mutex> lock(mutex_);
        return speaker_;
    }
    // The speaker as it comes back from a reboot: its state with `changes` over it.
    void reboot_speaker(nlohmann::json const& changes, bool paired) {
        std::lock_guard<std::mutex> lock(mutex_);
        nlohmann::json state = speaker_->state_snapshot();
        state.update(changes);
        speaker_ = make_speaker_pair_speaker(paired, state);
    }

    // Sees each whole command once it has been answered, on the transport's thread; set it while
    // nothing is being sent.
    std::function<void(std::string const&)> after_answer;

    std::shared_ptr<fake_usb_backend> bus = std::make_shared<fake_usb_backend>();
    std::shared_ptr<switchable_usb_backend> switchable = std::make_shared<switchable_usb_backend>(bus);
    std::shared_ptr<fake_usb_device> usb_device;
    std::shared_ptr<fake_ble_central> central = std::make_shared<fake_ble_central>();
    std::unique_ptr<discovery_road> road;

private:
    std::string feed(std::string const& chunk) {
        std::string replies;
        std::vector<std::string> answered;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending_ += chunk;
            const std::size_t end = pending_.rfind(';');
            if (end == std::string::npos) return {};
            const std::string whole = pending_.substr(0, end + 1);
            pending_.erase(0, end + 1);
            for (auto const& text : whole_texts({whole})) {
                replies += shim_answers(*speaker_, text);
                answered.push_back(text);
            }
        }
        if (after_answer) {
            for (auto const& text : answered) after_answer(text);
        }
        return replies;
    }

    std::mutex mutex_;
    std::shared_ptr<device_shim::test::test_shim> speaker_;
    std::string pending_;
};

}  // namespace qor::test
