#pragma once
// A current-family receiver or processor behind a scripted connection, as the family's tests
// and the properties, upload and customisation tests meet it. It answers each query
// "<code>?;" with "<code><value>;" from its table, a query whose code it does not know with the
// refusal "!<code>?;", and echoes every setter, keeping the value of a code it knows (the
// longest known code that begins the setter) for the queries that follow. Several requests
// on one line are answered one by one.
//
// The table may be changed only while no engine runs over the connection.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/fakes/scripted_connection.h"

namespace qor::test {

class scripted_receiver : public std::enable_shared_from_this<scripted_receiver> {
public:
    explicit scripted_receiver(std::map<std::string, std::string, std::less<>> values) : values(std::move(values)) {}

    // The device as the connection's responder; the connection keeps the device alive.
    void attach(scripted_connection& connection);
    std::vector<std::string> answer(std::string_view request);

    std::map<std::string, std::string, std::less<>> values;
};

// The processor (model type 3): three height pairs set in the ceiling places, four profiles
// with two subwoofers each, metric units, host build 67, powered on, the stored correction
// valid.
std::shared_ptr<scripted_receiver> scripted_processor();
// The compact receiver (model type 5): its surround amplifier pair on the height places, four
// profiles with one subwoofer each, imperial units, powered on.
std::shared_ptr<scripted_receiver> scripted_compact_receiver();

}  // namespace qor::test
