#pragma once
// A plain simulated device built from a table of keys with their defaults and optional
// handlers, and a way to wait for whole worker cycles. The parser's table adds a query handler
// ("ECHO" answers its rest), a set handler that always refuses ("LOCK"), a tick that sends
// "T<value>;" once when "TICKMSG" is set, and a reset that puts "VOL" back; tables without
// those keys get neither.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "simulator/device_shim.h"

namespace qor::device_shim::test {

// Generous upper bound for a reply to arrive; only reached when something is broken.
inline constexpr auto REPLY_PATIENCE = std::chrono::seconds(5);

// The handlers a device adds to the plain keys of its table, by key.
struct shim_handlers {
    std::map<std::string, set_handler, std::less<>> sets;
    std::map<std::string, query_handler, std::less<>> queries;
};

inline nlohmann::json test_defaults() {
    return {
        {KEY_STYLE, "test"},          {KEY_FRIENDLY_NAME, "Bench"}, {KEY_BRAND_NAME, "Brand"},
        {KEY_MODEL_NAME, "TST-1"},    {KEY_SERIAL_NUMBER, "SN1"},   {"VOL", "-30"},
        {"QORCLS", "0"},              {"QORCLS0", "7"},             {"Z1POW", "1"},
        {"ECHO", "e"},                {"LOCK", "0"},                {"TICKMSG", ""},
    };
}

inline shim_handlers parser_handlers() {
    shim_handlers h;
    h.queries["ECHO"] = [](state_entry, std::string_view key, std::string_view rest, reply_list& replies) {
        if (rest.empty()) {
            return false;
        }
        replies.push_back(std::string(key) + "[" + std::string(rest) + "];");
        return true;
    };
    h.sets["LOCK"] = [](state_entry, std::string_view, std::string_view, std::string_view, reply_list&) {
        return false;
    };
    return h;
}

class test_shim : public device_shim {
public:
    test_shim(std::string path, std::istream&& in, nlohmann::json defaults = test_defaults(),
              shim_handlers handlers = parser_handlers())
        : device_shim(std::move(path), std::move(in), std::move(defaults)) {
        query_handlers = std::move(handlers.queries);
        set_handlers = std::move(handlers.sets);
        start();
    }
    ~test_shim() override { shutdown(); }

    // Waits until a whole cycle has run after this call; input sent before it is then parsed.
    // False when none ran within the patience.
    bool wait_for_cycle() {
        std::unique_lock lock(m_);
        const auto target = cycles_ + 2;
        return cv_.wait_for(lock, REPLY_PATIENCE, [&] { return cycles_ >= target; });
    }

    int resets = 0;
    std::vector<std::string> on_sets;

protected:
    void tick(reply_list& replies) override {
        const std::string message = state().contains("TICKMSG") ? get_value("TICKMSG") : std::string();
        if (!message.empty()) {
            replies.push_back("T" + message + ";");
            set_value("TICKMSG", "");
        }
        std::lock_guard lock(m_);
        ++cycles_;
        cv_.notify_all();
    }
    void reset(nlohmann::json& state) override {
        ++resets;
        if (defaults().contains("VOL")) {
            state["VOL"] = defaults().at("VOL");
        }
    }
    void on_set(std::string_view key, std::string_view previous, std::string_view value,
                reply_list&) override {
        on_sets.push_back(std::string(key) + ":" + std::string(previous) + ">" +
                          std::string(value));
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    long cycles_ = 0;
};

inline std::unique_ptr<test_shim> make_test_shim(const std::string& content = "{}",
                                                 const std::string& path = "") {
    return std::make_unique<test_shim>(path, std::istringstream(content));
}

}  // namespace qor::device_shim::test
