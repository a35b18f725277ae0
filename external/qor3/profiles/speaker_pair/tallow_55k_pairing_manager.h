#pragma once
// The speaker pair's pairing manager: reads the connected speaker's pair flag, side and name,
// plays an identify tone on it, and gives it a new name and side, after which the speaker drops
// its pairing and pairs again by itself. The pairing tool runs the commands; the state of one
// run lives in its context.

#include <string>
#include <vector>

#include "device/pairing_manager.h"

namespace qor::tallow_55k_detail {

class t55k_pairing_manager_context : public pairing_manager_context {
public:
    bool paired = false;
    char side = 'L';
    std::string name = "t55k";
    unsigned long max_name_length = 14;
};

class t55k_pairing_manager : public pairing_manager {
public:
    // The labels of the types 0 (left) and 1 (right).
    explicit t55k_pairing_manager(std::vector<std::string> type_names);

    context_and_reader make_context() const override;
    // Where the room drawing places the type: the front right for 1, the front left otherwise.
    std::vector<Speaker_ID> speakers_for_type(unsigned long type) const override;
    std::vector<std::string> const& type_names() const override { return names; }
    unsigned long type_of(pairing_manager_context const& context) const override;
    // Without the blanks the name is padded with in front.
    std::string name_of(pairing_manager_context const& context) const override;
    unsigned long max_name_length(pairing_manager_context const& context) const override;
    bool is_paired(pairing_manager_context const& context) const override;
    // On the side the connected speaker reported for itself.
    std::unique_ptr<command_generator> identify_commands(pairing_manager_context& context) const override;
    // The side, the name and the unpair, each followed by a reconnect (the unpair may fail: the
    // speaker drops the link), then a wait for the re-pairing and the state read back.
    std::vector<pairing_step> set_name_and_type_commands(pairing_manager_context& context, std::string name,
                                                         unsigned long type) const override;

    // The device channels of the types: the right speaker's for 1, the left one's otherwise.
    static std::vector<int> channels_of_type(unsigned long type);

    std::vector<std::string> names;
};

}  // namespace qor::tallow_55k_detail
