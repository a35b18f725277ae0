/*
 * Opens files as streams whose state tells of failure, and reads a stream's content into one
 * string.
 */
#include "foundation/file_open.h"

#include <iterator>
#include <string>

namespace qor {

std::ifstream open_file_for_read(std::string_view path) {
    return std::ifstream(std::string(path));
}

std::ifstream open_file_for_read(std::string_view path, std::ios_base::openmode mode) {
    return std::ifstream(std::string(path), std::ios_base::in | mode);
}

std::ofstream open_file_for_write(std::string_view path) {
    return std::ofstream(std::string(path));
}

std::string read_whole_stream(std::ifstream& stream) {
    std::string text;
    // The size comes from seeking to the end; reading then starts at offset 0, wherever the stream
    // stood before.
    stream.seekg(0, std::ios::end);
    const std::streamoff size = stream.tellg();
    stream.seekg(0, std::ios::beg);
    if (size >= 0) {
        text.resize(static_cast<std::size_t>(size));
        stream.read(text.data(), size);
        // Fewer characters than the size may arrive, as with newline translation in text mode; the
        // surplus is cut off.
        text.resize(static_cast<std::size_t>(stream.gcount()));
    } else {
        // Not seekable: read it as it comes.
        stream.clear();
        text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    return text;
}

}  // namespace qor
