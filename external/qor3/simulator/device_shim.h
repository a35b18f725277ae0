#pragma once
// A simulated device: a JSON key/value state behind the ASCII command protocol of the real
// devices. The application's bytes go into an input queue; a worker thread of the device's own
// parses them once per cycle (on input, and at least every 50 ms), answers from the state or
// through the handlers a concrete device registers, and queues the replies for the application
// to read. One mutex guards the state, both queues and the state file.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <istream>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace qor::device_shim {

// The reply texts of one worker cycle, in the order they are sent.
using reply_list = std::vector<std::string>;
using state_entry = nlohmann::json::iterator;

// Returns true when it accepts the set: it has then changed the state itself and appended its
// own replies (normally ";"). Returns false to refuse, having appended nothing.
using set_handler = std::function<bool(state_entry entry, std::string_view key,
                                       std::string_view present_value, std::string_view new_value,
                                       reply_list& replies)>;
// Returns true when it has appended its own answer; false to refuse. `rest` is the query text
// after the key.
using query_handler = std::function<bool(state_entry entry, std::string_view key,
                                         std::string_view rest, reply_list& replies)>;

inline constexpr const char* KEY_FRIENDLY_NAME = "__friendly_name";
inline constexpr const char* KEY_BRAND_NAME = "__brand_name";
inline constexpr const char* KEY_MODEL_NAME = "__model_name";
inline constexpr const char* KEY_STYLE = "__style";
inline constexpr const char* KEY_SERIAL_NUMBER = "__serial_number";

class device_shim {
public:
    device_shim(const device_shim&) = delete;
    device_shim& operator=(const device_shim&) = delete;
    device_shim(device_shim&&) = delete;
    device_shim& operator=(device_shim&&) = delete;
    virtual ~device_shim();

    // Texts taken from the state at construction; later sets of their keys do not change them.
    const std::string& friendly_name() const noexcept { return friendly_name_; }
    const std::string& model_code() const noexcept { return model_code_; }
    const std::string& serial_number() const noexcept { return serial_number_; }
    const std::string& path() const noexcept { return path_; }

    // The key's value text from the state, else from the defaults. Throws the JSON library's
    // out_of_range when neither has the key and its type_error for a value that is not a
    // string. The caller holds the mutex (handlers and tick always do).
    std::string get_value(std::string_view key) const;
    // Stores text as the key's value, creating the key. The caller holds the mutex.
    void set_value(std::string_view key, std::string_view text);

    // Writes the state, pretty-printed, to the path; an empty path writes nothing.
    void save_file();
    // Empties both queues and puts the volatile keys back (reset). Used when a connection is
    // closed, reopened or destroyed.
    void reset_volatile();
    // Stops and joins the worker, then saves the state. Every subclass destructor calls it first.
    void shutdown();

    // Connection side of the queues. append_input takes every byte and wakes the worker.
    void append_input(const char* data, std::size_t length);
    // Waits up to timeout for reply bytes, then moves at most capacity of them into buffer.
    // Returns the count, 0 when nothing arrived in time (or capacity is 0).
    std::size_t take_output(char* buffer, std::size_t capacity, std::chrono::milliseconds timeout);

    // Answers the input received so far on the caller's thread, as a cycle of the worker does,
    // for callers that cannot wait for the worker's timing (fuzzing).
    void run_cycle_now();

    // A copy of the whole state, taken under the mutex.
    nlohmann::json state_snapshot() const;
    // get_value under the mutex, for callers outside the worker.
    std::string read_value(std::string_view key) const;

protected:
    // Builds the state from the stream's JSON document and the defaults (the file wins). Throws
    // for text that is not JSON, a document that is neither an object nor null, and a reserved
    // key that is not a string.
    device_shim(std::string path, std::istream&& input, nlohmann::json defaults);

    // Starts the worker; the subclass's constructor calls it last, once its handlers are in.
    void start();

    // Called once per worker cycle after the cycle's commands; may append unsolicited messages.
    virtual void tick(reply_list& replies);
    // Puts the volatile keys back to their initial values.
    virtual void reset(nlohmann::json& state);
    // Called after a set without a handler has been stored.
    virtual void on_set(std::string_view key, std::string_view previous_value,
                        std::string_view new_value, reply_list& replies);

    const nlohmann::json& defaults() const noexcept { return defaults_; }
    nlohmann::json& state() noexcept { return state_; }

    std::map<std::string, set_handler, std::less<>> set_handlers;
    std::map<std::string, query_handler, std::less<>> query_handlers;

private:
    void worker_loop();
    void run_cycle();
    // run_cycle with its failures logged; the caller holds the mutex.
    void run_cycle_guarded();
    void answer(std::string_view command, reply_list& replies);
    void answer_query(std::string_view command, reply_list& replies);
    void answer_set(std::string_view command, reply_list& replies);
    // The entry of the longest key of the state that begins text, or end().
    state_entry longest_key_prefix(std::string_view text);
    void save_file_locked();

    nlohmann::json state_;
    const nlohmann::json defaults_;
    const std::string path_;
    std::string friendly_name_;
    std::string model_code_;
    std::string serial_number_;

    std::deque<char> input_;
    std::deque<char> output_;
    std::condition_variable input_ready_;
    std::condition_variable output_ready_;
    mutable std::mutex mutex_;
    std::atomic<bool> stop_{false};
    bool shut_down_ = false;
    std::thread worker_;
};

}  // namespace qor::device_shim
