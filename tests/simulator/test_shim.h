#pragma once
// A plain simulated device for exercising the parser: a query handler ("ECHO" answers its
// rest), a set handler that always refuses ("LOCK"), a tick that sends "T<value>;" once when
// "TICKMSG" is set, a reset that puts "VOL" back, and a way to wait for whole worker cycles.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "shim_test_helpers.h"
#include "simulator/device_shim.h"

namespace qor::device_shim::test {

inline nlohmann::json test_defaults() {
    return {
        {KEY_STYLE, "test"},          {KEY_FRIENDLY_NAME, "Bench"}, {KEY_BRAND_NAME, "Brand"},
        {KEY_MODEL_NAME, "TST-1"},    {KEY_SERIAL_NUMBER, "SN1"},   {"VOL", "-30"},
        {"QORCLS", "0"},              {"QORCLS0", "7"},             {"Z1POW", "1"},
        {"ECHO", "e"},                {"LOCK", "0"},                {"TICKMSG", ""},
    };
}

class test_shim : public device_shim {
public:
    test_shim(std::string path, std::istream&& in, nlohmann::json defaults = test_defaults())
        : device_shim(std::move(path), std::move(in), std::move(defaults)) {
        query_handlers["ECHO"] = [](state_entry, std::string_view key, std::string_view rest,
                                    reply_list& replies) {
            if (rest.empty()) {
                return false;
            }
            replies.push_back(std::string(key) + "[" + std::string(rest) + "];");
            return true;
        };
        set_handlers["LOCK"] = [](state_entry, std::string_view, std::string_view,
                                  std::string_view, reply_list&) { return false; };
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
        const std::string message = get_value("TICKMSG");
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
        state["VOL"] = "-30";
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
