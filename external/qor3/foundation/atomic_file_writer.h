#pragma once
// Replaces a file only by a complete new one: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is then renamed over the target.
// A failure or a crash at any moment leaves either the old file or the new one, never a part.
//
// Where the file system allows it the temporary file has no name while it is written
// (O_TMPFILE) and is given one only for the rename, so a writer killed mid-write leaves
// nothing behind. Elsewhere it is named "<target>.tmpXXXXXX"; a killed writer's file of that
// pattern is removed by the next write of the same target (or by `remove_stale_temporary_files`).
// A live writer holds a lock on its temporary file, so another process never removes it.

#include <string>
#include <string_view>

namespace qor {

struct atomic_write_options {
    // False writes through a named temporary file even where an unnamed one would work
    // (the path taken on file systems without O_TMPFILE).
    bool unnamed_temporary = true;
};

// Writes `bytes` to `path` as described above. Keeps the mode of an existing target and writes
// through a symbolic link to its destination. Returns false (and leaves the old file and no
// temporary file behind) on any failure; `error`, when given, receives the reason.
bool write_file_atomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);
bool write_file_atomically(const std::string& path, std::string_view bytes, std::string* error,
                           const atomic_write_options& options);

// Removes the temporary files of `path` that writers killed before their rename left behind;
// those of writers still running stay. Returns how many were removed.
int remove_stale_temporary_files(const std::string& path);

// Whether `name` (a file name without folder) is a temporary file of a write of `target_name`.
bool is_temporary_file_of(std::string_view name, std::string_view target_name);

}  // namespace qor
