#include "dsp/calibration/calibration_file_name.h"

#include <array>
#include <sstream>
#include <string>

namespace qor {

namespace {

// Reads the number the way a stream does (leading blanks skipped, digits up to the first
// other character); 0 when there is none.
unsigned read_number(std::string_view text) {
    std::istringstream in{std::string(text)};
    unsigned value = 0;
    if (!(in >> value)) return 0;
    return value;
}

}  // namespace

bool ParseFileName(std::string_view name, unsigned& first, unsigned& second) {
    const size_t underscore = name.find('_');
    if (name.empty() || underscore == std::string_view::npos ||
        name.find("Verrin") != std::string_view::npos) {
        constexpr std::array<std::string_view, 4> words{"Verrin", "Holmund", "Selcourt", ".cal"};
        for (const auto word : words) {
            const size_t pos = name.find(word);
            if (pos != std::string_view::npos) {
                first = 0;
                second = read_number(name.substr(0, pos));
                return true;
            }
        }
        return false;
    }
    first = read_number(name.substr(0, underscore));
    const std::string_view rest = name.substr(underscore + 1);
    second = read_number(rest.substr(0, rest.find('.')));
    return true;
}

}  // namespace qor
