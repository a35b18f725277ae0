#pragma once
// Replaces a file only by a complete new one: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is then renamed over the target.
// A failure or a crash at any moment leaves either the old file or the new one, never a part.

#include <string>
#include <string_view>

namespace qor {

// Writes `bytes` to `path` as described above. Keeps the mode of an existing target and writes
// through a symbolic link to its destination. Returns false (and leaves the old file and no
// temporary file behind) on any failure; `error`, when given, receives the reason.
bool write_file_atomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace qor
