#pragma once
// Writes microphone calibration files (".cal") for tests: the program itself only reads them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qor::test {

struct calibration_file_content {
    uint32_t version = 3;
    std::vector<double> frequencies;
    std::vector<double> re;
    std::vector<double> im;
    unsigned first = 0;   // the numbers of the file's name
    unsigned second = 0;
    // Deliberate faults: a different size field or point count than the real ones.
    std::optional<uint32_t> size_field;
    std::optional<uint32_t> count_field;
};

// The file's bytes: clear header, body enciphered with the name's key, clear check value.
std::string encode_calibration_file(const calibration_file_content& content);

// XTEA encryption of 8-byte blocks, the inverse of qor::decrypt.
void encrypt_calibration_body(unsigned char* data, size_t n, unsigned first, unsigned second);

}  // namespace qor::test
