/*
 * Replaces the values of known sensitive commands in protocol text before it is logged. The text
 * is cut at separators, and each piece is compared with the stored codes on its own. Pieces
 * without a matching code, and the separators, are copied unchanged.
 */
#include "pals/common/discovery_and_connection/sensitive_values.h"

#include <algorithm>

namespace qor::mini_pals::discovery_and_connection {

namespace {

bool is_separator(char c) { return c == ';' || c == '\n' || c == '\r' || c == '\0'; }

// Appends one piece to out. For "!SPC1234" with code "SPC", marker is 1 and best is 3, so the
// first four characters are kept and "***" follows.
void mask_segment(std::string_view segment, std::vector<std::string> const& codes, std::string& out) {
    std::size_t marker = 0;
    while (marker < 2 && marker < segment.size() && segment[marker] == '!') {
        ++marker;
    }
    const std::string_view body = segment.substr(marker);
    std::size_t best = 0;
    for (const auto& code : codes) {
        // With codes "SP" and "SPC" the longer one must win in any order, or "SPC?" would be read
        // as code "SP" with the value "C?".
        if (code.size() > best && body.substr(0, code.size()) == code) {
            best = code.size();
        }
    }
    const std::string_view value = body.substr(best);
    if (best == 0 || value.empty() || value == "?") {
        out.append(segment);
        return;
    }
    out.append(segment.substr(0, marker + best));
    // The fixed text also hides how long the value was.
    out.append(masked_value);
}

}  // namespace

sensitive_codes::sensitive_codes(std::initializer_list<std::string_view> codes) {
    for (auto c : codes) {
        add(c);
    }
}

void sensitive_codes::add(std::string_view code) {
    if (!code.empty() && !contains(code)) {
        codes_.emplace_back(code);
    }
}

bool sensitive_codes::contains(std::string_view code) const {
    return std::find(codes_.begin(), codes_.end(), code) != codes_.end();
}

std::string sensitive_codes::mask(std::string_view text) const {
    if (codes_.empty()) {
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    // Runs one step past the end, so a last piece without a separator is masked too.
    // "VOL-20;SPC9;" is cut at 6 and 11, and step 12 handles an empty piece.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || is_separator(text[i])) {
            mask_segment(text.substr(start, i - start), codes_, out);
            if (i < text.size()) {
                out.push_back(text[i]);
            }
            start = i + 1;
        }
    }
    return out;
}

// An empty code is not stored, so the text then comes back unchanged.
std::string mask_value_after_code(std::string_view text, std::string_view code) {
    return sensitive_codes{code}.mask(text);
}

}  // namespace qor::mini_pals::discovery_and_connection
