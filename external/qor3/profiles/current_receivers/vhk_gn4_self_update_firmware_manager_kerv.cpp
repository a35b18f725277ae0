/*
 * Drives a network module's self-update in three phases: find out whether it is supported, check
 * for a newer version, then download and install. Each phase is built as a list of commands whose
 * replies are written into the shared version_info, and callbacks placed between them read those
 * fields to decide what runs next. A poll is a query followed by a callback that moves the
 * generator's cursor back until its condition holds or time runs out. The support phase has to run
 * before the check, which compares against the current version read there.
 */
#include "profiles/current_receivers/vhk_gn4_self_update_firmware_manager_kerv.h"

#include <cctype>

#include "device/command_parser_impl.h"
#include "device/engine_clock.h"
#include "device/special_commands.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;
using state_t = self_update_firmware_manager_kerv::update_state;

// Limit for waiting on a state change, 10 seconds; the download itself gets 300000 ms, which is 5
// minutes.
constexpr std::chrono::milliseconds state_timeout{10000};
constexpr std::chrono::milliseconds download_timeout{300000};
// The poll goes back to the query just before it.
constexpr std::size_t poll_back = 1;

struct version_validator {
    bool operator()(std::string_view text, version_t& out) const {
        return reply_parsing::parse_version_whole(text, out);
    }
};

// The leading digits in base `base`; none read as 0.
std::uint64_t leading_number(std::string_view text, unsigned base) {
    std::uint64_t n = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        unsigned digit = 0;
        if (std::isdigit(c)) {
            digit = static_cast<unsigned>(c - '0');
        } else if (base == 16 && std::isxdigit(c)) {
            // Upper and lower case count alike: 'B' becomes 'b' - 'a' + 10 = 11.
            digit = static_cast<unsigned>(std::tolower(c) - 'a' + 10);
        } else {
            // Anything after the number is ignored, so "45%" in base 10 gives 45.
            break;
        }
        n = n * base + digit;
    }
    return n;
}

struct decimal_validator {
    // Accepts every reply, since a text without leading digits simply counts as 0.
    bool operator()(std::string_view text, std::int32_t& out) const {
        out = static_cast<std::int32_t>(leading_number(text, 10));
        return true;
    }
};

struct state_validator {
    bool operator()(std::string_view text, state_t& out) const {
        const std::uint64_t n = leading_number(text, 16);
        // The state is read as hexadecimal: "3" is downloading, while "A" is 10 and is refused. On
        // refusal `out` is left alone, so the previous state stays in place.
        if (n > static_cast<std::uint64_t>(state_t::installing)) {
            return false;
        }
        out = static_cast<state_t>(n);
        return true;
    }
};

void add_set_only(basic_pcommand_generator& g, std::string description, std::string code) {
    g.append_command(
        std::make_unique<basic_command>(mode::none, std::move(description), std::move(code), "", set_only));
}

void add_callback(basic_pcommand_generator& g, std::string description, std::function<VGR()> callback) {
    g.append_command(std::make_unique<callback_command>(mode::getter_only, std::move(description), "IDS",
                                                        std::move(callback)));
}

void add_start_time(basic_pcommand_generator& g, self_update_firmware_manager_kerv::version_info_kerv& info) {
    // The clock is read when this command runs, not when the list is built, so time spent before
    // the phase begins doesn't count against its deadline.
    add_callback(g, "start time", [&info] {
        info.start_time = engine_clock::running().now();
        return VGR::done;
    });
}

void add_status_query(basic_pcommand_generator& g, self_update_firmware_manager_kerv::version_info_kerv& info) {
    g.append_command(std::make_unique<value_checker_command<state_t, state_validator>>(mode::both, "checking status",
                                                                                      "FWSTAT", &info.state));
}

void add_poll(basic_pcommand_generator& g, self_update_firmware_manager_kerv::version_info_kerv const& info,
              std::string description, self_update_firmware_manager_kerv::version_info_kerv::condition holds,
              std::chrono::milliseconds timeout) {
    // The generator owns this callback, so the reference to it stays good as long as the callback
    // exists. `holds` is kept in the closure and passed by reference because a condition may
    // remember earlier polls; a fresh copy on each round would forget them.
    add_callback(g, std::move(description), [&info, &g, holds = std::move(holds), timeout] {
        return info.repeat_until(poll_back, g, holds, timeout);
    });
}

}  // namespace

VGR self_update_firmware_manager_kerv::version_info_kerv::repeat_until(std::size_t n,
                                                                              basic_pcommand_generator& generator,
                                                                              condition const& holds,
                                                                              std::chrono::milliseconds timeout) const {
    // The deadline is tested before the condition, so a state reached too late still fails. Being
    // exactly on the deadline is still in time.
    if (start_time + timeout < engine_clock::running().now()) {
        return VGR::failed;
    }
    if (holds()) {
        return VGR::done;
    }
    // The cursor stands after this command: going back n + 1 reruns the n commands before it.
    if (generator.current_pos() >= n + 1) {
        // In the update check the status query is command 2 and the poll command 3, so the cursor
        // stands at 4 and moves to 4 - 2 = 2. The start time at 1 isn't run again, which keeps one
        // deadline for all rounds.
        generator.move_to_pos(generator.current_pos() - (n + 1));
    }
    // Done here means only that the callback itself succeeded; the generator carries on from the
    // cursor, now back at the query.
    return VGR::done;
}

self_update_firmware_manager_kerv::version_info_kerv::condition
self_update_firmware_manager_kerv::version_info_kerv::condition_state_is(update_state s) const {
    return [this, s] { return state == s; };
}

self_update_firmware_manager_kerv::version_info_kerv::condition
self_update_firmware_manager_kerv::version_info_kerv::condition_state_is_then_not(update_state s) const {
    // `seen` keeps a state left over from before the command took effect from counting as the end.
    // With checking awaited, the replies 0, 1, 1, 2 give false, false, false, true.
    return [this, s, seen = false]() mutable {
        if (state == s) {
            seen = true;
            return false;
        }
        return seen;
    };
}

self_update_firmware_manager_kerv::version_info_kerv::condition
self_update_firmware_manager_kerv::version_info_kerv::condition_download_complete(
    faked_percent_complete_pcommand_generator& generator) const {
    return [this, &generator] {
        // Written before the test, so the progress shown advances on every poll, including the
        // last.
        generator.position = static_cast<std::uint64_t>(percent_complete);
        return percent_complete == 100;
    };
}

std::unique_ptr<command_generator> self_update_firmware_manager_kerv::get_verify_supports_self_update() {
    auto g = std::make_unique<basic_pcommand_generator>();
    g->append_command(std::make_unique<value_checker_command<version_t, version_validator>>(
        mode::both, "Checking version", "NMSVER", &version_info.current_version));
    // A module older than the minimum is never asked for its set-up state.
    add_callback(*g, "skip if not final version", [this, gen = g.get()] {
        if (version_info.current_version < minimum_version) {
            // The cursor already stands at the "FTSC" query, so one step forward passes over it
            // and ends the list. `ftsc` then keeps the value it had.
            gen->move_to_pos(gen->current_pos() + 1);
        }
        return VGR::done;
    });
    g->append_command(std::make_unique<value_checker_command<std::int32_t, decimal_validator>>(
        mode::both, "Checking fstc", "FTSC", &ftsc));
    return g;
}

bool self_update_firmware_manager_kerv::supports_self_update() const {
    // The version is tested again because a skipped query leaves `ftsc` unchanged, and an earlier
    // 0 must not be enough for a module that is too old.
    return ftsc == 0 && version_info.current_version >= minimum_version;
}

std::unique_ptr<command_generator> self_update_firmware_manager_kerv::get_check_for_update_commands(bool) {
    auto g = std::make_unique<basic_pcommand_generator>();
    add_set_only(*g, "Starting check for update", "FWCHECK0");
    add_start_time(*g, version_info);
    add_status_query(*g, version_info);
    // Waits for checking to be seen and then left, so the new version is asked for only once the
    // module has finished looking.
    add_poll(*g, version_info, "checking for update", version_info.condition_state_is_then_not(update_state::checking),
             state_timeout);
    g->append_command(std::make_unique<value_checker_command<version_t, version_validator>>(
        mode::both, "Checking for new version", "FWNVER", &version_info.new_version));
    add_callback(*g, "checking for update", [this] {
        // Strictly newer: an equal or older version on offer is not an update.
        version_info.is_new_update = version_info.new_version > version_info.current_version;
        return VGR::done;
    });
    return g;
}

self_update_version_info self_update_firmware_manager_kerv::get_version_info() const {
    return {version_info.is_new_update, version_info.current_version, version_info.new_version,
            static_cast<std::int32_t>(version_info.state)};
}

std::unique_ptr<command_generator> self_update_firmware_manager_kerv::get_download_and_install_commands() {
    // Cleared while the list is being built, so a 100 from an earlier download isn't carried into
    // this one.
    version_info.percent_complete = 0;
    auto g = std::make_unique<faked_percent_complete_pcommand_generator>();
    add_set_only(*g, "Starting check for update", "FWDOWN0");
    add_start_time(*g, version_info);
    add_status_query(*g, version_info);
    add_poll(*g, version_info, "checking for update", version_info.condition_state_is(update_state::downloading),
             state_timeout);
    // Starts the clock afresh now that the download is under way. All phases share one start time,
    // and without this the wait for the state change would be taken out of the download's 5
    // minutes.
    add_start_time(*g, version_info);
    g->append_command(std::make_unique<value_checker_command<std::int32_t, decimal_validator>>(
        mode::both, "checking % complete", "FWPERC", &version_info.percent_complete));
    // Repeats only the percentage query before it. Progress comes from that figure, so going back
    // in the list doesn't make it jump.
    add_poll(*g, version_info, "Downloading...", version_info.condition_download_complete(*g), download_timeout);
    // Reached only after the percentage has read exactly 100, since a poll that times out returns
    // failed.
    add_set_only(*g, "Starting installation", "FWINST");
    add_start_time(*g, version_info);
    add_status_query(*g, version_info);
    // The list ends as soon as installing is reported; it doesn't wait for the installation to
    // finish.
    add_poll(*g, version_info, "checking for update", version_info.condition_state_is(update_state::installing),
             state_timeout);
    return g;
}

}  // namespace qor
