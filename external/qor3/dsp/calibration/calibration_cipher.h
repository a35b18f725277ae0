#pragma once
// The cipher of calibration files: XTEA over independent 8-byte blocks, keyed by the two
// numbers of the file's name. The key is derived at run time and stored nowhere.

#include <array>
#include <cstddef>
#include <cstdint>

namespace qor {

std::array<uint32_t, 4> calibration_key(unsigned first, unsigned second);

// Deciphers n bytes in place; n is a multiple of 8 (a shorter tail is left as it is).
void decrypt(unsigned char* data, size_t n, unsigned first, unsigned second);

}  // namespace qor
