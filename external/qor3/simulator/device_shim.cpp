/*
 * Turns bytes queued by a connection into commands, answers them from a JSON object and queues the
 * reply bytes. A cycle splits the input at ';', sends each piece down the query or the set path,
 * where the longest matching key decides who answers, and lets tick add messages after them.
 * During a cycle handlers, tick and on_set run with mutex_ held, so code they reach must use
 * get_value and state() and never the locking read_value, save_file or state_snapshot. A subclass
 * registers its handlers before start and calls shutdown while its own members still exist.
 */
#include "simulator/device_shim.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "foundation/atomic_file_writer.h"
#include "logging/local_logger.h"

namespace {
qor::mini_pals::logging::LocalLogger LOG_SHIM("SHIM");

constexpr auto CYCLE = std::chrono::milliseconds(50);
}  // namespace

namespace qor::device_shim {

device_shim::device_shim(std::string path, std::istream&& input, nlohmann::json defaults)
    : defaults_(std::move(defaults)), path_(std::move(path)) {
    state_ = nlohmann::json::parse(input);
    if (state_.is_null()) {
        state_ = nlohmann::json::object();
    }
    if (!state_.is_object()) {
        throw std::runtime_error("device shim state is not a JSON object");
    }
    // Only missing keys are filled in: a file with "VOL" at "-20" keeps it although the default is
    // "-30", while a file without "VOL" gets the default.
    for (const auto& [key, value] : defaults_.items()) {
        if (!state_.contains(key)) {
            state_[key] = value;
        }
    }
    // All five reserved keys are read here, two of them with the result dropped, because get_value
    // throws for a value that is not a string. Such a file thus fails construction.
    friendly_name_ = get_value(KEY_FRIENDLY_NAME);
    (void)get_value(KEY_BRAND_NAME);
    model_code_ = get_value(KEY_MODEL_NAME);
    (void)get_value(KEY_STYLE);
    serial_number_ = get_value(KEY_SERIAL_NUMBER);
}

device_shim::~device_shim() {
    // Subclasses shut down first; this only catches a worker that is somehow still running, so
    // that destruction never ends in std::terminate.
    shutdown();
}

void device_shim::start() {
    std::lock_guard lock(mutex_);
    // A second start is a no-op, and after shutdown no worker may begin, since nothing would join
    // it.
    if (worker_.joinable() || shut_down_) {
        return;
    }
    worker_ = std::thread([this] { worker_loop(); });
}

std::string device_shim::get_value(std::string_view key) const {
    auto it = state_.find(key);
    if (it != state_.end()) {
        return it->get<std::string>();
    }
    return defaults_.at(key).get<std::string>();
}

void device_shim::set_value(std::string_view key, std::string_view text) {
    // Indexing creates a missing key and replaces a value of another JSON type with a string.
    state_[std::string(key)] = std::string(text);
}

std::string device_shim::read_value(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return get_value(key);
}

nlohmann::json device_shim::state_snapshot() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void device_shim::save_file() {
    std::lock_guard lock(mutex_);
    save_file_locked();
}

// The dump and the file write happen under mutex_, so the worker and both queue ends wait
// meanwhile. Failures are logged and not thrown, which matters because the destructor comes here
// through shutdown.
void device_shim::save_file_locked() {
    if (path_.empty()) {
        return;
    }
    QOR_LOG_INFO(LOG_SHIM, "trying to update config file {}", path_);
    bool written = false;
    std::string reason;
    try {
        // Values come from whatever bytes a client sent; bytes that are not UTF-8 are written
        // as U+FFFD so that the file stays readable JSON.
        const std::string text = state_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
        written = write_file_atomically(path_, text, &reason);
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (written) {
        QOR_LOG_INFO(LOG_SHIM, "config file updated");
    } else {
        QOR_LOG_INFO(LOG_SHIM, "failed to update config file");
        QOR_LOG_ERROR(LOG_SHIM, "{}", reason);
    }
}

void device_shim::reset_volatile() {
    // One lock covers both queues and the state, so no cycle can run in between and leave replies
    // from the old connection.
    std::lock_guard lock(mutex_);
    input_.clear();
    output_.clear();
    reset(state_);
}

void device_shim::shutdown() {
    {
        std::lock_guard lock(mutex_);
        // The first caller does the work. The base destructor's call after a subclass has shut
        // down returns here, without a second join or save.
        if (shut_down_) {
            return;
        }
        shut_down_ = true;
        // Set under the mutex, so the worker cannot test its wait condition, miss the change and
        // then sleep through the notification.
        stop_ = true;
    }
    // Waking the worker spares the wait for the end of its cycle.
    input_ready_.notify_all();
    // Joined without the lock, because the worker must get mutex_ back before its wait can return.
    // Saving comes after the join so that the file includes the last cycle's changes.
    if (worker_.joinable()) {
        worker_.join();
    }
    save_file();
}

void device_shim::append_input(const char* data, std::size_t length) {
    {
        std::lock_guard lock(mutex_);
        input_.insert(input_.end(), data, data + length);
    }
    input_ready_.notify_all();
}

std::size_t device_shim::take_output(char* buffer, std::size_t capacity,
                                     std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The wait releases mutex_, which lets the worker produce replies. The deadline is fixed
    // beforehand, so spurious wake-ups do not lengthen the time-out.
    if (!output_ready_.wait_until(lock, deadline, [this] { return !output_.empty(); })) {
        return 0;
    }
    // A reply may be split between calls: with 10 bytes queued and a capacity of 4, this call
    // moves 4 and leaves 6 for the next.
    const std::size_t count = std::min(capacity, output_.size());
    std::copy_n(output_.begin(), count, buffer);
    output_.erase(output_.begin(), output_.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

void device_shim::tick(reply_list&) {}

void device_shim::reset(nlohmann::json&) {}

void device_shim::on_set(std::string_view, std::string_view, std::string_view, reply_list&) {}

void device_shim::worker_loop() {
    std::unique_lock lock(mutex_);
    while (true) {
        const auto deadline = std::chrono::steady_clock::now() + CYCLE;
        // Input, stop or the deadline ends the wait, and a plain time-out still runs a cycle so
        // that tick fires on an idle connection. Input can also bring cycles closer together than
        // CYCLE, so tick must measure time by a clock and not by counting calls.
        input_ready_.wait_until(lock, deadline, [this] { return !input_.empty() || stop_; });
        if (stop_) {
            return;
        }
        run_cycle_guarded();
    }
}

void device_shim::run_cycle_now() {
    std::lock_guard lock(mutex_);
    run_cycle_guarded();
}

// An exception leaving the worker's thread function would end the process, so it stops here and
// the loop goes on.
void device_shim::run_cycle_guarded() {
    try {
        run_cycle();
    } catch (const std::exception& e) {
        QOR_LOG_ERROR(LOG_SHIM, "device shim cycle failed: {}", e.what());
    } catch (...) {
        QOR_LOG_ERROR(LOG_SHIM, "device shim cycle failed");
    }
}

// With "VOL-20;VOL?;PO" queued and "VOL" the longest matching key, the commands are "VOL-20" and
// "VOL?", "PO" is dropped, and the output is ";VOL-20;".
void device_shim::run_cycle() {
    std::vector<std::string> commands;
    std::string current;
    for (char byte : input_) {
        if (byte == ';') {
            commands.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(byte);
        }
    }
    // A tail without its ';' goes with the rest: later bytes never complete it.
    input_.clear();

    reply_list replies;
    for (const auto& command : commands) {
        // Marks where this command's replies begin, so a throw halfway removes them and leaves one
        // refusal. Changes the command already made to the state stay.
        const std::size_t before = replies.size();
        try {
            answer(command, replies);
        } catch (const std::exception&) {
            // A value the state holds in an unexpected form refuses the command rather than
            // ending the worker.
            replies.resize(before);
            replies.push_back("!" + command + ";");
        }
    }
    // Caught apart from the commands, so a failing tick does not cost them their replies.
    try {
        tick(replies);
    } catch (const std::exception& e) {
        QOR_LOG_ERROR(LOG_SHIM, "device shim tick failed: {}", e.what());
    }

    for (const auto& reply : replies) {
        output_.insert(output_.end(), reply.begin(), reply.end());
    }
    if (!output_.empty()) {
        output_ready_.notify_all();
    }
}

void device_shim::answer(std::string_view command, reply_list& replies) {
    if (command.empty()) {
        replies.emplace_back(";");
    } else if (command.back() == '?') {
        answer_query(command, replies);
    } else {
        answer_set(command, replies);
    }
}

void device_shim::answer_query(std::string_view command, reply_list& replies) {
    const std::string_view x = command.substr(0, command.size() - 1);
    // A refused query keeps its '?', as real devices send it: the engine takes "!X?" as the
    // query's failure at once, where "!X" would leave it waiting out its whole time-out.
    const std::string refusal = "!" + std::string(command) + ";";
    const auto entry = longest_key_prefix(x);
    if (entry == state_.end()) {
        replies.push_back(refusal);
        return;
    }
    const std::string key = entry.key();
    const std::string_view rest = x.substr(key.size());
    // Handlers are looked up by the key found in the state. One registered for a key the state
    // lacks is never called.
    if (auto handler = query_handlers.find(key); handler != query_handlers.end()) {
        if (!handler->second(entry, key, rest, replies)) {
            replies.push_back(refusal);
        }
        return;
    }
    if (!entry->is_string()) {
        replies.push_back(refusal);
        return;
    }
    // Without a handler the text after the key is ignored, so "VOLX?" is answered like "VOL?" when
    // no longer key matches.
    replies.push_back(key + entry->get<std::string>() + ";");
}

void device_shim::answer_set(std::string_view command, reply_list& replies) {
    const std::string refusal = "!" + std::string(command) + ";";
    auto entry = longest_key_prefix(command);
    if (entry == state_.end()) {
        replies.push_back(refusal);
        return;
    }
    const std::string key = entry.key();
    const std::string_view new_value = command.substr(key.size());
    // A present value that is not a string reads as empty; the set replaces it with a string.
    const std::string present = entry->is_string() ? entry->get<std::string>() : std::string();
    if (auto handler = set_handlers.find(key); handler != set_handlers.end()) {
        if (!handler->second(entry, key, present, new_value, replies)) {
            replies.push_back(refusal);
        }
        return;
    }
    *entry = std::string(new_value);
    // Runs after the store, and whatever it appends goes out before the closing ";".
    on_set(key, present, new_value, replies);
    replies.emplace_back(";");
}

state_entry device_shim::longest_key_prefix(std::string_view text) {
    // No prefix longer than the longest key can match, so a long command costs no more than a
    // short one.
    std::size_t longest = 0;
    for (auto it = state_.begin(); it != state_.end(); ++it) {
        longest = std::max(longest, it.key().size());
    }
    // Trying long prefixes first settles keys that begin alike: with "QOREN" and "QORENS" in the
    // state, "QORENS1" sets "QORENS" to "1" and not "QOREN" to "S1". Empty text matches nothing.
    for (std::size_t length = std::min(text.size(), longest); length > 0; --length) {
        auto it = state_.find(text.substr(0, length));
        if (it != state_.end()) {
            return it;
        }
    }
    return state_.end();
}

}  // namespace qor::device_shim
