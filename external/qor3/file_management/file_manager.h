#pragma once
// The user's correction documents on disk: save and open, one auto-save copy of the document
// being worked on, and the recent-files list. Its two own files live directly in the working
// folder: "recent_files.json" and "auto_save.qor3".
//
// Every file is replaced only by a complete new one, so a failed or interrupted save leaves the
// previous document, and the auto-save is only removed once a save has fully succeeded.
//
// No lock of its own: callers run one operation at a time. The auto-save write and read run on
// the worker pool; every operation that touches the auto-save file first waits for a pending
// write.

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "file_management/device_information.h"
#include "file_management/json/json_time.h"
#include "file_management/persisted_file.h"
#include "foundation/worker_threadpool.h"

namespace qor {

struct recent_file_entry {
    std::string file_name;  // the last path component without the document extension
    std::string file_path;  // as given to save or open; the entry's key
    microsecond_time last_access;
    device_information info;

    bool operator==(const recent_file_entry&) const = default;
};

// {"file_name", "file_path", "info", "last_access" (milliseconds)}.
void to_json(nlohmann::json& j, const recent_file_entry& entry);
// All four members required; `entry` is only assigned when all were read.
void from_json(const nlohmann::json& j, recent_file_entry& entry);

class file_manager {
public:
    // Builds the paths under `working_path` (joined with one '/', as given) and loads the
    // recent list; a missing or damaged list gives an empty one.
    file_manager(std::string_view working_path, worker_threadpool& pool);
    // Waits for a pending auto-save write.
    ~file_manager();

    file_manager(const file_manager&) = delete;
    file_manager& operator=(const file_manager&) = delete;

    // True when the document was completely written. On false (the target cannot be written,
    // the document cannot be converted, a write fails) the previous file, the auto-save and
    // the recent list are as they were.
    bool save_as(std::string_view path, const persisted_file& document);
    // The document, with its distance unit taken from its measurement context; none when the
    // file is missing or does not read as a document.
    std::optional<persisted_file> open(std::string_view path);

    const std::vector<recent_file_entry>& get_recent_files() const { return recent_files; }
    // Drops the entry of `path` (if listed) and, when asked, deletes the file. False only when
    // the deletion was asked and failed.
    bool delete_recent_file(std::string_view path, bool delete_file);

    // Writes a copy of the document as the auto-save in the background, after the previous
    // write has finished.
    void update_auto_save(const persisted_file& document);
    bool has_auto_save();
    // Reads the auto-save in the background; the future raises std::runtime_error
    // "failure to read auto save" when it cannot be read.
    std::future<persisted_file> open_auto_save();
    bool remove_auto_save_file();

    const std::string& recent_files_path() const { return recent_path; }
    const std::string& auto_save_path() const { return auto_path; }

private:
    void collect_pending_auto_save();
    void write_recent_files() const;
    void read_recent_files();

    std::vector<recent_file_entry> recent_files;
    std::string recent_path;
    std::string auto_path;
    worker_threadpool& pool;
    std::future<bool> pending_auto_save;
};

}  // namespace qor
