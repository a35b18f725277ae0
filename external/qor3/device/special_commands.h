#pragma once
// Query commands that do more once their query is answered: sleep, call back, or check and
// keep the value.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <thread>

#include "device/basic_command.h"

namespace qor {

// Sleeps `sleep_for` on the engine's thread once the query is answered.
class sleep_command : public basic_command {
public:
    sleep_command(validate_mode mode, std::string description, std::string code, std::chrono::milliseconds sleep)
        : basic_command(mode, std::move(description), std::move(code)), sleep_for(sleep) {}

    VGR verify_getter(std::string_view reply) override {
        const VGR r = basic_command::verify_getter(reply);
        if (r == VGR::done && sleep_for.count() > 0) {
            std::this_thread::sleep_for(sleep_for);
        }
        return r;
    }

    std::chrono::milliseconds sleep_for;
};

// Once the query is answered the callback decides: poll state, ask for a rerun, or move its
// generator. An empty callback throws std::bad_function_call.
class callback_command : public basic_command {
public:
    callback_command(validate_mode mode, std::string description, std::string code, std::function<VGR()> cb)
        : basic_command(mode, std::move(description), std::move(code)), callback(std::move(cb)) {}

    VGR verify_getter(std::string_view reply) override {
        const VGR r = basic_command::verify_getter(reply);
        return r == VGR::done ? callback() : r;
    }

    std::function<VGR()> callback;
};

// What a validator makes of a reply value it has read.
enum class value_check : std::int32_t {
    rejected,    // the command fails and nothing is stored
    passed,      // the value is stored and the passed flag, if any, set
    // The value is stored and the command completes, the passed flag keeping its value; a
    // command without a flag has no one to tell, so it fails instead.
    not_passed,
};

// A query whose answer is parsed as a T by the validator V and stored through a pointer to a
// caller-owned T. V is a callable type: V{}(std::string_view text, T& out) returns a bool (true
// for passed, false for rejected) or a value_check; a rejected value leaves the stored value
// alone. `passed`, when not null, is set once a value passes.
template <class T, class V>
class value_checker_command : public basic_command {
public:
    value_checker_command(validate_mode mode, std::string description, std::string code, T* target,
                          bool* passed = nullptr, V v = V{})
        : basic_command(mode, std::move(description), std::move(code)),
          target(target),
          passed(passed),
          validator(std::move(v)) {}

    VGR verify_getter(std::string_view reply) override {
        const VGR r = basic_command::verify_getter(reply);
        if (r != VGR::done) {
            return r;
        }
        T parsed{};
        const value_check check = judge(result_value(), parsed);
        if (check == value_check::rejected || (check == value_check::not_passed && !passed)) {
            return VGR::failed;
        }
        *target = std::move(parsed);
        if (check == value_check::passed && passed) {
            *passed = true;
        }
        return VGR::done;
    }

    T* target;
    bool* passed;
    V validator;

private:
    value_check judge(std::string_view text, T& out) {
        if constexpr (std::is_same_v<decltype(validator(text, out)), bool>) {
            return validator(text, out) ? value_check::passed : value_check::rejected;
        } else {
            return validator(text, out);
        }
    }
};

// The same, keeping the value inside the command (for commands that live in a shared pointer).
template <class T, class V>
class contained_value_checker_command : public value_checker_command<T, V> {
public:
    using validate_mode = basic_command::validate_mode;
    contained_value_checker_command(validate_mode mode, std::string description, std::string code,
                                    bool* passed = nullptr, V v = V{})
        : value_checker_command<T, V>(mode, std::move(description), std::move(code), nullptr, passed,
                                      std::move(v)) {
        this->target = &value;
    }
    contained_value_checker_command(const contained_value_checker_command& other)
        : value_checker_command<T, V>(other), value(other.value) {
        this->target = &value;
    }

    T value{};
};

}  // namespace qor
