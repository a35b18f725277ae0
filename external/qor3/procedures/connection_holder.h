#pragma once
// The shared handle of one open, queried device connection: every device procedure takes a
// copy of the shared pointer and talks to the device through its engine. The device connection
// stays open exactly as long as somebody holds the holder.

#include <memory>
#include <string_view>
#include <unordered_map>

#include "device/connection_helper.h"
#include "device/target_property.h"
#include "procedures/dispatcher.h"

namespace qor {

class target_profile;
class passcode_manager;

// The per-connection property cache; keys refer to the callers' static name texts.
class property_container {
public:
    property_container() { map.max_load_factor(1.0f); }
    std::unordered_map<std::string_view, std::shared_ptr<target_property>> map;
};

struct connection_holder {
    dispatcher_t* dispatcher = nullptr;
    property_container properties;
    std::unique_ptr<connection_helper> engine;
    const target_profile* profile = nullptr;
    bool is_demo = false;
    passcode_manager* passcode = nullptr;
};

}  // namespace qor
