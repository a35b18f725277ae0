/*
 * Maps profiles, speaker groups and speakers to device numbers, and builds the commands that
 * several generators share. Keys are compared by address, so lookups work only with the model's
 * own objects, and an unknown key throws. Each table or command is a function-local static, built
 * once at its first call and handed out by reference; a shared command is therefore one object in
 * every list that holds it.
 */
#include "profiles/earlier_receivers/vhk_gn2_tables.h"

#include <string_view>

#include "device/basic_command.h"

namespace qor::gn2_priv {

namespace {

using mode = basic_command::validate_mode;

class dumb_basic_command_for_qorreq : public basic_command {
public:
    using basic_command::basic_command;

    // Only an unrelated verdict is turned into acceptance; the other verdicts of the base class
    // pass through, so a reply it recognises keeps its meaning.
    VSR verify_setter(std::string_view reply) override {
        const VSR verdict = basic_command::verify_setter(reply);
        return verdict == VSR::unrelated ? VSR::accepted : verdict;
    }
};

std::shared_ptr<command> make(const char* description, const char* code, const char* value) {
    return std::make_shared<basic_command>(mode::both, description, code, value);
}

}  // namespace

unit_table<speaker_profile> const& profile_index_table() {
    using p = basic_speaker_profile;
    static const unit_table<speaker_profile> table = {
        {&p::profile1, 0}, {&p::profile2, 1}, {&p::profile3, 2}, {&p::profile4, 3}};
    return table;
}

unit_table<speaker_combination> const& combination_index_table() {
    using c = basic_speaker_combination;
    static const unit_table<speaker_combination> table = {
        {c::fronts(), 0},     {c::centers(), 1},   {c::surrounds(), 2}, {c::backs(), 3},
        {c::subwoofers(), 4}, {c::heights_1(), 5}, {c::heights_2(), 6}};
    return table;
}

// The "None" speaker has no entry here, so looking it up throws instead of yielding a number that
// belongs to a real speaker.
unit_table<speaker> const& speaker_index_table() {
    using s = basic_speaker;
    static const unit_table<speaker> table = {
        {s::left(), 0},          {s::center(), 1},         {s::right(), 2},          {s::surround_left(), 3},
        {s::surround_right(), 4}, {s::back_left(), 5},      {s::back_right(), 6},     {s::subwoofer(), 7},
        {s::height_1_left(), 8}, {s::height_1_right(), 9}, {s::height_2_left(), 10}, {s::height_2_right(), 11}};
    return table;
}

// Each speaker's value is 1 shifted left by its number in speaker_index_table: the subwoofer has
// number 7 and so bit 128. The two tables have to be changed together to keep this.
unit_table<speaker> const& speaker_bit_table() {
    using s = basic_speaker;
    static const unit_table<speaker> table = {
        {s::not_a_speaker(), 0},     {s::left(), 1},
        {s::center(), 2},            {s::right(), 4},
        {s::surround_left(), 8},     {s::surround_right(), 16},
        {s::back_left(), 32},        {s::back_right(), 64},
        {s::subwoofer(), 128},       {s::height_1_left(), 256},
        {s::height_1_right(), 512},  {s::height_2_left(), 1024},
        {s::height_2_right(), 2048}};
    return table;
}

std::int32_t profile_index(speaker_profile const* profile) { return unit_table_lookup(profile_index_table(), profile); }

std::int32_t combination_index(speaker_combination const* group) {
    return unit_table_lookup(combination_index_table(), group);
}

std::int32_t speaker_table_lookup(unit_table<speaker> const& table, speaker const* spkr) {
    return unit_table_lookup(table, spkr);
}

std::shared_ptr<command> const& power_on_command() {
    static const std::shared_ptr<command> c = make("power on", "Z1POW", "1");
    return c;
}

std::shared_ptr<command> const& mute_command() {
    static const std::shared_ptr<command> c = make("mute", "Z1MUT", "1");
    return c;
}

std::shared_ptr<command> const& unmute_command() {
    static const std::shared_ptr<command> c = make("un-mute", "Z1MUT", "0");
    return c;
}

// Shares its code with exit_qor_mode_command and differs in the value; entering uses the plain
// reply check, leaving the tolerant one.
std::shared_ptr<command> const& enter_qor_mode_command() {
    static const std::shared_ptr<command> c = make("enter QOR mode", "QORREQ", "1");
    return c;
}

std::shared_ptr<command> const& exit_qor_mode_command() {
    static const std::shared_ptr<command> c =
        std::make_shared<dumb_basic_command_for_qorreq>(mode::both, "exit QOR mode", "QORREQ", "0");
    return c;
}

}  // namespace qor::gn2_priv
