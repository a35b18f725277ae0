#pragma once
// An older USB subwoofer as the application reaches one: the fake device behind the fake USB
// bus, found by the USB finder through its release-number row, its connection wrapped by the
// real legacy decorator, and the real command engine on a virtual clock that the bus's waits
// advance (so the decorator's 500 ms drain reads cost nothing).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "device/connection_helper.h"
#include "pals/common/usb/usb_device_finder.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"
#include "support/fakes/fake_clock.h"
#include "support/devices/legacy_usb_subwoofers.h"
#include "support/fakes/fake_usb_backend.h"

namespace qor::test {

namespace dac = qor::mini_pals::discovery_and_connection;

// The finder and bus for one older subwoofer of the given release number, answering as `model`.
struct older_subwoofer_bus {
    older_subwoofer_bus(usb_subs const& model, std::uint16_t release, std::uint16_t vendor = 0x1B35,
                        std::uint16_t product = 0x1002)
        : device(std::make_shared<fake_older_subwoofer>(model.normal_mode_id, model.programming_mode_id)) {
        usb_device = make_older_subwoofer(vendor, product, release, 2, 7, "OLD-7");
        usb_device->respond = fake_older_subwoofer::responder(device);
        usb->attached = {usb_device};
        usb->on_wait = [this](std::chrono::milliseconds d) {
            ++waits;
            clock->advance(d);
        };
    }

    // What the application's finder factory makes, without the start-up pause.
    std::shared_ptr<dac::device_finder> make_finder(std::size_t index = dac::usb_finder_index) const {
        dac::usb_connection_options options;
        options.legacy_pause = [](std::chrono::milliseconds) {};
        return std::make_shared<dac::usb_device_finder>(usb, index, options);
    }

    std::shared_ptr<fake_usb_backend> usb = std::make_shared<fake_usb_backend>();
    std::shared_ptr<fake_clock> clock = std::make_shared<fake_clock>();
    std::shared_ptr<fake_older_subwoofer> device;
    std::shared_ptr<fake_usb_device> usb_device;
    int waits = 0;
};

// The bus, the found and connected device, and the engine over it.
struct older_subwoofer_rig : older_subwoofer_bus {
    older_subwoofer_rig(usb_subs const& model, std::uint16_t release) : older_subwoofer_bus(model, release) {
        finder = make_finder();
        finder->send_discovery();
        dac::hdevice_descriptor_t found;
        if (!finder->check_once(found)) throw std::runtime_error("the finder reported no device");
        code_name = found.code_name;
        connection = finder->connect(found, hook);
        engine = std::make_unique<connection_helper>(connection, clock);
        settings.emplace(engine->apply_settings({{}, false, false}));
        // Only what the profile's commands send from here on.
        device->commands.clear();
    }

    bool run(command_generator& g) { return engine->execute(&g); }

    std::shared_ptr<dac::device_finder> finder;
    dac::device_connection_interruption_hook hook;
    std::string code_name;
    std::shared_ptr<dac::device_connection> connection;
    std::unique_ptr<connection_helper> engine;
    std::optional<connection_helper::settings_backup> settings;
};

}  // namespace qor::test
