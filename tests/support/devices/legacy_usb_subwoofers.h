#pragma once
// The device side of an older USB subwoofer, to put behind a fake_usb_device's `respond`: it
// answers every single-letter command with an empty line, "V2;" with the identity of the
// firmware that runs ("b;" starts the loader, "B;" leaves it), and "H;", "S;", "A;" with the
// values last set. After "u<n>;" it takes the next 2n + 4 bytes as the raw block and answers
// once they are all in. Replies can be scripted per command for the next times it arrives.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qor::test {

struct fake_older_subwoofer {
    fake_older_subwoofer(std::string normal_id, std::string programming_id)
        : normal_id(std::move(normal_id)), programming_id(std::move(programming_id)) {}

    std::string normal_id;
    std::string programming_id;
    bool programming = false;
    // The values of "h", "s" and "a", as the device last took them.
    std::map<char, std::string> stored;
    // Replaces the usual answer to a command, once per entry, oldest first.
    std::map<std::string, std::deque<std::string>> scripted;

    // What arrived: the texts in order, and each raw block.
    std::vector<std::string> commands;
    std::vector<std::vector<std::uint8_t>> blocks;

    // The function for fake_usb_device::respond; it keeps this object alive.
    static std::function<std::string(std::string const&)> responder(std::shared_ptr<fake_older_subwoofer> device);

    std::string answer(std::string const& written);

private:
    std::string usual_answer(std::string const& text);

    std::size_t raw_expected_ = 0;
    std::vector<std::uint8_t> raw_;
};

}  // namespace qor::test
