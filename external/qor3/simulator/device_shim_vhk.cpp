/*
 * Simulates receivers of two families, whose key names partly differ, and stores the coefficient
 * pages sent to them. "QORBLK" sets fill staging_ in pieces, "QORBWR" copies it to a page, and the
 * "QORBCK" and "QORFCK" queries return check values of the staging area and of a page. "PRGS0" and
 * "PRGF0" clear and set the valid flag. Handlers run under the base's mutex, which orders their
 * use of staging_, while pages_ has its own mutex so that page() can be called from other threads.
 */
#include "simulator/device_shim_vhk.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "foundation/crc32.h"
#include "simulator/receiver_demo_models.h"

namespace qor::device_shim {

namespace {

constexpr std::size_t OFFSET_DIGITS = 4;
constexpr std::size_t WORD_DIGITS = 8;
constexpr std::size_t BLOCK_TRANSFER_WORDS = 32;
// Four offset digits and 32 words of eight digits make 260 characters, the one length "QORBLK"
// accepts.
constexpr std::size_t BLOCK_VALUE_LENGTH = OFFSET_DIGITS + BLOCK_TRANSFER_WORDS * WORD_DIGITS;

constexpr int INPUT_TABLE_SIZE = 30;
constexpr int PROFILE_COUNT = 4;
constexpr int CORRECTION_PROFILES = 4;
constexpr int CORRECTION_SPEAKER_SETS = 7;

// The whole group as one hexadecimal number, or nothing when any character is left over.
std::optional<std::uint32_t> parse_hex_group(std::string_view group) {
    std::uint32_t value = 0;
    const char* end = group.data() + group.size();
    // from_chars stops at the first character that is not a hexadecimal digit, so the end must be
    // checked too: "00FF" gives 255, while "00FG" stops at 'G' and is refused. A sign, a "0x"
    // prefix or a value above 32 bits also gives nothing.
    const auto [at, error] = std::from_chars(group.data(), end, value, 16);
    if (group.empty() || error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

// The page a "QORBWR" value or a "QORFCK" rest names, when it is a valid one.
std::optional<std::size_t> parse_page(std::string_view text) {
    // The page number needs all eight digits, so "2" is refused where "00000002" is read as 2. The
    // range check below keeps the result usable as an index into pages_.
    if (text.size() != WORD_DIGITS) {
        return std::nullopt;
    }
    const auto page = parse_hex_group(text);
    if (!page || *page >= VHK_PAGE_COUNT) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*page);
}

std::string upper_hex(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // The cast keeps bytes from 0x80 upwards from being widened as negative numbers. "Demo"
        // becomes "44656D6F".
        out += fmt::format("{:02X}", static_cast<unsigned char>(c));
    }
    return out;
}

// The keys a connection's end puts back; their defaults are the same values.
void put_volatile_keys(nlohmann::json& s, bool current) {
    // The flag must be the one the state was built with; the other value would add the other
    // family's keys and leave the real ones unreset.
    s[current ? "CTRL0" : "QORREQ"] = "0";
    s["QORENS"] = "0";
    s[current ? "Z1QORMEN" : "QORMEN"] = "0";
    s[current ? "Z1QORPRC" : "QORPRC"] = "0";
    s[current ? "Z1QORCRP" : "QORCRP"] = "0";
    for (const char* key : {"QORBLK", "QORBCK", "QORFCK", "QORBWR"}) {
        s[key] = "";
    }
    s[current ? "Z1QORCLS" : "QORCLS"] = "0";
}

void put_zones_and_levels(nlohmann::json& s) {
    const std::pair<const char*, const char*> zones[] = {
        {"Z1POW", "0"},  {"Z1MUT", "0"},  {"Z2POW", "0"},  {"Z2MUT", "0"},     {"Z1VOL", "-30"},
        {"Z1PVOL", "30"}, {"Z2VOL", "-40"}, {"Z2PVOL", "20"}, {"Z1INP", "1"},     {"Z2INP", "1"},
        {"GCMVS", "0"},  {"Z1ALM", "00"}, {"Z1SMD", "0"},  {"Z1TON0", "0"},    {"Z1TON1", "0"},
        {"Z1SIM", "00"}, {"GCDU", "1"},   {"Z1QORCLO", "-6.0"},
    };
    for (const auto& [key, value] : zones) {
        s[key] = value;
    }
    // Twenty codes, '0' to '9' and then 'A' to 'J', give "Z1LEV0" to "Z1LEVJ".
    for (const char code : std::string_view("0123456789ABCDEFGHIJ")) {
        s[fmt::format("Z1LEV{}", code)] = "0";
    }
}

void put_inputs(nlohmann::json& s, bool compact) {
    s["ICN"] = "3";
    const char* names[] = {"HDMI 1", "HDMI 2", "Play-Fi"};
    for (int i = 0; i < 3; ++i) {
        s[fmt::format("ISN{:02}", i + 1)] = names[i];
        s[fmt::format("ILN{:02}", i + 1)] = names[i];
    }
    s["SIP"] = "1";
    s["FPB"] = "1";
    // In the compact form input 1 is "496E7075742031": six bytes for "Input " and 31 for the
    // character '1'. Input 10 ends in 3A, since a single byte carries the number.
    for (int n = 1; n <= INPUT_TABLE_SIZE; ++n) {
        s[fmt::format("IS{}QOR", n)] = "1";
        // The compact receiver keeps its input names as hexadecimal text: "Input " and the
        // character 48 + n.
        s[fmt::format("IS{}IN", n)] =
            compact ? fmt::format("{}{:02X}", upper_hex("Input "), 48 + n) : fmt::format("Input {}", n);
    }
}

void put_speaker_profiles(nlohmann::json& s) {
    for (const char* key : {"SS3DH1", "SS3DH2", "SS3DH3", "SS3DHL", "SSAMH2", "SSAMH1", "SSAMB", "SSAMS", "SSAMF"}) {
        s[key] = "0";
    }
    // Profiles count from 1 in these keys but from 0 in the correction tables, where "QORPNM0"
    // holds "Profile1".
    for (int p = 1; p <= PROFILE_COUNT; ++p) {
        s[fmt::format("SSSP{}0", p)] = fmt::format("Profile {}", p);
        for (const char field : std::string_view("16789ABC")) {
            s[fmt::format("SSSP{}{}", p, field)] = "0";
        }
        // The index is one hexadecimal digit, so the last of the sixteen entries for profile 1 is
        // "BMSP1F".
        for (int j = 0; j < 16; ++j) {
            for (const char* table : {"BMSP", "LCSP", "LPSP"}) {
                s[fmt::format("{}{}{:X}", table, p, j)] = "0";
            }
        }
        // Level and distance also run over the height-2 and height-3 speakers, codes G to J.
        for (const char code : std::string_view("GHIJ")) {
            s[fmt::format("LCSP{}{}", p, code)] = "0";
            s[fmt::format("LPSP{}{}", p, code)] = "0";
        }
    }
    s["PRGS0"] = "0";
    s["PRGF0"] = "0";
    s["PRGB0"] = "0";
}

void put_correction_tables(nlohmann::json& s) {
    for (int p = 0; p < CORRECTION_PROFILES; ++p) {
        s[fmt::format("QORPNM{}", p)] = fmt::format("Profile{}", p + 1);
        s[fmt::format("QORCLS{}", p)] = "0";
        s[fmt::format("QORSM0{}", p)] = "0";
        for (int set = 0; set < CORRECTION_SPEAKER_SETS; ++set) {
            s[fmt::format("QORSES{}{}", p, set)] = "1";
            s[fmt::format("QORXOS{}{}", p, set)] = "80";
        }
        // Levels have twelve single-character codes, '0' to 'B', while the two tables above have
        // one entry per speaker set.
        for (const char c : std::string_view("0123456789AB")) {
            s[fmt::format("QORSLS{}{}", p, c)] = "0.0";
        }
    }
    s["QORBAS"] = "0";
    s["QORH2A"] = "0";
    s["QORH1S"] = "0";
    s["QORH2S"] = "3";
}

}  // namespace

nlohmann::json make_vhk_default_state(bool current_family, bool compact) {
    // The compact variant exists only within the current family, so the flag is dropped otherwise.
    // The constructor applies the same rule to compact_.
    compact = compact && current_family;
    const char* friendly = !current_family ? "Demo_Receiver" : compact ? "Demo_Compact" : "Demo_Processor";
    const std::string_view model =
        !current_family ? EARLIER_RECEIVER_MODEL_CODES[EARLIER_RECEIVER_DEMO_TYPE]
        : compact       ? CURRENT_RECEIVER_MODEL_CODES[COMPACT_RECEIVER_DEMO_INDEX]
                        : CURRENT_RECEIVER_MODEL_CODES[CURRENT_PROCESSOR_DEMO_INDEX];

    nlohmann::json s = nlohmann::json::object();
    s[KEY_FRIENDLY_NAME] = friendly;
    s[KEY_BRAND_NAME] = "Verrin";
    s[KEY_SERIAL_NUMBER] = "DEMO";
    s[KEY_STYLE] = "lyd_pre";
    s[KEY_MODEL_NAME] = std::string(model);
    s["IDS"] = !current_family ? "42.0.0" : compact ? "00.88" : "00.99";
    if (current_family) {
        s["GCDN"] = upper_hex(friendly);
    }

    put_zones_and_levels(s);
    // The families differ in the starting value as well as the name: the current one begins with
    // "0", the earlier one with "1".
    if (current_family) {
        s["Z1QORVAL"] = "0";
    } else {
        s["QORVAL"] = "1";
        s["Z1QOR"] = "0";
    }
    if (compact) {
        s["Z1BAL"] = "3.5";
        s["FTSC"] = "1";
        s["FTST"] = "peskbay";
        s["FTGH"] = "0";
    }
    s["NMSVER"] = "1.103.116";
    s["IDF"] = s[KEY_FRIENDLY_NAME];
    s["IDN"] = s[KEY_SERIAL_NUMBER];
    put_inputs(s, compact);
    if (current_family) {
        // This also creates "PRGS0" and "PRGF0". Since the base looks for a key in the state
        // before its handler, those two handlers are reached in the earlier family only if the
        // loaded state brings the keys.
        put_speaker_profiles(s);
    }
    put_correction_tables(s);
    s[current_family ? "Z1QORUPL" : "QORUPL"] = "";
    s[current_family ? "Z1QORNAM" : "QORNAM"] = "";
    // A key that put_volatile_keys writes must be here from the start, because a command whose key
    // is absent is refused before any handler is tried.
    put_volatile_keys(s, current_family);
    return s;
}

std::uint32_t vhk_check_value(const vhk_block& words) {
    // The chain is begun and ended once around the whole block, so the result is one value over
    // all words in their order and not a combination of separate ones.
    unsigned c = crc32_chain_begin();
    for (const std::uint32_t word : words) {
        c = crc32_chain32(word, c);
    }
    return crc32_chain_end(c);
}

device_shim_vhk::device_shim_vhk(std::string path, std::istream&& input, bool current_family, bool compact)
    : device_shim(std::move(path), std::move(input), make_vhk_default_state(current_family, compact)),
      current_family_(current_family),
      compact_(compact && current_family),
      pages_(VHK_PAGE_COUNT, vhk_block{}) {
    // pages_ already has its full size, zero-filled, by now. Handlers must be in place before
    // start, as the worker reads both.
    register_handlers();
    start();
}

device_shim_vhk::~device_shim_vhk() {
    // Joins the worker while staging_, pages_ and the handlers' target object still exist.
    shutdown();
}

// Returns a copy made under the lock, so the caller's block cannot change during a later "QORBWR".
// An index past the end gives a block of zeros.
vhk_block device_shim_vhk::page(std::size_t index) const {
    std::lock_guard lock(pages_mutex_);
    return index < pages_.size() ? pages_[index] : vhk_block{};
}

const char* device_shim_vhk::valid_key() const noexcept {
    return current_family_ ? "Z1QORVAL" : "QORVAL";
}

void device_shim_vhk::register_handlers() {
    // The offset counts words, not digits or bytes: "0020" puts the 32 words at positions 32 to 63
    // of staging_. The value itself is not kept in the state, so its entry stays as it was.
    set_handlers["QORBLK"] = [this](state_entry, std::string_view, std::string_view, std::string_view value,
                                    reply_list& replies) {
        if (value.size() != BLOCK_VALUE_LENGTH) {
            return false;
        }
        // Four digits reach at most 65535, so adding the block length in the check below cannot
        // wrap around.
        const auto offset = parse_hex_group(value.substr(0, OFFSET_DIGITS));
        // A block reaching past the staging area is refused whole, before any word lands.
        if (!offset || *offset + BLOCK_TRANSFER_WORDS > VHK_BLOCK_WORDS) {
            return false;
        }
        for (std::size_t i = 0; i < BLOCK_TRANSFER_WORDS; ++i) {
            const auto word = parse_hex_group(value.substr(OFFSET_DIGITS + i * WORD_DIGITS, WORD_DIGITS));
            if (!word) {
                return false;
            }
            staging_[*offset + i] = *word;
        }
        replies.emplace_back(";");
        return true;
    };
    set_handlers["QORBWR"] = [this](state_entry entry, std::string_view, std::string_view, std::string_view value,
                                    reply_list& replies) {
        const auto page = parse_page(value);
        if (!page) {
            return false;
        }
        {
            // Taken while the base's mutex is already held. Code that holds pages_mutex_ must
            // therefore never ask for the base's mutex, or the two could deadlock.
            std::lock_guard lock(pages_mutex_);
            // Copies the whole staging area, which keeps its contents; words that no later
            // "QORBLK" overwrites go into the next page too.
            pages_[*page] = staging_;
        }
        *entry = std::string(value);
        replies.emplace_back(";");
        return true;
    };
    set_handlers["PRGS0"] = [this](state_entry entry, std::string_view, std::string_view, std::string_view value,
                                   reply_list& replies) {
        auto& s = state();
        // Only a value beginning with '1' clears the flag, and a state without the flag does not
        // gain one. The value is stored either way.
        if (!value.empty() && value.front() == '1' && s.contains(valid_key())) {
            s[valid_key()] = "0";
        }
        *entry = std::string(value);
        replies.emplace_back(";");
        return true;
    };
    // The value sent is ignored: any set marks the upload valid and stores "1".
    set_handlers["PRGF0"] = [this](state_entry entry, std::string_view, std::string_view, std::string_view,
                                   reply_list& replies) {
        auto& s = state();
        if (s.contains(valid_key())) {
            s[valid_key()] = "1";
        }
        *entry = "1";
        replies.emplace_back(";");
        return true;
    };
    // Covers all of staging_, not just the last block, so a client can compare it before writing
    // the page. Text after the key is ignored.
    query_handlers["QORBCK"] = [this](state_entry, std::string_view key, std::string_view, reply_list& replies) {
        replies.push_back(fmt::format("{}{:08X};", key, vhk_check_value(staging_)));
        return true;
    };
    query_handlers["QORFCK"] = [this](state_entry, std::string_view key, std::string_view rest,
                                      reply_list& replies) {
        const auto page = parse_page(rest);
        if (!page) {
            return false;
        }
        // The reply repeats the page before its check value: "QORFCK00000002?" is answered with
        // "QORFCK00000002" and eight more digits, if that page exists. page() takes pages_mutex_
        // itself, so this handler must not hold it; "this->" is needed because the local variable
        // hides the method.
        replies.push_back(fmt::format("{}{:08X}{:08X};", key, *page, vhk_check_value(this->page(*page))));
        return true;
    };
}

void device_shim_vhk::reset(nlohmann::json& s) {
    // Only the volatile keys go back. The stored pages, the staging area and the valid flag
    // outlast the connection.
    put_volatile_keys(s, current_family_);
}

}  // namespace qor::device_shim
