/*
 * Keeps a speaker pair's state in a context that query replies fill. make_context returns a reader
 * whose commands write straight into the context returned beside it, and the accessors interpret
 * those fields. A change is a list of steps built up front; its last step repeats the queries, so
 * the context shows the new side or name only after the device has reported it.
 */
#pragma once
// A pairing manager for tests, shaped like a speaker pair's: three queries read the paired flag
// ("BTPAIR"), the side letter ("CHAN") and the name ("IDF"); a change is "CHAN<L|R>" and
// "IDF<name>" (each followed by a reconnect, no reply awaited), an unpair "BTRST" that may fail
// (its echo is awaited, so a device can refuse it; reconnect after it), then the three queries.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "device/basic_command_generator.h"
#include "device/pairing_manager.h"
#include "device/special_commands.h"

namespace qor::test {

struct scripted_pairing_context : pairing_manager_context {
    bool paired = false;
    char side = 'L';
    std::string name = "PAIR01";
    // No query writes this field, so it stays at 14 unless a test sets it.
    unsigned long max_length = 14;
};

class scripted_pairing_manager : public pairing_manager {
public:
    using mode = basic_command::validate_mode;

    context_and_reader make_context() const override {
        auto context = std::make_unique<scripted_pairing_context>();
        // The reader keeps a plain pointer to the context. Moving the unique_ptr leaves the object
        // at the same address, but the context must outlive every run of the reader.
        auto reader = queries(*context);
        return {std::move(reader), std::move(context)};
    }
    std::vector<Speaker_ID> speakers_for_type(unsigned long type) const override {
        // A type is an index into names: 0 is Left, 1 is Right. Any other number counts as left,
        // here and in set_name_and_type_commands.
        return {type == 1 ? Speaker_ID::FRONT_RIGHT : Speaker_ID::FRONT_LEFT};
    }
    std::vector<std::string> const& type_names() const override { return names; }
    unsigned long type_of(pairing_manager_context const& c) const override { return as(c).side == 'R' ? 1 : 0; }
    // Strips the left padding that set_name_and_type_commands adds; a name of spaces alone reads
    // as empty.
    std::string name_of(pairing_manager_context const& c) const override {
        const auto& n = as(c).name;
        const auto first = n.find_first_not_of(' ');
        return first == std::string::npos ? std::string() : n.substr(first);
    }
    unsigned long max_name_length(pairing_manager_context const& c) const override { return as(c).max_length; }
    bool is_paired(pairing_manager_context const& c) const override { return as(c).paired; }
    std::unique_ptr<command_generator> identify_commands(pairing_manager_context& c) const override {
        const std::string p(1, as(c).side == 'R' ? 'r' : 'l');
        auto g = std::make_unique<basic_command_generator>();
        g->emplace_command(mode::both, "Start Tone", p + "TSS", "1");
        g->emplace_command(mode::both, "Stop Tone", p + "TSS", "0");
        return g;
    }
    std::vector<pairing_step> set_name_and_type_commands(pairing_manager_context& c, std::string name,
                                                         unsigned long type) const override {
        if (throw_on_build) {
            throw std::runtime_error("no steps today");
        }
        auto& context = as(c);
        // Pads on the left to 14 characters: "KITCHEN" has 7, so 7 spaces go in front. A name of
        // 14 or more is sent as it is.
        if (name.size() < 14) {
            name.insert(0, 14 - name.size(), ' ');
        }
        std::vector<pairing_step> steps;
        // The first flag of a step asks for a reconnect after it, the second lets it fail. The
        // queries must come last, as no earlier step writes to the context.
        steps.push_back({set_only_step("set l/r", std::string("CHAN") + (type == 1 ? 'R' : 'L')), true, false});
        steps.push_back({set_only_step("set name", "IDF" + name), true, false});
        steps.push_back({unpair_step(), true, true});
        steps.push_back({queries(context), false, false});
        return steps;
    }

    std::vector<std::string> names{"Left", "Right"};
    bool throw_on_build = false;

private:
    // A context of another type makes the reference cast throw std::bad_cast.
    static scripted_pairing_context& as(pairing_manager_context& c) { return dynamic_cast<scripted_pairing_context&>(c); }
    static scripted_pairing_context const& as(pairing_manager_context const& c) {
        return dynamic_cast<scripted_pairing_context const&>(c);
    }

    static std::unique_ptr<command_generator> set_only_step(std::string description, std::string request) {
        auto g = std::make_unique<basic_command_generator>();
        g->emplace_command(mode::none, std::move(description), std::move(request), std::string_view{}, set_only);
        return g;
    }

    // Waits for an answer, so that a device can refuse it.
    static std::unique_ptr<command_generator> unpair_step() {
        auto g = std::make_unique<basic_command_generator>();
        g->emplace_command(mode::setter_only, "force unpair", "BTRST", std::string_view{}, set_only);
        return g;
    }

    static std::unique_ptr<command_generator> queries(scripted_pairing_context& context) {
        auto g = std::make_unique<basic_pcommand_generator>();
        auto* ctx = &context;
        auto add = [&](const char* description, const char* code, std::function<void(std::string_view)> store) {
            auto cmd = std::make_unique<callback_command>(mode::getter_only, description, code, nullptr);
            auto* raw = cmd.get();
            // The callback needs its own command's address, so it is set after construction; the
            // command holds the callback, so raw stays valid whenever it runs.
            cmd->callback = [raw, store] {
                store(raw->result_value());
                return VGR::done;
            };
            g->append_command(std::move(cmd));
        };
        // Only an exact "1" means paired and, below, only an exact "R" means right; any other
        // answer, even an empty one, gives unpaired or left.
        add("pairing check", "BTPAIR", [ctx](std::string_view v) { ctx->paired = v == "1"; });
        add("primary l/r check", "CHAN", [ctx](std::string_view v) { ctx->side = v == "R" ? 'R' : 'L'; });
        add("friendly name check", "IDF", [ctx](std::string_view v) { ctx->name = std::string(v); });
        return g;
    }
};

}  // namespace qor::test
