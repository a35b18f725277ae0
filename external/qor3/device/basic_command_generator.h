#pragma once
// Command generators over commands held by value, by owning pointer, and by shared pointer.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "device/basic_command.h"
#include "device/command_generator.h"

namespace qor {

class basic_command_generator : public command_generator {
public:
    void emplace(basic_command&& c) { commands.push_back(c); }
    // Constructs a basic_command from any of its forms and appends it.
    template <class... Args>
    void emplace_command(Args&&... args) {
        commands.emplace_back(std::forward<Args>(args)...);
    }
    basic_command& at(std::size_t index) { return commands.at(index); }
    std::size_t size() const { return commands.size(); }

    std::size_t approxCount() override { return commands.size(); }
    std::size_t approxPos() override { return cursor; }
    bool hasMore() override { return cursor < commands.size(); }
    command* pop() override { return &commands.at(cursor++); }
    void restart() override { cursor = 0; }

    std::vector<basic_command> commands;
    std::size_t cursor = 0;
};

class basic_pcommand_generator : public command_generator {
public:
    basic_pcommand_generator() = default;
    basic_pcommand_generator(const basic_pcommand_generator&) = delete;
    basic_pcommand_generator& operator=(const basic_pcommand_generator&) = delete;
    // The last command goes first.
    ~basic_pcommand_generator() override {
        while (!commands.empty()) {
            commands.pop_back();
        }
    }

    void append_command(std::unique_ptr<command> c) { commands.push_back(std::move(c)); }
    // Commands call it while their reply is judged, to make the generator repeat or skip
    // steps; it takes effect at the next pop. A position past the end changes nothing.
    void move_to_pos(std::size_t pos) {
        if (pos <= commands.size()) {
            cursor = pos;
        }
    }
    std::size_t current_pos() const { return cursor; }

    std::size_t approxCount() override { return commands.size(); }
    std::size_t approxPos() override { return cursor; }
    bool hasMore() override { return cursor < commands.size(); }
    command* pop() override { return commands.at(cursor++).get(); }
    void restart() override { cursor = 0; }

    std::vector<std::unique_ptr<command>> commands;
    std::size_t cursor = 0;
};

// Over shared pointers, which keep the commands alive (T = std::shared_ptr<command>).
template <class T>
class ref_command_generator_t : public command_generator {
public:
    ref_command_generator_t() = default;
    explicit ref_command_generator_t(std::vector<T> commands) : commands(std::move(commands)) {}

    std::size_t approxCount() override { return commands.size(); }
    std::size_t approxPos() override { return cursor; }
    bool hasMore() override { return cursor < commands.size(); }
    command* pop() override { return &*commands.at(cursor++); }
    void restart() override { cursor = 0; }

    std::vector<T> commands;
    std::size_t cursor = 0;
};

using ref_command_generator = ref_command_generator_t<std::shared_ptr<command>>;

}  // namespace qor
