#pragma once
// Reading a microphone calibration file (".cal"): a clear header (version, size), an enciphered
// body (point count, frequencies, real parts, imaginary parts, the two name numbers, filler) and
// a clear check value over everything before it. All numbers little-endian.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

inline constexpr const char* invalid_calibration_file = "Invalid calibration file";
inline constexpr const char* unreadable_calibration_file = "Could not open/read microphone calibration file";
inline constexpr const char* newer_calibration_file =
    "Calibration file version is newer than this program. Check for updates.";

struct calibration_data {
    unsigned version = 0;
    std::vector<double> frequencies;  // Hz
    std::vector<double> re;
    std::vector<double> im;
};

// Total size of a file of k points. 64-bit, so a hostile count cannot wrap it.
constexpr uint64_t calibration_file_size(uint64_t k) { return 24 * k + 28; }

// Checks and deciphers the file's bytes; `first` and `second` come from its name. Throws
// std::runtime_error with the user's message.
calibration_data parse_calibration_file(std::string bytes, unsigned first, unsigned second);

// The whole file as bytes; throws the "Could not open/read" error.
std::string read_calibration_file(std::string_view path);

}  // namespace qor
