#pragma once
// The rule for secrets in the log, shared by every layer that logs protocol text.
//
// Some commands carry a secret as their value (a passcode, the unlock request that proves
// it). Such a command is known by its code ("SPC", "CPC", ... as the device family says).
// Whenever protocol text goes into a log record (a request sent, a reply line received, an
// error text quoting either, a raw line typed into the data terminal, a simulated device's
// trace), it first goes through sensitive_codes::mask, which keeps the code and replaces the
// value with "***":
//
//     "SPC1234;"     -> "SPC***;"        a setter
//     "CPC11234"     -> "CPC***"         a reply line
//     "!SPC1234;"    -> "!SPC***;"       a failure reply ("!" and "!!" forms alike)
//     "SPC?;"        -> "SPC?;"          a query holds no value and stays as it is
//     "VOL-20;SPC9;" -> "VOL-20;SPC***;" several requests in one text: each one on its own
//
// How the codes become known:
//  - a command carries its own sensitive code (qor::command::sensitive_code(); set with
//    qor::basic_command::mark_sensitive). The command engine masks that command's requests
//    and replies and remembers the code for the rest of its life, so a late echo that
//    another command receives is masked too;
//  - the engine's own set (connection_helper::sensitive()) can be given codes up front, for
//    lines that no marked command explains (the data terminal's raw lines);
//  - device properties named "check_passcode" or "passcode" are marked sensitive on
//    construction (qor::target_property::is_sensitive), and so are the commands they build.
// A value refused because it could inject a command never appears in the refusal's text.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qor::mini_pals::discovery_and_connection {

inline constexpr std::string_view masked_value = "***";

class sensitive_codes {
public:
    sensitive_codes() = default;
    sensitive_codes(std::initializer_list<std::string_view> codes);

    // An empty code is ignored; adding a code twice keeps one copy.
    void add(std::string_view code);
    bool empty() const { return codes_.empty(); }
    bool contains(std::string_view code) const;
    std::vector<std::string> const& codes() const { return codes_; }

    // The text with the value of every request or reply that begins with a sensitive code
    // (after at most two "!") replaced by "***". Requests and replies are split at ';', line
    // feed, carriage return and NUL, which are kept. The longest matching code wins.
    std::string mask(std::string_view text) const;

private:
    std::vector<std::string> codes_;
};

// The same rule for one code.
std::string mask_value_after_code(std::string_view text, std::string_view code);

}  // namespace qor::mini_pals::discovery_and_connection
