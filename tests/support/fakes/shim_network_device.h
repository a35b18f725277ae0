#pragma once
// A simulated device behind a real transport: a loopback network device that announces itself
// under the simulated device's model code and answers every request by handing it to the
// simulated device. The network device's own record of requests shows what was sent.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "simulator/device_shim.h"
#include "support/fakes/fake_network_device.h"
#include "support/fakes/shim_answers.h"

namespace qor::test {

class shim_network_device {
public:
    explicit shim_network_device(std::shared_ptr<device_shim::device_shim> simulated)
        : device(std::move(simulated)), network(identity_of(*device)) {
        network.set_responder([device = device](const std::string& request) {
            return std::vector<reply_chunk>{{shim_answers(*device, request + ";")}};
        });
    }

    static fake_device_identity identity_of(device_shim::device_shim const& d) {
        fake_device_identity id;
        id.friendly_name = d.friendly_name();
        id.code_name = d.model_code();
        id.serial_number = d.serial_number();
        return id;
    }

    // Declared first: the network device's thread answers through it until it is destroyed.
    std::shared_ptr<device_shim::device_shim> device;
    fake_network_device network;
};

}  // namespace qor::test
