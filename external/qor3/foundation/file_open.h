#pragma once
// The shared way to open files as streams: a failed open never throws; the caller tests the
// returned stream's state and reports in its own words.

#include <fstream>
#include <ios>
#include <string>
#include <string_view>

namespace qor {

std::ifstream open_file_for_read(std::string_view path);
std::ifstream open_file_for_read(std::string_view path, std::ios_base::openmode mode);
std::ofstream open_file_for_write(std::string_view path);

// The rest of an open stream as one string of its size, read once: documents hold megabytes of
// curve text, and a string stream would copy it again to hand it out.
std::string read_whole_stream(std::ifstream& stream);

}  // namespace qor
