#pragma once
// A discovery set-up whose traffic never leaves the machine: the network finder listens and
// queries on 127.0.0.1, at a port nobody answers on unless a test's loopback device listens
// there, and the scan's waits are cut short.

#include <cstdint>
#include <functional>
#include <memory>

#include "procedures/discovery_and_query_proc.h"
#include "support/fakes/recording_connection.h"

namespace qor::test {

// `query_port` 0 takes a free port that no device answers on. When `keep` is given, every
// connection the finder opens is wrapped in a recording connection handed to it.
discovery_settings loopback_demo_settings(std::function<void(std::shared_ptr<recording_connection>)> keep = {},
                                          std::uint16_t query_port = 0);

}  // namespace qor::test
