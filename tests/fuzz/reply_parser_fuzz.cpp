// Feeds arbitrary bytes to a device's reply path: the framer splits them into reply lines, and
// every line goes to query commands with each kind of reply parser and to the firmware resume
// query. Refusals are fine; a crash, a leak or undefined behaviour is a finding.

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <memory>
#include <string>

#include "device/command_parser_impl.h"
#include "device/reply_framer.h"
#include "device/resummable_updates_command_generator.h"

namespace fuzz_enums {
enum class selection : std::uint32_t {};
}  // namespace fuzz_enums

template <>
struct qor::parsed_enum_size<fuzz_enums::selection> {
    static constexpr std::uint32_t value = 11;
};

namespace {

using qor::command_parser;
using mode = qor::basic_command::validate_mode;

struct targets {
    bool flag = false;
    fuzz_enums::selection selection{};
    double number = 0.0;
    qor::version_t version{};
    char letter = 0;
    std::string text;
};

void offer(std::string_view line, targets& t) {
    command_parser parsers[] = {
        command_parser(command_parser::selection_parser(t.flag), mode::getter_only, "flag", "QORV"),
        command_parser(command_parser::selection_parser(t.selection), mode::getter_only, "selection", "HGT"),
        command_parser(command_parser::selection_parser(t.number), mode::getter_only, "level", "REFL"),
        command_parser(command_parser::selection_parser(t.version), mode::getter_only, "version", "MCUV"),
        command_parser(command_parser::selection_parser(t.letter), mode::getter_only, "unit", "UNIT"),
        command_parser(command_parser::selection_parser(t.text), mode::getter_only, "name", "NAME"),
        command_parser(command_parser::make_equality_parser("1A2B"), mode::getter_only, "check", "CRC"),
    };
    for (auto& p : parsers) {
        (void)p.verify_getter(line);
    }
    // The value parsers on the whole line as well, without a code in front.
    std::uint64_t hex = 0;
    double d = 0.0;
    qor::version_t v{};
    std::uint32_t word = 0;
    (void)qor::reply_parsing::parse_hex_whole(line, hex);
    (void)qor::reply_parsing::parse_double_whole(line, d);
    (void)qor::reply_parsing::parse_version_whole(line, v);
    (void)qor::parse_hex_word(line, word);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A resume query of an upload with a few recorded points, as a firmware update has.
    static auto& upload = *[] {
        auto* g = new qor::resummable_updates_command_generator(128);
        for (int i = 0; i < 3; ++i) g->append_command(std::make_unique<qor::basic_command>(mode::both, "block", "PRGB0"));
        g->resume_points[0] = {0, 0, 1};
        g->resume_points[128] = {0x12345678u, 128, 2};
        return g;
    }();
    qor::resummable_updates_command_generator::resume_command resume(&upload, "resume", "PRGR0");

    // The first byte, when there is one, chooses the size of the reads the bytes arrive in.
    const std::size_t chunk = size > 0 ? 1 + data[0] % 64 : 1;
    qor::reply_framer framer;
    targets t;
    for (std::size_t at = size > 0 ? 1 : 0; at < size; at += chunk) {
        const std::size_t n = std::min(chunk, size - at);
        framer.feed(reinterpret_cast<const char*>(data + at), n);
        while (auto line = framer.pop_line()) {
            offer(*line, t);
            (void)resume.verify_getter(*line);
            upload.restart();
        }
    }
    return 0;
}
