/*
 * Plays the device end of a text protocol in which the host writes a string and gets the reply
 * back from the same call. `answer` has two states: while `raw_expected_` is above zero, writes
 * are collected as block bytes; otherwise each write is taken as one command. `usual_answer` works
 * out the normal reply and changes the device's state, and its "u" command switches `answer` to
 * collecting. An empty return means that no reply is due yet.
 */
#include "support/devices/legacy_usb_subwoofers.h"

#include <string_view>

namespace qor::test {

std::function<std::string(std::string const&)> fake_older_subwoofer::responder(
    std::shared_ptr<fake_older_subwoofer> device) {
    return [device](std::string const& written) { return device->answer(written); };
}

std::string fake_older_subwoofer::answer(std::string const& written) {
    if (raw_expected_ > 0) {
        raw_.insert(raw_.end(), written.begin(), written.end());
        if (raw_.size() < raw_expected_) return {};
        blocks.push_back(std::move(raw_));
        // A moved-from vector has unspecified contents, so it is cleared before the next block.
        raw_.clear();
        raw_expected_ = 0;
        return "\n";
    }
    commands.push_back(written);
    // This runs even when a scripted reply replaces its result, so the command still changes the
    // device: a scripted "b;" starts programming mode all the same.
    std::string usual = usual_answer(written);
    if (auto it = scripted.find(written); it != scripted.end() && !it->second.empty()) {
        std::string reply = std::move(it->second.front());
        it->second.pop_front();
        return reply;
    }
    return usual;
}

std::string fake_older_subwoofer::usual_answer(std::string const& text) {
    // At least one character must precede the semicolon, which makes `body[0]` valid below.
    if (text.size() < 2 || text.back() != ';') return "!\n";
    const std::string_view body = std::string_view(text).substr(0, text.size() - 1);
    if (body == "V2") return (programming ? programming_id : normal_id) + "\n";
    if (body == "b") {
        programming = true;
        return "\n";
    }
    if (body == "B") {
        programming = false;
        return "\n";
    }
    if (body.size() == 1 && (body[0] == 'H' || body[0] == 'S' || body[0] == 'A')) {
        // "H" reads the entry under 'h'; a value that was never set gives an empty line.
        return stored[static_cast<char>(body[0] - 'A' + 'a')] + "\n";
    }
    if (body.size() > 1 && (body[0] == 'h' || body[0] == 's' || body[0] == 'a')) {
        stored[body[0]] = std::string(body.substr(1));
        return "\n";
    }
    if (body[0] == 'u') {
        // Half the image length in hexadecimal; the block carries the image and a check value.
        raw_expected_ = 2 * std::stoul(std::string(body.substr(1)), nullptr, 16) + 4;
        return {};
    }
    return "\n";
}

}  // namespace qor::test
