/*
 * Drains a command generator into plain strings that tests can compare and print.
 */
#pragma once
// The texts a command generator would send, for comparing with the expected protocol.

#include <ostream>
#include <string>
#include <vector>

#include "device/command_generator.h"

namespace qor::test {

struct sent_command {
    std::string description;
    std::string setter;
    std::string getter;

    bool operator==(const sent_command&) const = default;
};

// Prints the members as a braced initialiser, in the order an expected value lists them.
inline std::ostream& operator<<(std::ostream& os, const sent_command& c) {
    return os << "{\"" << c.description << "\", \"" << c.setter << "\", \"" << c.getter << "\"}";
}

// The first restart makes the list complete whatever was popped before; the second leaves the
// generator at its start for the next reader.
inline std::vector<sent_command> texts_of(command_generator& g) {
    std::vector<sent_command> out;
    g.restart();
    while (g.hasMore()) {
        command* c = g.pop();
        out.push_back({std::string(c->description()), std::string(c->setter().text), std::string(c->getter().text)});
    }
    g.restart();
    return out;
}

inline std::vector<std::string> setters_of(command_generator& g) {
    std::vector<std::string> out;
    for (auto const& c : texts_of(g)) {
        out.push_back(c.setter);
    }
    return out;
}

}  // namespace qor::test
