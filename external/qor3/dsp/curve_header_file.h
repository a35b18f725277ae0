#pragma once
// A self-contained binary file for one sampled data set: a fixed header (magic "#CQOR#"), up to
// three parallel arrays of equal length, and a free text at the end. Numbers little-endian.

#include <cstdint>
#include <filesystem>

namespace qor {

struct f_header {
    std::int16_t head_size = 46;  // set by ReadFile to the header block length read
    std::int16_t reserved = 0;
    std::int16_t elem_type = 0;   // 1: 2 bytes, 2 and 3: 4 bytes, 4: 8 bytes per value
    std::int16_t layout = 0;      // 1: values; 2: value pairs; 3: 8-byte abscissa plus a pair
    std::int32_t count = 0;       // number of points
    double real1 = 0.001;
    double real2 = 0.0;
    std::int16_t short_a = 0;
    std::int16_t short_b = 0;
    std::int64_t field8 = 0;
    double* abscissas = nullptr;  // layout 3 only
    void* values1 = nullptr;      // every layout, elements of the element width
    void* values2 = nullptr;      // layouts 2 and 3
    char* text = nullptr;         // NUL-terminated
};

// Return codes: 0 success, negative failure.
// InitHead: the defaults above, arrays and text null, layout left as it was; returns 0.
int InitHead(f_header* h);
// Writes a complete new file, replacing any file at the path only once it is fully written.
// -1 the path holds something that cannot be replaced, -2 creating the file or writing records
// failed, -3 writing the header or the text failed, -4 invalid element type, layout, count or
// missing arrays (nothing written).
int WritFile(f_header* h, const std::filesystem::path& path);
// Reads a file, allocating arrays and text (free them with FreeHead). -1 the file did not open,
// -2 the file ended inside the magic, the header or the records (or declares more records than
// it holds, or a negative length or count), -3 wrong magic, -4 invalid element type or layout.
int ReadFile(f_header* h, const std::filesystem::path& path);
// Frees the arrays and the text and sets the pointers to null; returns 0.
int FreeHead(f_header* h);

}  // namespace qor
