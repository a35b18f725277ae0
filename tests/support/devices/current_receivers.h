#pragma once
// A current-family receiver or processor behind a scripted connection, as the family's tests
// and the properties, upload and customisation tests meet it. It answers each query
// "<code>?;" with "<code><value>;" from its table, a query whose code it does not know with the
// refusal "!<code>?;", and echoes every setter, keeping the value of a code it knows (the
// longest known code that begins the setter) for the queries that follow. Several requests
// on one line are answered one by one. Safe to read and change from the test's thread while an
// engine runs over the connection on another.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "support/fakes/scripted_connection.h"

namespace qor::test {

class scripted_receiver : public std::enable_shared_from_this<scripted_receiver> {
public:
    using value_table = std::map<std::string, std::string, std::less<>>;

    explicit scripted_receiver(value_table values) : values_(std::move(values)) {}

    // The device as the connection's responder; the connection keeps the device alive.
    void attach(scripted_connection& connection);
    std::vector<std::string> answer(std::string_view request);

    // The value of a code (empty when unknown), and a new value or a new code.
    std::string value(std::string_view code);
    void set(std::string code, std::string value);
    // Every request received, as sent.
    std::vector<std::string> heard();
    std::size_t times_heard(std::string_view request);

private:
    std::mutex mutex_;
    value_table values_;
    std::vector<std::string> heard_;
};

// The processor (model type 3): three height pairs set in the ceiling places, four profiles
// with two subwoofers each, metric units, host build 67, powered on, the stored correction
// valid.
std::shared_ptr<scripted_receiver> scripted_processor();
// The compact receiver (model type 5): its surround amplifier pair on the height places, four
// profiles with one subwoofer each, imperial units, powered on.
std::shared_ptr<scripted_receiver> scripted_compact_receiver();

}  // namespace qor::test
