/*
 * Turns a name into a path built from the running program and its build id, then reads the record
 * at that path, or calculates and writes it, under an exclusive file lock. Both cached lookups
 * start with place_of; when it gives no place, no lock is taken and no record is read or written.
 * Otherwise the lock is taken before the record is looked for and held until it is written, so a
 * process that had to wait finds the finished record. Each write also clears out files left by
 * other builds of the same program.
 */
#include "support/profiles/record_cache.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/file.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

#include "file_management/json/json_text.h"
#include "foundation/atomic_file_writer.h"
#include "foundation/file_open.h"

namespace qor::test {

namespace {

// The note of type NT_GNU_BUILD_ID among the main executable's PT_NOTE segments.
int find_build_id(dl_phdr_info* info, std::size_t, void* out) {
    auto* id = static_cast<std::string*>(out);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) {
            continue;
        }
        // Segment addresses in the headers are relative to where the object was loaded, so the
        // load address is added before reading.
        const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr);
        const auto* end = at + segment.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(at);
            const unsigned char* name = at + sizeof(ElfW(Nhdr));
            // Name and descriptor are each padded to four bytes: a size of 4 stays 4, a size of 5
            // takes 8. Without the rounding the walk would lose its place at the next note.
            const unsigned char* desc = name + ((note->n_namesz + 3) & ~3u);
            // The name size of 4 counts the terminating NUL, which is why only three characters
            // are compared.
            if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::string_view(reinterpret_cast<const char*>(name), 3) == "GNU") {
                static const char hex[] = "0123456789abcdef";
                for (ElfW(Word) k = 0; k < note->n_descsz; ++k) {
                    // High half first: the byte 0xa7 appends 'a', then '7', so a 20-byte id gives
                    // 40 digits.
                    id->push_back(hex[desc[k] >> 4]);
                    id->push_back(hex[desc[k] & 15]);
                }
                return 1;
            }
            at = desc + ((note->n_descsz + 3) & ~3u);
        }
    }
    // Only the first object is the executable itself.
    return 1;
}

std::optional<persisted_file> read_record(const std::filesystem::path& path) {
    auto stream = open_file_for_read(path.string());
    if (!stream.is_open()) {
        return std::nullopt;
    }
    try {
        persisted_file record;
        from_json(nlohmann::json::parse(read_whole_stream(stream)), record);
        // As every document read: the device's configuration decides the unit.
        if (auto* context = record.measurement_metadata.get_measurement_context(); context != nullptr) {
            record.distance_units = context->get_distance_units();
        }
        return record;
    } catch (const std::exception&) {
        // An unparsable record counts as absent, so cached_record calculates it again and
        // overwrites it.
        return std::nullopt;
    }
}

// Held for the life of the object; released when the descriptor closes.
class file_lock {
public:
    // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor, which would hold
    // the lock beyond this object's life.
    explicit file_lock(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)) {
        // Blocks until the current holder closes its descriptor. The lock belongs to this one
        // opening of the file, so a second file_lock on the same path waits even within one
        // process.
        if (fd_ < 0 || ::flock(fd_, LOCK_EX) != 0) {
            throw std::system_error(errno, std::generic_category(), "cached_record: cannot lock " + path.string());
        }
    }
    ~file_lock() { ::close(fd_); }
    // A copy would close the same descriptor twice.
    file_lock(const file_lock&) = delete;
    file_lock& operator=(const file_lock&) = delete;

private:
    int fd_;
};

}  // namespace

std::string executable_build_id() {
    std::string id;
    dl_iterate_phdr(find_build_id, &id);
    return id;
}

namespace {

struct cache_place {
    std::filesystem::path folder;
    // Each program has records of its own: its build id differs from the other programs'.
    std::string stem;
    std::string id;
    std::filesystem::path record() const { return folder / (stem + id + ".qor3"); }
    std::filesystem::path lock() const { return folder / (stem + id + ".lock"); }
};

std::optional<cache_place> place_of(const std::string& name) {
    const char* bin_dir = std::getenv("QOR_TEST_BIN_DIR");
    std::string id = executable_build_id();
    // An empty variable counts as unset, and without an id a record could not be told from one of
    // another build.
    if (bin_dir == nullptr || *bin_dir == '\0' || id.empty()) {
        return std::nullopt;
    }
    cache_place place{std::filesystem::path(bin_dir) / "test-records",
                      name + "-" + std::filesystem::read_symlink("/proc/self/exe").filename().string() + "-",
                      std::move(id)};
    // Opening the lock file creates the file but not its folder, so the folder has to exist first.
    std::filesystem::create_directories(place.folder);
    return place;
}

// Call with the place's lock held.
void write_record(const cache_place& place, const persisted_file& record) {
    nlohmann::json j;
    to_json(j, record);
    std::string why;
    if (!write_file_atomically(place.record().string(), to_json_text(j), &why)) {
        throw std::runtime_error("cached_record: cannot write " + place.record().string() + ": " + why);
    }
    // The records of earlier builds of this program are of no further use.
    for (const auto& entry : std::filesystem::directory_iterator(place.folder)) {
        const std::string other = entry.path().filename().string();
        // The stem ends before the id, so this matches both the record and the lock file of
        // another build, while this build's own two files contain the id and stay.
        if (other.rfind(place.stem, 0) == 0 && other.find(place.id) == std::string::npos) {
            std::error_code ignored;
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

}  // namespace

persisted_file cached_record(const std::string& name, const std::function<file()>& calculate) {
    const auto place = place_of(name);
    if (!place) {
        return calculate();
    }
    // Held through calculate() as well, so calculate must not ask for the same record: it would
    // wait for this lock forever. If it throws, the lock is released and nothing is written.
    const file_lock lock(place->lock());
    if (auto record = read_record(place->record())) {
        return std::move(*record);
    }
    persisted_file record = calculate();
    write_record(*place, record);
    return record;
}

std::optional<std::filesystem::path> cached_record_file(const std::string& name, const std::function<file()>& calculate) {
    const auto place = place_of(name);
    if (!place) {
        return std::nullopt;
    }
    const file_lock lock(place->lock());
    // Written whole or not at all (write_file_atomically).
    if (!std::filesystem::exists(place->record())) {
        write_record(*place, calculate());
    }
    return place->record();
}

}  // namespace qor::test
