#pragma once
// The microphone responses compiled into the program: rows of (frequency in Hz, level in dB,
// phase in radians). See README.md in this folder for what the values are.

#include <vector>

namespace qor {

struct response_row {
    double frequency;
    double level;
    double phase;
};

enum class builtin_table { A, B, U, E1, E2, P0, P1, P2, P3, P4, P5, P6 };

// The table's rows in frequency order (table U read back from its stored word order).
const std::vector<response_row>& builtin_table_rows(builtin_table table);

// The response the version-1 and version-2 calibration files are measured against.
const std::vector<response_row>& file_version_table_rows(unsigned version);

}  // namespace qor
