/*
 * Plays a device from one table of codes and values. The two factories fill that table from shared
 * control values plus four speaker profiles, and attach() routes a connection's requests into
 * answer(). There the incoming line is recorded, split at each ';', and every part is either
 * looked up or stored, so a setter changes what later queries return. One mutex guards both the
 * table and the record of requests.
 */
#include "support/devices/current_receivers.h"

#include <algorithm>
#include <string>

namespace qor::test {

namespace {

using value_table = scripted_receiver::value_table;

// What every current-family device answers besides its configuration.
value_table control_values() {
    return {
        {"IDS", "1.4.67"},   {"Z1POW", "1"},   {"CTRL0", "0"},     {"Z1QORCRP", "00000000"},
        {"Z1QORMEN", "0"},   {"Z1QORPRC", "0"}, {"Z1QORVAL", "1"}, {"Z1QORUPL", ""},
        {"Z1QORNAM", ""},    {"Z1QORCLO", "-37.5"},
    };
}

// One profile's speaker groups: the codes "SSSP<p><group>" and the distance "LPSP<p>5".
void add_profile(value_table& values, int profile, std::string_view distance, std::string_view subwoofers,
                 std::string_view groups) {
    const std::string p = std::to_string(profile);
    values["LPSP" + p + "5"] = std::string(distance);
    values["SSSP" + p + "1"] = std::string(subwoofers);
    // The group codes in the order the groups string lists their flags.
    static constexpr std::string_view group_codes = "8679ABC";
    // The shorter of the two strings ends the loop, so groups without a flag get no code at all.
    // For profile 1, "10111" sets SSSP18=1, SSSP16=0, SSSP17=1, SSSP19=1 and SSSP1A=1.
    for (std::size_t i = 0; i < groups.size() && i < group_codes.size(); ++i) {
        values["SSSP" + p + group_codes[i]] = std::string(1, groups[i]);
    }
    // Gives each profile a different value: "-11.5" for profile 1, "-14.5" for profile 4.
    values["LCSP" + p + "0"] = "-" + std::to_string(10 + profile) + ".5";
}

}  // namespace

void scripted_receiver::attach(scripted_connection& connection) {
    // shared_from_this() throws unless a shared_ptr already owns the device, so one built on the
    // stack cannot be attached.
    connection.on_send = [self = shared_from_this()](std::string_view request) { return self->answer(request); };
}

std::string scripted_receiver::value(std::string_view code) {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(code);
    return it == values_.end() ? std::string() : it->second;
}

void scripted_receiver::set(std::string code, std::string value) {
    std::lock_guard lock(mutex_);
    values_[std::move(code)] = std::move(value);
}

std::vector<std::string> scripted_receiver::heard() {
    std::lock_guard lock(mutex_);
    return heard_;
}

std::size_t scripted_receiver::times_heard(std::string_view request) {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count(heard_.begin(), heard_.end(), request));
}

std::vector<std::string> scripted_receiver::answer(std::string_view request) {
    // Held for the whole line, so its requests are answered with no change from another thread in
    // between. The mutex is not recursive: calling value() or set() from here would deadlock.
    std::lock_guard lock(mutex_);
    // The line is kept whole, before splitting, so times_heard() matches only the complete text,
    // ';' included, and misses a request sent together with others.
    heard_.emplace_back(request);
    std::vector<std::string> replies;
    while (!request.empty()) {
        const std::size_t end = request.find(';');
        const std::string_view one = request.substr(0, end);
        // A last request without ';' is still answered: find gives npos, the part takes all that
        // is left, and the empty remainder ends the loop.
        request = end == std::string_view::npos ? std::string_view{} : request.substr(end + 1);
        if (one.empty()) {
            continue;
        }
        if (one.back() == '?') {
            const std::string_view code = one.substr(0, one.size() - 1);
            const auto known = values_.find(code);
            replies.push_back(known == values_.end() ? "!" + std::string(one) + ";"
                                                    : std::string(code) + known->second + ";");
            continue;
        }
        // The longest known code that begins the setter takes the rest as its value.
        auto best = values_.end();
        // Codes can begin one another: with both "QORSES02" and "QORSES02x" known, "QORSES02x1"
        // must store "1" under the longer one, not "x1" under the shorter.
        for (auto it = values_.begin(); it != values_.end(); ++it) {
            if (one.substr(0, it->first.size()) == it->first &&
                (best == values_.end() || it->first.size() > best->first.size())) {
                best = it;
            }
        }
        if (best != values_.end()) {
            best->second = std::string(one.substr(best->first.size()));
        }
        replies.push_back(std::string(one) + ";");
    }
    return replies;
}

std::shared_ptr<scripted_receiver> scripted_processor() {
    value_table values = control_values();
    values["SS3DH1"] = "1";
    values["SS3DH2"] = "2";
    values["SS3DH3"] = "0";
    // Surrounds, wides, centres, backs and the three height pairs; distances in the device's
    // metric steps.
    add_profile(values, 1, "69", "2", "1011111");
    add_profile(values, 2, "60", "2", "1111111");
    add_profile(values, 3, "50", "1", "1010100");
    add_profile(values, 4, "40", "0", "0010000");
    values["GCDU"] = "1";
    return std::make_shared<scripted_receiver>(std::move(values));
}

// Five flags per profile leave the group codes ending in B and C out of the table, so "SSSP1B?;"
// is refused with "!SSSP1B?;".
std::shared_ptr<scripted_receiver> scripted_compact_receiver() {
    value_table values = control_values();
    values["SSAMS"] = "2";
    // Surrounds, wides, centres, backs and the height pair; distances in imperial steps.
    add_profile(values, 1, "68", "1", "10111");
    add_profile(values, 2, "60", "1", "10101");
    add_profile(values, 3, "50", "0", "10100");
    add_profile(values, 4, "40", "1", "00100");
    values["GCDU"] = "0";
    return std::make_shared<scripted_receiver>(std::move(values));
}

}  // namespace qor::test
