#pragma once
// One row of the pairing tool: its settings ("Name", "Type", "Paired"), the positions the room
// view marks for the chosen type, and a caption that follows the name.

#include <memory>
#include <string>
#include <vector>

#include "device/pairing_manager.h"
#include "foundation/basic_property.h"
#include "foundation/type_erased_binding.h"

namespace qor {

// A string property that mirrors another one with a fixed prefix in front, both ways.
class prefixed_property_string_clone : public basic_property<std::string> {
public:
    prefixed_property_string_clone(basic_property<std::string>* source, std::string prefix)
        : basic_property<std::string>(&own_), source_(source), prefix_(std::move(prefix)) {}

    // Links the two: a change of the source shows here with the prefix, a change here reaches
    // the source without it. A value set here that does not begin with the prefix is taken
    // whole.
    void setup_monitors() {
        add_monitor([this](std::string v) {
            if (v.compare(0, prefix_.size(), prefix_) == 0) {
                v.erase(0, prefix_.size());
            }
            source_->set(v);
        });
        own_ = prefix_ + source_->add_monitor_and_get([this](std::string s) { set(prefix_ + s); });
    }

private:
    std::string own_;
    basic_property<std::string>* source_;
    std::string prefix_;
};

struct te_speaker_room {
    std::vector<std::unique_ptr<type_erased_binding>> settings;
    std::unique_ptr<stored_basic_property<std::vector<Speaker_ID>>> speakers =
        std::make_unique<stored_basic_property<std::vector<Speaker_ID>>>();
    std::unique_ptr<prefixed_property_string_clone> title;
};

}  // namespace qor
