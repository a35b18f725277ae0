/*
 * Drives commands over the connection in layers. execute adds recovery around execute_internal,
 * which pops commands one by one and hands them to run_command for the setter and getter phases.
 * Below those, a failure travels as a dc_exception; execute_internal turns it into false, and
 * execute then decides whether to reconnect and retry. Incoming bytes collect in the framer, which
 * outlives a single command, so a line read early is still there for the next wait. reconnect
 * calls execute_internal rather than execute, which keeps recovery from recursing.
 */
#include "device/connection_helper.h"

#include <stdexcept>

#include "pals/common/discovery_and_connection/dc_exception.h"
#include "logging/local_logger.h"
#include "logging/outside_text.h"

namespace qor {

using mini_pals::discovery_and_connection::dc_exception;
using mini_pals::logging::outside_text;
using std::chrono::milliseconds;

namespace {
qor::mini_pals::logging::LocalLogger LOG_CH("connection_helper");

constexpr const char* setter_failed = "Command failed (via setter)";
constexpr const char* getter_failed = "Command failed (via getter)";
}  // namespace

// Empties the progress function for a scope and puts the previous settings back afterwards,
// also when an exception leaves.
class connection_helper::progress_suppressor {
public:
    // Saves a copy of the whole settings, not just the progress function, so any settings change
    // made inside the scope is undone as well.
    explicit progress_suppressor(connection_helper& h) : h_(h), saved_(h.current_settings_) {
        h_.current_settings_.progress = nullptr;
    }
    ~progress_suppressor() { h_.current_settings_ = std::move(saved_); }

private:
    connection_helper& h_;
    settings saved_;
};

connection_helper::settings_backup::~settings_backup() {
    // The move constructor marks its source as released, so a backup that is passed along restores
    // once, from its last holder.
    if (!released) {
        restore_();
    }
}

connection_helper::connection_helper(std::shared_ptr<device_connection> connection,
                                     std::shared_ptr<engine_clock> clock)
    : connection_(std::move(connection)), clock_(clock ? std::move(clock) : engine_clock::system()) {}

connection_helper::~connection_helper() {
    if (connection_) {
        // An exception leaving a destructor ends the program. stop() already reports a
        // dc_exception as false, so this handler is for other errors, such as the logic_error for
        // an unexpected verdict.
        try {
            stop();
        } catch (const std::exception& e) {
            QOR_LOG_ERROR(LOG_CH, "Stop commands failed while closing: {}", outside_text(sensitive_.mask(e.what())));
        }
        QOR_LOG_INFO(LOG_CH, "~connection_helper()");
    }
}

connection_helper::settings_backup connection_helper::apply_settings(settings s) {
    settings previous = current_settings_;
    current_settings_ = std::move(s);
    // The lambda holds `this`, so the backup must not outlive the helper. Nested backups must end
    // in reverse order, or an older one is overwritten by a newer one's saved state.
    return settings_backup([this, previous = std::move(previous)] { current_settings_ = previous; });
}

milliseconds connection_helper::since(engine_clock::time_point t) {
    return std::chrono::duration_cast<milliseconds>(clock_->now() - t);
}

void connection_helper::send(std::string_view text) {
    QOR_LOG_INFO(LOG_CH, "TX: '{}'", outside_text(sensitive_.mask(text)));
    connection_->sendBytes(text.data(), text.size());
}

void connection_helper::unsolicited(std::string&& line) { unsolicited_handler_(std::move(line)); }

std::optional<std::string> connection_helper::wait_for_message(milliseconds slice) {
    // One read may bring several lines; those left over are handed out first, without touching the
    // connection.
    if (auto line = framer_.pop_line()) {
        return line;
    }
    const auto begin = clock_->now();
    milliseconds left = slice;
    while (left.count() > 0) {
        const std::size_t n = connection_->readBytes(framer_.free_space(), framer_.free_size(), left);
        if (n > 0) {
            framer_.commit(n);
            if (auto line = framer_.pop_line()) {
                return line;
            }
        }
        // Counted from the start of the wait, so a line that trickles in byte by byte cannot
        // stretch the slice.
        left = slice - since(begin);
    }
    return std::nullopt;
}

// The result is true whenever it returns at all; failure leaves as an exception. Both requests are
// fetched once and reused for reruns, which works because their texts stay valid while the command
// lives.
bool connection_helper::run_command(command& cmd) {
    const command_request set = cmd.setter();
    const command_request get = cmd.getter();
    const auto t0 = clock_->now();
    // A rerun sends the setter again, against the deadline of its first send.
    do {
        run_setter(cmd, set, t0);
    } while (!run_getter(cmd, get));
    return true;
}

void connection_helper::run_setter(command& cmd, command_request const& set, engine_clock::time_point t0) {
    if (set.text.empty()) {
        return;
    }
    send(set.text);
    if (!set.expect_reply) {
        return;
    }
    // The wait never drops below the shortest slice; past the deadline an unrelated line ends
    // the wait, so a chatty device cannot hold it forever.
    const milliseconds deadline = std::max(set.delay, minimum_slice);
    for (;;) {
        // With a delay of 1000 ms, 300 ms after t0 the slice is 700 ms; after 950 ms it is 100 ms,
        // not 50. On a rerun t0 is old, so the setter may get only this shortest slice.
        const milliseconds slice = std::max(set.delay - since(t0), minimum_slice);
        auto line = wait_for_message(slice);
        if (!line) {
            throw dc_exception(setter_failed, "read");
        }
        QOR_LOG_INFO(LOG_CH, "RX: {}", outside_text(sensitive_.mask(*line)));
        const VSR v = cmd.verify_setter(*line);
        if (v == VSR::accepted) {
            return;
        }
        if (v == VSR::rejected) {
            throw dc_exception(setter_failed, "waitAndVerifySetResult");
        }
        if (v != VSR::unrelated) {
            throw std::logic_error("Internal logic error, unexpected VSR result from cmd.verify_setter(res)");
        }
        unsolicited(std::move(*line));
        if (since(t0) >= deadline) {
            throw dc_exception(setter_failed, "read");
        }
    }
}

bool connection_helper::run_getter(command& cmd, command_request const& get) {
    if (get.text.empty()) {
        return true;
    }
    // Taken afresh on each call, so unlike the setter's wait, the query's delay starts again with
    // a rerun.
    const auto t1 = clock_->now();
    send(get.text);
    if (!get.expect_reply) {
        return true;
    }
    for (;;) {
        const milliseconds remaining = get.delay - since(t1);
        // Waiting half of what remains leaves time to ask again. With a delay of 1000 ms and a
        // silent device the slices are about 500, 250, 125, 100, 100 and 100 ms, with the query
        // sent before each; the last begins past the deadline, and its silence fails the command.
        const milliseconds slice = remaining <= short_remaining ? minimum_slice : remaining / 2;
        auto line = wait_for_message(slice);
        if (!line) {
            if (remaining.count() > 0) {
                send(get.text);
                continue;
            }
            throw dc_exception(getter_failed, "waitAndVerifyGetResult");
        }
        QOR_LOG_INFO(LOG_CH, "RX: {}", outside_text(sensitive_.mask(*line)));
        switch (cmd.verify_getter(*line)) {
            case VGR::done:
                return true;
            case VGR::failed:
                throw dc_exception(getter_failed, "waitAndVerifyGetResult");
            case VGR::unrelated:
                unsolicited(std::move(*line));
                // `remaining` was measured before the wait, so a line that arrives during a slice
                // begun in time is still tolerated. The query is not sent again here, since its
                // answer may still be on the way.
                if (remaining.count() < 0) {
                    throw dc_exception(getter_failed, "waitAndVerifyGetResult");
                }
                break;
            case VGR::not_yet:
                if (remaining.count() < 0) {
                    throw dc_exception(getter_failed, "waitAndVerifyGetResult");
                }
                // A delay of 500 ms gives a pause of 50 ms before asking again; below 10 ms the
                // integer division would give zero, so the pause is skipped.
                if (get.delay.count() >= not_yet_divisor) {
                    clock_->sleep_for(get.delay / not_yet_divisor);
                }
                send(get.text);
                break;
            case VGR::rerun:
                if (remaining.count() < 0) {
                    throw dc_exception(getter_failed, "waitAndVerifyGetResult");
                }
                return false;
            default:
                throw std::logic_error("Internal logic error, unexpected VGR result from cmd.verify_getter(res)");
        }
    }
}

bool connection_helper::execute_internal(command_generator* generator) {
    if (!generator) {
        return true;
    }
    // Rewinding must come before the hasMore test: a generator that has already run stands at its
    // end, and a retry or a later reconnect would find nothing to do and report success.
    generator->restart();
    if (!generator->hasMore()) {
        return true;
    }
    const engine_clock::running_scope on_this_clock(*clock_);
    // Only dc_exception becomes a false result. Anything else, including what the progress
    // function throws, passes through to the caller.
    try {
        while (generator->hasMore()) {
            command* cmd = generator->pop();
            if (!cmd->sensitive_code().empty()) {
                sensitive_.add(cmd->sensitive_code());
            }
            QOR_LOG_INFO(LOG_CH, "Trying command: {}", cmd->description());
            QOR_LOG_INFO(LOG_CH, "execute command '{}'", cmd->description());
            run_command(*cmd);
            if (current_settings_.progress) {
                current_settings_.progress(generator->approxPos(), generator->approxCount());
            }
        }
    } catch (const dc_exception& e) {
        QOR_LOG_ERROR(LOG_CH, "Got error during execution in '{}' : {}", e.name, outside_text(sensitive_.mask(e.what())));
        return false;
    }
    return true;
}

bool connection_helper::execute(command_generator* generator) {
    if (!connection_->is_open() && !reconnect()) {
        return false;
    }
    if (execute_internal(generator)) {
        return true;
    }
    // The retry starts over from the first command, so commands that succeeded before the failure
    // are sent a second time. Its own failure is final and leaves the connection as it is.
    if (current_settings_.retry) {
        if (current_settings_.reconnect && !reconnect()) {
            return false;
        }
        return execute_internal(generator);
    }
    if (current_settings_.reconnect) {
        disconnect();
    }
    return false;
}

bool connection_helper::start(std::unique_ptr<command_generator>&& start_cmds,
                              std::unique_ptr<command_generator>&& stop_cmds) {
    // Stored before the connection is checked, because reconnect() itself runs start_cmds_;
    // running them here as well would send them twice.
    start_cmds_ = std::move(start_cmds);
    stop_cmds_ = std::move(stop_cmds);
    if (!connection_->is_open()) {
        return reconnect();
    }
    if (!start_cmds_) {
        return true;
    }
    progress_suppressor quiet(*this);
    return execute_internal(start_cmds_.get());
}

bool connection_helper::stop() {
    if (!stop_cmds_) {
        return true;
    }
    bool ok;
    {
        progress_suppressor quiet(*this);
        ok = execute_internal(stop_cmds_.get());
    }
    // Both sets are dropped whether or not the stop commands succeeded. A later reconnect then no
    // longer sends the start set, and the stop() in the destructor has nothing left to run.
    start_cmds_.reset();
    stop_cmds_.reset();
    return ok;
}

bool connection_helper::reconnect() {
    const auto info = connection_->getInfo();
    try {
        connection_->reconnect(cancel_hook_);
        // Bytes of a line cut short by the old connection would glue onto the first reply
        // of the new one.
        framer_.clear();
        QOR_LOG_INFO(LOG_CH, "Connected to device: {}", outside_text(info.friendly_name));
    } catch (const dc_exception& e) {
        QOR_LOG_ERROR(LOG_CH, "Failed to re-connect to device: {}, fn={}, error={}:",
                      outside_text(info.friendly_name), e.name, outside_text(sensitive_.mask(e.what())));
        QOR_LOG_INFO(LOG_CH, "reconnect failed because reconnect_to_target failed (1)");
        return false;
    }
    progress_suppressor quiet(*this);
    // The reconnect set runs before the start set, and a null set counts as success. If either
    // fails the connection is closed, since execute() takes an open connection as ready for use.
    if (!execute_internal(reconnect_cmds_.get())) {
        QOR_LOG_INFO(LOG_CH, "reconnect failed because reconnect_cmds failed (2)");
        disconnect();
        return false;
    }
    if (!execute_internal(start_cmds_.get())) {
        QOR_LOG_INFO(LOG_CH, "reconnect failed because start_cmds failed (3)");
        disconnect();
        return false;
    }
    return true;
}

void connection_helper::disconnect() {
    const auto info = connection_->getInfo();
    try {
        // A failed close is logged and not passed on, so callers already on a failure path can
        // still return their own result.
        connection_->close(cancel_hook_);
        QOR_LOG_INFO(LOG_CH, "Disconnected from device: {}", outside_text(info.friendly_name));
    } catch (const dc_exception& e) {
        QOR_LOG_ERROR(LOG_CH, "Failed to disconnect from device: {}, fn={}, error={}:",
                      outside_text(info.friendly_name), e.name, outside_text(sensitive_.mask(e.what())));
    }
}

}  // namespace qor
