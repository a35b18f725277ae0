#pragma once
// The pairing side of wireless speakers (which speaker of the pair, its name, unpairing, the
// identification tone). Profiles of pairable models own one. The manager only builds commands
// and reads the set-up they fetched out of its own context; the pairing tool runs them.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "device/command_generator.h"
#include "foundation/speaker_id.h"

namespace qor {

// The set-up of one speaker as its read commands leave it.
class pairing_manager_context {
public:
    virtual ~pairing_manager_context() = default;
};

// One step of a name-and-type change.
struct pairing_step {
    std::unique_ptr<command_generator> commands;
    bool reconnect_after = false;
    bool may_fail = false;
};

class pairing_manager {
public:
    using context_and_reader = std::pair<std::unique_ptr<command_generator>, std::unique_ptr<pairing_manager_context>>;

    virtual ~pairing_manager() = default;

    // A new context with its defaults and the commands whose replies fill it.
    virtual context_and_reader make_context() const = 0;
    virtual std::vector<Speaker_ID> speakers_for_type(unsigned long type) const = 0;
    // The labels of the types 0 and 1.
    virtual std::vector<std::string> const& type_names() const = 0;
    virtual unsigned long type_of(pairing_manager_context const& context) const = 0;
    virtual std::string name_of(pairing_manager_context const& context) const = 0;
    virtual unsigned long max_name_length(pairing_manager_context const& context) const = 0;
    virtual bool is_paired(pairing_manager_context const& context) const = 0;
    // Plays the identification tone.
    virtual std::unique_ptr<command_generator> identify_commands(pairing_manager_context& context) const = 0;
    // The steps that write the name and type; the last one reads the new set-up back into the
    // context. May throw std::exception.
    virtual std::vector<pairing_step> set_name_and_type_commands(pairing_manager_context& context, std::string name,
                                                                 unsigned long type) const = 0;
};

}  // namespace qor
