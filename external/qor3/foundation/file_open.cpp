#include "foundation/file_open.h"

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

}  // namespace qor
