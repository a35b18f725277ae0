/*
 * Turns property reads and writes into command sequences, and the replies back into stored values.
 * A property backed by a reply checker hands out commands whose lambda passes the reply to that
 * checker; the checkers defined here call the virtual assign only after accepting the reply, so a
 * subclass can transform the value on its way in. Those lambdas capture the property by raw
 * pointer, so it must outlive the generators it hands out. An incoming line takes the same route
 * through try_handle. Write-only, multi-step and program-held properties use no checker and either
 * store the value at once or leave it alone.
 */
#include "device/basic_property_impl.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "device/basic_command.h"
#include "device/basic_command_generator.h"
#include "device/command_parser_impl.h"
#include "device/command_value_text.h"
#include "foundation/hex.h"

namespace qor {

namespace {

using mode = basic_command::validate_mode;

// query(d, c): the query-only form, both halves awaited, the answer handed to `parser`.
std::shared_ptr<command_parser> make_query(std::string d, std::string_view c,
                                           std::function<bool(std::string_view)> parser, mode m = mode::both) {
    return std::make_shared<command_parser>(std::move(parser), m, std::move(d), std::string(c));
}

// set-only(d, t): the request "<t>;", no reply awaited.
std::shared_ptr<basic_command> make_set_only(std::string d, std::string t) {
    return std::make_shared<basic_command>(mode::none, std::move(d), std::move(t), "", set_only);
}

// std::stoi / std::stod with their exceptions turned into a failed check.
template <class N, class F>
bool convert(std::string_view text, F f, N& out) {
    // A failed conversion leaves `out` untouched, and other exceptions still reach the caller.
    try {
        out = f(std::string(text));
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    } catch (const std::out_of_range&) {
        return false;
    }
}

// Shared by the integer and floating-point checkers. Nothing is assigned until all checks have
// passed, so a rejected reply keeps the last known value.
template <class N, class F>
bool numeric_check(base_basic_property_impl& p, std::string_view expected, std::string_view reply, F f) {
    if (reply.empty()) {
        return false;
    }
    N got{};
    if (!convert(reply, f, got)) {
        return false;
    }
    // Different texts may still be the same number: with "5.0" written and "5" answered, both
    // convert to 5.0 and the reply is accepted. Equal texts skip the second conversion, and an
    // empty `expected` (a plain read) skips the comparison altogether.
    if (!expected.empty() && expected != reply) {
        N want{};
        if (!convert(expected, f, want) || want != got) {
            return false;
        }
    }
    p.assign(got);
    return true;
}

int to_int(const std::string& s) { return std::stoi(s, nullptr, 10); }
double to_double(const std::string& s) { return std::stod(s); }

}  // namespace

// The whole name has to match once trailing NULs are gone: "passcode" with a counted NUL
// qualifies, "passcode2" does not.
bool is_sensitive_property_name(std::string_view name) {
    // Families pass their static names with the terminating NUL counted in the length.
    while (!name.empty() && name.back() == '\0') {
        name.remove_suffix(1);
    }
    return name == "check_passcode" || name == "passcode";
}

// Takes exactly one digit: "0" becomes false and "1" to "9" become true, while "" and "01" are
// rejected. After a write the reply must also equal the written text. The checkers are
// std::function objects filled at start-up, so a property built during another file's static
// initialisation could copy one that is still empty.
const base_basic_property_impl::checker_t base_basic_property_impl::boolean_checker =
    [](base_basic_property_impl& p, std::string_view expected, std::string_view reply) {
        if (!expected.empty() && reply != expected) {
            return false;
        }
        if (reply.size() != 1 || reply[0] < '0' || reply[0] > '9') {
            return false;
        }
        p.assign(reply[0] != '0');
        return true;
    };

// A plain read needs some text, so an empty answer is rejected; after a write the reply has to
// equal the written text exactly. The comparison uses the raw reply, before assign can transform
// it.
const base_basic_property_impl::checker_t base_basic_property_impl::string_checker =
    [](base_basic_property_impl& p, std::string_view expected, std::string_view reply) {
        if (expected.empty() ? reply.empty() : reply != expected) {
            return false;
        }
        p.assign(std::string(reply));
        return true;
    };

const base_basic_property_impl::checker_t base_basic_property_impl::int_checker =
    [](base_basic_property_impl& p, std::string_view expected, std::string_view reply) {
        return numeric_check<int>(p, expected, reply, to_int);
    };

const base_basic_property_impl::checker_t base_basic_property_impl::double_checker =
    [](base_basic_property_impl& p, std::string_view expected, std::string_view reply) {
        return numeric_check<double>(p, expected, reply, to_double);
    };

// Unlike the numeric checkers, this compares the written text literally, then requires the reply
// to parse before anything is assigned.
const base_basic_property_impl::checker_t base_basic_property_impl::version_checker =
    [](base_basic_property_impl& p, std::string_view expected, std::string_view reply) {
        if (!expected.empty() && reply != expected) {
            return false;
        }
        version_t v;
        if (!reply_parsing::parse_version_whole(reply, v)) {
            return false;
        }
        p.assign(v);
        return true;
    };

const base_basic_property_impl::checker_t base_basic_property_impl::accept_all_checker =
    [](base_basic_property_impl&, std::string_view, std::string_view) { return true; };

// ---- basic_property_impl

basic_property_impl::basic_property_impl(std::string_view name, std::string_view code, checker_t checker,
                                         std::vector<std::shared_ptr<command>>&& before,
                                         std::vector<std::shared_ptr<command>>&& after)
    : name(name), code(code), checker(std::move(checker)), before(std::move(before)), after(std::move(after)) {
    sensitive = is_sensitive_property_name(name);
}

std::string basic_property_impl::as_cmd_string(property_value const& v) { return to_string(v); }

// Stripping a passcode would silently send a different passcode, so a sensitive value is refused
// instead. An ordinary value just loses the offending characters: "a;b" is sent as "ab".
std::string basic_property_impl::command_value(property_value const& v) {
    const std::string t = as_cmd_string(v);
    return sensitive ? refuse_unsafe_command_chars(t) : strip_unsafe_command_chars(t);
}

// Copies the `before` list so the property can be read again, but the copies are shared pointers:
// successive generators hand out the same before and after command objects. Only the query in the
// middle is new each time.
std::unique_ptr<command_generator> basic_property_impl::check_value() {
    std::vector<std::shared_ptr<command>> cmds = before;
    auto q = make_query("check state", code,
                        [this](std::string_view text) { return checker(*this, std::string_view{}, text); });
    if (sensitive) {
        q->mark_sensitive();
    }
    cmds.push_back(std::move(q));
    cmds.insert(cmds.end(), after.begin(), after.end());
    return std::make_unique<ref_command_generator>(std::move(cmds));
}

// Never touches the stored value itself; that changes only when a reply passes the checker. The
// text is made first, so a refused value throws before any command exists, and the `before` and
// `after` commands take no part in a write.
std::unique_ptr<command_generator> basic_property_impl::set_value(property_value v) {
    const std::string t = command_value(v);
    std::vector<std::shared_ptr<command>> cmds;
    if (must_succeed) {
        // One command writes and then queries, and the checker receives the written text as
        // `expected`, so an answer with another value is rejected. The lambda holds its own copy
        // of `t` because it runs after this method has returned.
        auto c = std::make_shared<command_parser>(
            [this, t](std::string_view text) { return checker(*this, t, text); }, mode::both, "set value", code, t,
            &basic_command::always_matches_comparator);
        if (sensitive) {
            c->mark_sensitive();
        }
        cmds.push_back(std::move(c));
    } else {
        // Without must_succeed, code "AB" and value 5 give "AB5;" with no reply awaited, then
        // "AB?;". The query passes an empty `expected`, so whatever valid value the device reports
        // is stored, even if it differs from the one written.
        auto s = make_set_only("set value", code + t);
        auto q = make_query(
            "check state", code, [this](std::string_view text) { return checker(*this, std::string_view{}, text); },
            mode::getter_only);
        if (sensitive) {
            // This command's own code already contains the value, so the bare code is passed
            // explicitly; the default would record the secret as part of the code.
            s->mark_sensitive(code);
            q->mark_sensitive();
        }
        cmds.push_back(std::move(s));
        cmds.push_back(std::move(q));
    }
    return std::make_unique<ref_command_generator>(std::move(cmds));
}

// True means the stored value changed, not merely that the line was recognised. With 3 stored, a
// line carrying 3 returns false and one carrying 4 returns true.
bool basic_property_impl::try_handle(std::string_view line) {
    std::string text;
    if (!basic_command::try_get_result(code, line, text)) {
        return false;
    }
    // Copied before the checker runs, because the checker overwrites `value` through assign.
    const property_value before_value = value;
    if (!checker(*this, std::string_view{}, text)) {
        return false;
    }
    return !property_equals(value, before_value);
}

// ---- formatted

formated_basic_property_impl::formated_basic_property_impl(std::string&& format, std::string_view name,
                                                           std::string_view code, checker_t checker,
                                                           std::vector<std::shared_ptr<command>>&& before,
                                                           std::vector<std::shared_ptr<command>>&& after)
    : basic_property_impl(name, code, std::move(checker), std::move(before), std::move(after)),
      format(std::move(format)) {}

std::string formated_basic_property_impl::as_cmd_string(property_value const& v) {
    return std::visit(
        [this](const auto& x) -> std::string {
            using T = std::decay_t<decltype(x)>;
            // fmt::runtime moves the pattern check to run time, so a pattern that does not suit
            // the value's type throws fmt::format_error here. A bool prints as "true" with "{}"
            // but as "1" with "{:d}".
            if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, double> || std::is_same_v<T, int> ||
                          std::is_same_v<T, bool>) {
                return fmt::format(fmt::runtime(format), x);
            } else {
                return {};
            }
        },
        v);
}

// ---- hexadecimal text

void utf8_encoded_readonly_property::assign(property_value v) {
    // The checker has already accepted the reply when this runs, so undecodable text still counts
    // as a successful read and shows as "Error". Decodable text such as "4142" is stored as "AB".
    const auto bytes = hex::decode(std::get<std::string>(v));
    if (!bytes) {
        value = std::string("Error");
        return;
    }
    value = std::string(bytes->begin(), bytes->end());
}

// ---- synced versions

synced_version_t_property_impl::synced_version_t_property_impl(std::string_view name,
                                                               std::vector<std::string>&& codes)
    : name(name), versions(codes.size()), codes(std::move(codes)) {
    // The parameter has been moved from by now, hence `this->codes`. `versions` is declared before
    // `codes`, so it is sized from the parameter before the move; reversing the two fields would
    // size it from an emptied vector. Refusing an empty list also guarantees that check_value has
    // a minimum to take.
    if (this->codes.empty()) {
        throw std::invalid_argument("synced_version_t_property_impl needs at least one query code");
    }
    sensitive = is_sensitive_property_name(name);
}

void synced_version_t_property_impl::assign(property_value v) {
    current = std::get<version_t>(v);
    value = current;
}

std::unique_ptr<command_generator> synced_version_t_property_impl::check_value() {
    std::vector<std::shared_ptr<command>> cmds;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const bool last = i + 1 == codes.size();
        // `i` and `last` are captured by value because the replies arrive after the loop has
        // ended.
        cmds.push_back(make_query("check state", codes[i], [this, i, last](std::string_view text) {
            if (!version_checker(*this, std::string_view{}, text)) {
                return false;
            }
            // version_checker has just put this unit's version into `current` through assign. That
            // also sets `value`, which therefore shows single units until the last reply: answers
            // 1.2, 1.0, 1.1 pass through it in turn before the minimum, 1.0, replaces them.
            versions[i] = current;
            if (last) {
                assign(*std::min_element(versions.begin(), versions.end()));
            }
            return true;
        }));
    }
    return std::make_unique<ref_command_generator>(std::move(cmds));
}

// ---- command_property

command_property::command_property(std::string_view name, std::string_view code) : name(name), code(code) {
    sensitive = is_sensitive_property_name(name);
}

// An empty generator rather than null: there is nothing to ask the device.
std::unique_ptr<command_generator> command_property::check_value() {
    return std::make_unique<basic_command_generator>();
}

std::unique_ptr<command_generator> command_property::set_value(property_value v) {
    std::string t = to_string(v);
    t = sensitive ? refuse_unsafe_command_chars(t) : strip_unsafe_command_chars(t);
    auto gen = std::make_unique<basic_command_generator>();
    gen->emplace_command(mode::none, std::string(name), code + t, "", set_only);
    if (sensitive) {
        gen->at(0).mark_sensitive(code);
    }
    // With no reply to wait for, the value is recorded as soon as the command is built. Text is
    // kept in its sanitised form so that it matches what is sent; other types keep their original
    // alternative.
    if (std::holds_alternative<std::string>(v)) {
        value = std::move(t);
    } else {
        value = std::move(v);
    }
    return gen;
}

// ---- query_property

query_property::query_property(std::string_view name, std::vector<std::string>&& commands, std::string query)
    : name(name), commands(std::move(commands)), query(std::move(query)) {}

std::unique_ptr<command_generator> query_property::check_value() { return std::make_unique<basic_command_generator>(); }

// The argument is ignored and `value` stays as it was. Two commands A and B with query Q give
// "A;", "Q?;", "B;", "Q?;".
std::unique_ptr<command_generator> query_property::set_value(property_value) {
    auto gen = std::make_unique<basic_command_generator>();
    for (const auto& c : commands) {
        gen->emplace_command(mode::none, std::string(name), c, "", set_only);
        gen->emplace_command(mode::both, std::string(name), query);
    }
    return gen;
}

// ---- static

static_property_impl::static_property_impl(std::string_view name, property_value&& value, bool is_mutable)
    : name(name), value(std::move(value)), is_mutable(is_mutable) {}

// Null is returned whether or not the value was taken, so a caller has to read get_value to see if
// an immutable property ignored the write.
std::unique_ptr<command_generator> static_property_impl::set_value(property_value v) {
    if (is_mutable) {
        value = std::move(v);
    }
    return nullptr;
}

std::shared_ptr<static_property_impl> make_static_property_impl(std::string_view name, property_value&& value,
                                                                bool is_mutable) {
    return std::make_shared<static_property_impl>(name, std::move(value), is_mutable);
}

// The argument's type selects the overload and with it the stored alternative: true, 1 and 1.0 are
// kept as bool, int and double.
std::shared_ptr<static_property_impl> make_static_property(std::string_view name, bool value, bool is_mutable) {
    return make_static_property_impl(name, property_value{value}, is_mutable);
}

std::shared_ptr<static_property_impl> make_static_property(std::string_view name, int value, bool is_mutable) {
    return make_static_property_impl(name, property_value{value}, is_mutable);
}

std::shared_ptr<static_property_impl> make_static_property(std::string_view name, double value, bool is_mutable) {
    return make_static_property_impl(name, property_value{value}, is_mutable);
}

std::shared_ptr<static_property_impl> make_static_property(std::string_view name, std::vector<int> value,
                                                           bool is_mutable) {
    return make_static_property_impl(name, property_value{std::move(value)}, is_mutable);
}

std::shared_ptr<static_property_impl> make_static_property(std::string_view name, std::vector<std::string> value,
                                                           bool is_mutable) {
    return make_static_property_impl(name, property_value{std::move(value)}, is_mutable);
}

// Combines the single-digit checker with a set_value that gives null, so the flag changes only
// through accepted replies and lines.
std::shared_ptr<readonly_property_impl> make_readonly_boolean_property(std::string_view name, std::string_view code) {
    return std::make_shared<readonly_property_impl>(name, code, base_basic_property_impl::boolean_checker);
}

}  // namespace qor
