/*
 * Saves and opens correction documents as JSON, and keeps a list of recent documents and one
 * auto-save file under the working path. save_as and open handle the document first, then update
 * the list in memory and write it out at once. An auto save runs on the worker pool with its own
 * copy of the document, and pending_auto_save holds its future. The destructor, the next auto
 * save, has_auto_save and remove_auto_save_file wait for that future first, so they do not overlap
 * with a write still running.
 */
#include "file_management/file_manager.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iterator>
#include <string>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "foundation/atomic_file_writer.h"
#include "file_management/json/json_text.h"
#include "foundation/file_open.h"
#include "foundation/heap_release.h"
#include "logging/local_logger.h"
#include "logging/log_helper.h"
#include "logging/outside_text.h"

namespace qor {
namespace {

mini_pals::logging::LocalLogger FILE_MANAGER("FILE_MANAGER");

const std::string document_extension = ".qor3";

using json = nlohmann::json;

// The whole document is converted in memory before anything touches the disk; the file is
// then replaced by a complete new one. Any failure, exceptions included, is a false with the
// reason in `why`.
bool convert_and_write(const std::string& path, const persisted_file& document, std::string& why) {
    try {
        json j;
        to_json(j, document);
        return write_file_atomically(path, to_json_text(j), &why);
    } catch (const std::exception& e) {
        why = e.what();
        return false;
    }
}

// The document's tree and text (several times the file's size) are gone once it is written or
// read: their pages go back to the system rather than stay with the process.
bool write_document(const std::string& path, const persisted_file& document, std::string& why) {
    // The conversion is a function of its own so that its JSON tree and text are already destroyed
    // when the heap is released.
    const bool written = convert_and_write(path, document, why);
    release_free_heap();
    return written;
}

std::optional<persisted_file> parse_document(const std::string& path) {
    auto stream = open_file_for_read(path);
    if (!stream.is_open()) {
        QOR_LOG_INFO(FILE_MANAGER, "read error: file does not exist {}", mini_pals::logging::outside_text(path));
        return std::nullopt;
    }
    try {
        const json j = json::parse(read_whole_stream(stream));
        persisted_file document;
        from_json(j, document);
        // The document does not store the unit; the device's configuration decides it.
        if (auto* context = document.measurement_metadata.get_measurement_context(); context != nullptr) {
            document.distance_units = context->get_distance_units();
        }
        return document;
    } catch (const std::exception&) {
        QOR_LOG_INFO(FILE_MANAGER, "read error: file data corrupted {}", mini_pals::logging::outside_text(path));
        return std::nullopt;
    }
}

std::optional<persisted_file> read(const std::string& path) {
    std::optional<persisted_file> document = parse_document(path);
    release_free_heap();
    return document;
}

// The name is what follows the last slash, cut at the first occurrence of the extension:
// "/docs/room.qor3" and "/docs/room.qor3.bak" both give "room". Without a slash the whole path is
// used.
recent_file_entry entry_for(std::string_view path, const persisted_file& document) {
    recent_file_entry entry;
    const auto slash = path.rfind('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (const auto ext = name.find(document_extension); ext != std::string_view::npos) {
        name = name.substr(0, ext);
    }
    entry.file_name = std::string(name);
    entry.file_path = std::string(path);
    entry.last_access = microsecond_now();
    entry.info = document.info;
    return entry;
}

}  // namespace

void to_json(json& j, const recent_file_entry& entry) {
    json out = json::object();
    out["file_name"] = entry.file_name;
    out["file_path"] = entry.file_path;
    to_json(out["info"], entry.info);
    out["last_access"] = time_to_json_ms(entry.last_access);
    j = std::move(out);
}

void from_json(const json& j, recent_file_entry& entry) {
    recent_file_entry read_entry;
    read_entry.file_name = j.at("file_name").get<std::string>();
    read_entry.file_path = j.at("file_path").get<std::string>();
    from_json(j.at("info"), read_entry.info);
    read_entry.last_access = time_from_json_ms(j.at("last_access"));
    entry = std::move(read_entry);
}

file_manager::file_manager(std::string_view working_path, worker_threadpool& pool_)
    : recent_path(fmt::format("{}/recent_files.json", working_path)),
      auto_path(fmt::format("{}/auto_save.qor3", working_path)),
      pool(pool_) {
    QOR_LOG_INFO(FILE_MANAGER, "working path {}", recent_path);
    // What a session killed while writing left behind.
    remove_stale_temporary_files(recent_path);
    remove_stale_temporary_files(auto_path);
    read_recent_files();
}

// The auto-save task uses this object's auto_path, so it has to finish before the members go.
file_manager::~file_manager() { collect_pending_auto_save(); }

void file_manager::read_recent_files() {
    auto stream = open_file_for_read(recent_path);
    if (!stream.is_open()) {
        QOR_LOG_INFO(FILE_MANAGER, "file does not exist {}", recent_path);
        return;
    }
    try {
        const json j = json::parse(read_whole_stream(stream));
        // Without this check a JSON null would pass as an empty list, since looping over it yields
        // no elements.
        if (!j.is_array()) {
            throw json::type_error::create(302, std::string("type must be array, but is ") + j.type_name(), &j);
        }
        // Filled aside and taken over only when every entry was read; one bad entry leaves
        // recent_files as it was.
        std::vector<recent_file_entry> list;
        for (const auto& element : j) {
            recent_file_entry entry;
            from_json(element, entry);
            list.push_back(std::move(entry));
        }
        recent_files = std::move(list);
    } catch (const std::exception& e) {
        QOR_LOG_ERROR(FILE_MANAGER, "json exception on read of path {}: {}", recent_path,
                      mini_pals::logging::outside_text(e.what()));
    }
}

// A list that cannot be written (say a path that is not valid UTF-8) leaves the previous file;
// the list in memory still holds the change, and the next change tries again.
void file_manager::write_recent_files() const {
    std::string why;
    try {
        json j = json::array();
        for (const auto& entry : recent_files) {
            json item;
            to_json(item, entry);
            j.push_back(std::move(item));
        }
        // A false return and an exception both leave their reason in `why` and end at the one log
        // line below.
        if (write_file_atomically(recent_path, to_json_text(j), &why)) {
            return;
        }
    } catch (const std::exception& e) {
        why = e.what();
    }
    QOR_LOG_ERROR(FILE_MANAGER, "write error: recent files {}: {}", recent_path, why);
}

bool file_manager::save_as(std::string_view path, const persisted_file& document) {
    std::string why;
    try {
        if (!write_document(std::string(path), document, why)) {
            // The reason names the path again.
            QOR_LOG_ERROR(FILE_MANAGER, "write error: {}: {}", mini_pals::logging::outside_text(path),
                          mini_pals::logging::outside_text(why));
            return false;
        }
        // Only after the document is on disk, so a failed save still leaves the auto save to fall
        // back on.
        remove_auto_save_file();
        recent_file_entry entry = entry_for(path, document);
        // Paths are compared as plain text. A known path is updated where it stands and a new one
        // goes to the front: with A and B listed, saving B keeps the order, saving C gives C, A,
        // B.
        auto it = std::find_if(recent_files.begin(), recent_files.end(),
                               [&](const recent_file_entry& e) { return e.file_path == path; });
        if (it != recent_files.end()) {
            it->file_name = std::move(entry.file_name);
            it->last_access = entry.last_access;
            it->info = std::move(entry.info);
        } else {
            recent_files.insert(recent_files.begin(), std::move(entry));
        }
        // A failure here is only logged; the save still counts as done.
        write_recent_files();
        return true;
    } catch (const std::exception& e) {
        QOR_LOG_ERROR(FILE_MANAGER, "write error: {}: {}", mini_pals::logging::outside_text(path),
                      mini_pals::logging::outside_text(e.what()));
        return false;
    }
}

// A failed read leaves the list alone, even if it names the path. For a listed path only the
// access time changes; name and device information stay as last recorded.
std::optional<persisted_file> file_manager::open(std::string_view path) {
    auto document = read(std::string(path));
    if (!document) {
        return std::nullopt;
    }
    auto it = std::find_if(recent_files.begin(), recent_files.end(),
                           [&](const recent_file_entry& e) { return e.file_path == path; });
    if (it != recent_files.end()) {
        it->last_access = microsecond_now();
    } else {
        recent_files.insert(recent_files.begin(), entry_for(path, *document));
    }
    write_recent_files();
    return document;
}

// The entry is dropped whether or not the file can be deleted, and the file is deleted even if it
// was not listed. The result speaks only of the file. `path` is read again after the erase, so it
// must not point into the erased entry.
bool file_manager::delete_recent_file(std::string_view path, bool delete_file) {
    auto it = std::find_if(recent_files.begin(), recent_files.end(),
                           [&](const recent_file_entry& e) { return e.file_path == path; });
    if (it != recent_files.end()) {
        recent_files.erase(it);
        write_recent_files();
    }
    if (!delete_file) {
        return true;
    }
    return std::remove(std::string(path).c_str()) == 0;
}

// get() waits for the task and leaves the future invalid, so a second call returns at once. The
// task's bool is ignored because the task logs its own failure.
void file_manager::collect_pending_auto_save() {
    if (!pending_auto_save.valid()) {
        return;
    }
    try {
        pending_auto_save.get();
    } catch (const std::exception& e) {
        // The task catches its own failures; this is a task the pool dropped unrun.
        QOR_LOG_ERROR(FILE_MANAGER, "auto save error: {}", e.what());
    }
}

void file_manager::update_auto_save(const persisted_file& document) {
    // Two tasks must not write auto_path at the same time, so the caller waits here for an
    // unfinished auto save.
    collect_pending_auto_save();
    // The copy is made on the calling thread before the task is queued, so the caller may go on
    // changing its document.
    pending_auto_save = pool.emplace_rt([this, copy = document]() -> bool {
        std::string why;
        if (write_document(auto_path, copy, why)) {
            return true;
        }
        QOR_LOG_ERROR(FILE_MANAGER, "auto save error: {}: {}", auto_path, why);
        return false;
    });
}

bool file_manager::has_auto_save() {
    // Otherwise the answer could predate a write that is about to create the file.
    collect_pending_auto_save();
    return mini_pals::logging::LogHelper::file_exists(auto_path);
}

std::future<persisted_file> file_manager::open_auto_save() {
    // A failed read reaches the caller as an exception from the future's get(). The task uses
    // `this`, so the manager must live until it has run.
    return pool.emplace_rt([this]() -> persisted_file {
        auto document = read(auto_path);
        if (!document) {
            throw std::runtime_error("failure to read auto save");
        }
        return std::move(*document);
    });
}

bool file_manager::remove_auto_save_file() {
    // A task still writing could otherwise put the file back after its removal. The result is also
    // false when there was no file to remove.
    collect_pending_auto_save();
    return std::remove(auto_path.c_str()) == 0;
}

}  // namespace qor
