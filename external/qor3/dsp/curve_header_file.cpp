/*
 * Converts a sampled data set between parallel arrays in memory and interleaved records on disk.
 * Writing validates the header, builds the complete file image in memory and hands it to the
 * atomic writer, while reading checks the declared sizes against the file before it allocates and
 * then unpacks the records in chunks. Both directions share the element width and record size
 * helpers, so a change to the record shape has to be made in the packing and the unpacking alike.
 * After a successful read the caller owns malloc'ed arrays and text, to be released through
 * FreeHead before the header is used for another read.
 */
#include "dsp/curve_header_file.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "foundation/atomic_file_writer.h"
#include "foundation/file_open.h"

namespace qor {

namespace {

constexpr char MAGIC[] = "#CQOR#";
constexpr std::size_t MAGIC_LEN = 6;
// Counts the bytes after the length field: three 2-byte fields, a 4-byte count, two doubles, two
// shorts and an 8-byte field make 38. The writer stores this value and ignores head_size.
constexpr std::int16_t WRITTEN_HEADER_LEN = 38;
constexpr std::size_t CHUNK_BYTES = 32768;

int element_width(std::int16_t type) {
    switch (type) {
        case 1: return 2;
        case 2:
        case 3: return 4;
        case 4: return 8;
        // Zero marks an unknown type; reader and writer both reject it before computing a record
        // size.
        default: return 0;
    }
}

bool valid_layout(std::int16_t layout) { return layout >= 1 && layout <= 3; }

std::size_t record_size(int width, std::int16_t layout) {
    const auto w = static_cast<std::size_t>(width);
    // Any layout other than 1 or 2 is sized as 3, so the layout must be validated first. Layout 3
    // with 4-byte elements takes 8 + 2 * 4 = 16 bytes.
    return layout == 1 ? w : (layout == 2 ? 2 * w : 8 + 2 * w);
}

template <typename T>
void put(std::vector<char>& out, T v) {
    // The width written follows from the argument's type, so changing a field's type in f_header
    // shifts all later fields in the file. Bytes go out in the machine's own order, so the
    // little-endian format relies on a little-endian host.
    char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Takes a field from the header block only when the block holds all of its bytes.
template <typename T>
void take(const std::vector<char>& block, std::size_t at, T& field) {
    // A field beyond a short block keeps the value it had. An 18-byte block still supplies real1
    // at offset 10, while real2 at offset 18 stays at its default.
    if (at + sizeof(T) <= block.size()) std::memcpy(&field, block.data() + at, sizeof(T));
}

// Interleaves point i of the arrays into one record.
void pack(const f_header& h, int width, std::int32_t i, char* rec) {
    const auto w = static_cast<std::size_t>(width);
    const auto idx = static_cast<std::size_t>(i);
    if (h.layout == 3) {
        std::memcpy(rec, &h.abscissas[idx], 8);
        rec += 8;
    }
    // The value arrays are untyped, so elements are addressed in bytes and moved with memcpy,
    // which also copes with records that are not aligned for a double.
    std::memcpy(rec, static_cast<const char*>(h.values1) + idx * w, w);
    if (h.layout != 1) std::memcpy(rec + w, static_cast<const char*>(h.values2) + idx * w, w);
}

void unpack(f_header& h, int width, std::int32_t i, const char* rec) {
    const auto w = static_cast<std::size_t>(width);
    const auto idx = static_cast<std::size_t>(i);
    if (h.layout == 3) {
        std::memcpy(&h.abscissas[idx], rec, 8);
        rec += 8;
    }
    std::memcpy(static_cast<char*>(h.values1) + idx * w, rec, w);
    if (h.layout != 1) std::memcpy(static_cast<char*>(h.values2) + idx * w, rec + w, w);
}

// The whole file in memory, in the order it is read back.
std::string file_bytes(const f_header& h) {
    // Fields are appended one by one, which keeps struct padding out of the file. Their order must
    // match the offsets that ReadFile passes to take.
    std::vector<char> head(MAGIC, MAGIC + MAGIC_LEN);
    put(head, WRITTEN_HEADER_LEN);
    put(head, h.reserved);
    put(head, h.elem_type);
    put(head, h.layout);
    put(head, h.count);
    put(head, h.real1);
    put(head, h.real2);
    put(head, h.short_a);
    put(head, h.short_b);
    put(head, h.field8);
    std::string out(head.begin(), head.end());

    const int width = element_width(h.elem_type);
    const std::size_t rec = record_size(width, h.layout);
    const std::size_t records_at = out.size();
    out.resize(records_at + static_cast<std::size_t>(h.count) * rec);
    for (std::int32_t i = 0; i < h.count; ++i) pack(h, width, i, out.data() + records_at + static_cast<std::size_t>(i) * rec);

    // Non-empty text is stored without a terminator, as it runs to the end of the file; null or
    // empty text becomes a single NUL byte.
    if (h.text && h.text[0] != '\0') {
        out.append(h.text);
    } else {
        out.push_back('\0');
    }
    return out;
}

}  // namespace

int InitHead(f_header* h) {
    // The pointers are overwritten, not freed, so a header that still owns arrays has to go
    // through FreeHead first.
    h->head_size = 46;
    h->reserved = 0;
    h->elem_type = 0;
    h->count = 0;
    h->real1 = 0.001;
    h->real2 = 0.0;
    h->short_a = 0;
    h->short_b = 0;
    h->field8 = 0;
    h->abscissas = nullptr;
    h->values1 = nullptr;
    h->values2 = nullptr;
    h->text = nullptr;
    return 0;
}

int WritFile(f_header* h, const std::filesystem::path& path) {
    // Checked before anything touches the disk, so a bad record never costs the old file.
    if (element_width(h->elem_type) == 0 || !valid_layout(h->layout) || h->count < 0) return -4;
    // With a count of 0 the arrays may be null, since no record is packed.
    if (h->count > 0 && (!h->values1 || (h->layout != 1 && !h->values2) || (h->layout == 3 && !h->abscissas)))
        return -4;

    std::error_code ec;
    // The error code overload does not throw. A path that does not exist yet passes this test,
    // while a directory gives -1.
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return -1;

    // The old file stays until the new one is complete.
    std::string bytes;
    try {
        bytes = file_bytes(*h);
    } catch (const std::bad_alloc&) {
        return -2;
    }
    return write_file_atomically(path.string(), bytes) ? 0 : -2;
}

int ReadFile(f_header* h, const std::filesystem::path& path) {
    std::ifstream in = open_file_for_read(path.string(), std::ios::in | std::ios::binary);
    if (!in.is_open()) return -1;
    // The file size is taken up front so that the declared count can be checked before any memory
    // is requested.
    in.seekg(0, std::ios::end);
    const auto file_size = static_cast<std::int64_t>(in.tellg());
    in.seekg(0, std::ios::beg);

    char magic[MAGIC_LEN];
    if (!in.read(magic, MAGIC_LEN)) return -2;
    // Only the file's side is upper-cased, so a magic in lower case is accepted too.
    for (std::size_t i = 0; i < MAGIC_LEN; ++i)
        if (std::toupper(static_cast<unsigned char>(magic[i])) != MAGIC[i]) return -3;

    // Failures before this point leave the caller's header untouched. From here on the pointers
    // are null, which the FreeHead calls on the error paths depend on.
    InitHead(h);
    std::int16_t len = 0;
    if (!in.read(reinterpret_cast<char*>(&len), sizeof len)) return -2;
    h->head_size = len;
    if (len < 0) return -2;
    // The block is read at its declared length, even when it is longer than the known fields, so
    // that the stream ends up at the first record.
    std::vector<char> block(static_cast<std::size_t>(len));
    if (len > 0 && !in.read(block.data(), len)) return -2;
    take(block, 0, h->reserved);
    take(block, 2, h->elem_type);
    take(block, 4, h->layout);
    take(block, 6, h->count);
    take(block, 10, h->real1);
    take(block, 18, h->real2);
    take(block, 26, h->short_a);
    take(block, 28, h->short_b);
    take(block, 30, h->field8);

    const int width = element_width(h->elem_type);
    if (width == 0 || !valid_layout(h->layout)) return -4;
    if (h->count < 0) return -2;
    const std::size_t rec = record_size(width, h->layout);
    // The 8 covers the magic and the length field. A 1640-byte file with a 38-byte block has 1594
    // bytes left, so 100 records of 16 bytes are refused. The product is formed in 64 bits because
    // it can exceed 32.
    const std::int64_t left = file_size - (8 + static_cast<std::int64_t>(len));
    if (static_cast<std::int64_t>(h->count) * static_cast<std::int64_t>(rec) > left) return -2;

    const auto n = static_cast<std::size_t>(h->count);
    const auto w = static_cast<std::size_t>(width);
    // malloc may return null for 0 bytes, so an empty set asks for 1 byte and null then means only
    // that memory ran out. FreeHead releases with std::free, so these blocks must come from
    // malloc.
    auto alloc = [](std::size_t bytes) { return std::malloc(bytes == 0 ? 1 : bytes); };
    h->values1 = alloc(n * w);
    if (h->layout != 1) h->values2 = alloc(n * w);
    if (h->layout == 3) h->abscissas = static_cast<double*>(alloc(n * 8));
    if (!h->values1 || (h->layout != 1 && !h->values2) || (h->layout == 3 && !h->abscissas)) {
        FreeHead(h);
        return -2;
    }

    // Chunks hold whole records, so none is split between two reads: 16-byte records give 2048 per
    // chunk, 24-byte ones 1365.
    const std::size_t per_chunk = std::max<std::size_t>(1, CHUNK_BYTES / rec);
    std::vector<char> chunk(per_chunk * rec);
    for (std::int32_t i = 0; i < h->count;) {
        const std::size_t k = std::min<std::size_t>(per_chunk, static_cast<std::size_t>(h->count - i));
        if (!in.read(chunk.data(), static_cast<std::streamsize>(k * rec))) {
            FreeHead(h);
            return -2;
        }
        for (std::size_t j = 0; j < k; ++j, ++i) unpack(*h, width, i, chunk.data() + j * rec);
    }

    std::size_t cap = 128, used = 0;
    char* text = static_cast<char*>(std::malloc(cap));
    if (!text) {
        FreeHead(h);
        return -2;
    }
    int c;
    while ((c = in.get()) != std::char_traits<char>::eof()) {
        // One byte stays reserved for the terminator, so the 128-byte buffer grows once it holds
        // 127 characters.
        if (used + 1 >= cap) {
            char* grown = static_cast<char*>(std::realloc(text, cap + 128));
            if (!grown) {
                // A failed realloc leaves the old block allocated, and h->text does not point to
                // it yet, so it is freed separately from the header.
                std::free(text);
                FreeHead(h);
                return -2;
            }
            text = grown;
            cap += 128;
        }
        text[used++] = static_cast<char>(c);
    }
    text[used] = '\0';
    h->text = text;
    return 0;
}

int FreeHead(f_header* h) {
    // std::free ignores null, so partly filled headers and repeated calls are fine, but arrays
    // obtained other than through malloc must not be passed here.
    std::free(h->abscissas);
    std::free(h->values1);
    std::free(h->values2);
    std::free(h->text);
    h->abscissas = nullptr;
    h->values1 = nullptr;
    h->values2 = nullptr;
    h->text = nullptr;
    return 0;
}

}  // namespace qor
