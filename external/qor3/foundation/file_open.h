#pragma once
// The shared way to open files as streams: a failed open never throws; the caller tests the
// returned stream's state and reports in its own words.

#include <fstream>
#include <ios>
#include <string_view>

namespace qor {

std::ifstream open_file_for_read(std::string_view path);
std::ifstream open_file_for_read(std::string_view path, std::ios_base::openmode mode);
std::ofstream open_file_for_write(std::string_view path);

}  // namespace qor
