#include "foundation/atomic_file_writer.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace qor {
namespace {

constexpr std::string_view temporary_infix = ".tmp";
constexpr size_t suffix_length = 6;  // as mkstemp's XXXXXX
constexpr int attempts = 4;

std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a symbolic link finally names, so that the link itself stays a link.
std::string resolve_target(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
        return path;
    }
    std::vector<char> resolved(PATH_MAX + 1);
    if (::realpath(path.c_str(), resolved.data()) != nullptr) {
        return resolved.data();
    }
    // A dangling link: write where it points.
    std::vector<char> link(PATH_MAX + 1);
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size() - 1);
    if (n <= 0) {
        return path;
    }
    std::string target(link.data(), static_cast<size_t>(n));
    return target.front() == '/' ? target : folder_of(path) + "/" + target;
}

bool fail(std::string* error, const std::string& what) {
    if (error != nullptr) {
        *error = what + ": " + std::strerror(errno);
    }
    return false;
}

// Closes without touching errno, so that the reason of the failure that made us close stays.
void close_keeping_errno(int fd) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
}

bool write_all(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::string random_suffix() {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char raw[suffix_length] = {};
    if (::getrandom(raw, sizeof raw, 0) != static_cast<ssize_t>(sizeof raw)) {
        // Without the kernel's randomness the name only has to be unlikely to be taken;
        // a taken one is detected and another tried.
        static unsigned counter = 0;
        const auto seed = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter;
        for (size_t i = 0; i < suffix_length; ++i) {
            raw[i] = static_cast<unsigned char>(seed >> (i * 5));
        }
    }
    std::string s(suffix_length, 'X');
    for (size_t i = 0; i < suffix_length; ++i) {
        s[i] = alphabet[raw[i] % (sizeof alphabet - 1)];
    }
    return s;
}

// Writes the bytes into the already created temporary file and flushes them to disk; the
// file's mode becomes the target's.
bool fill(int fd, std::string_view bytes, mode_t mode, const std::string& what, std::string* error) {
    if (::fchmod(fd, mode) != 0) {
        return fail(error, "cannot set the mode of " + what);
    }
    if (!write_all(fd, bytes)) {
        return fail(error, "cannot write " + what);
    }
    if (::fsync(fd) != 0) {
        return fail(error, "cannot flush " + what);
    }
    return true;
}

// Makes the rename itself durable.
void flush_folder(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

enum class outcome { done, failed, not_supported };

// The unnamed way: the file gets a name only once it is complete, for the moment between the
// link and the rename. A file system without O_TMPFILE, or a system where the file cannot be
// linked in, is `not_supported` and the named way is taken.
outcome write_unnamed(const std::string& target, std::string_view bytes, mode_t mode, std::string* error) {
    const std::string folder = folder_of(target);
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return outcome::not_supported;
    }
    // Held until the file is renamed, so that no cleaner takes it for a killed writer's.
    ::flock(fd, LOCK_EX);
    if (!fill(fd, bytes, mode, "a temporary file beside " + target, error)) {
        close_keeping_errno(fd);
        return outcome::failed;
    }
    const std::string proc_path = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::string temp = target + std::string(temporary_infix) + random_suffix();
        // Linking an unnamed file by its descriptor needs a privilege we do not have;
        // through /proc it needs none.
        if (::linkat(fd, "", AT_FDCWD, temp.c_str(), AT_EMPTY_PATH) != 0 &&
            ::linkat(AT_FDCWD, proc_path.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) {
                continue;
            }
            close_keeping_errno(fd);
            return outcome::not_supported;
        }
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            const int saved = errno;
            ::unlink(temp.c_str());
            ::close(fd);
            errno = saved;
            fail(error, "cannot replace " + target);
            return outcome::failed;
        }
        ::close(fd);
        flush_folder(folder);
        return outcome::done;
    }
    close_keeping_errno(fd);
    fail(error, "cannot name a temporary file beside " + target);
    return outcome::failed;
}

bool write_named(const std::string& target, std::string_view bytes, mode_t mode, std::string* error) {
    for (int attempt = 0;; ++attempt) {
        std::string temp = target + std::string(temporary_infix) + std::string(suffix_length, 'X');
        const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) {
            return fail(error, "cannot create a temporary file beside " + target);
        }
        // Held until the rename; a cleaner that came between the creation and the lock has
        // removed the name, which the link count tells, and the write starts again.
        ::flock(fd, LOCK_EX);
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_nlink == 0 && attempt + 1 < attempts) {
            ::close(fd);
            continue;
        }
        auto abandon = [&] {
            const int saved = errno;
            ::unlink(temp.c_str());
            ::close(fd);
            errno = saved;
            return false;
        };
        if (!fill(fd, bytes, mode, temp, error)) {
            return abandon();
        }
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            fail(error, "cannot replace " + target);
            return abandon();
        }
        // The data were flushed before the rename; a late close error changes nothing.
        ::close(fd);
        flush_folder(folder_of(target));
        return true;
    }
}

}  // namespace

bool is_temporary_file_of(std::string_view name, std::string_view target_name) {
    if (name.size() != target_name.size() + temporary_infix.size() + suffix_length ||
        name.substr(0, target_name.size()) != target_name ||
        name.substr(target_name.size(), temporary_infix.size()) != temporary_infix) {
        return false;
    }
    for (const char c : name.substr(name.size() - suffix_length)) {
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!alnum) {
            return false;
        }
    }
    return true;
}

int remove_stale_temporary_files(const std::string& path) {
    const std::string target = resolve_target(path);
    const std::string folder = folder_of(target);
    const std::string target_name = name_of(target);
    const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir_fd < 0) {
        return 0;
    }
    DIR* dir = ::fdopendir(dir_fd);
    if (dir == nullptr) {
        ::close(dir_fd);
        return 0;
    }
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(dir)) {
        if (is_temporary_file_of(entry->d_name, target_name)) {
            candidates.emplace_back(entry->d_name);
        }
    }
    int removed = 0;
    for (const auto& name : candidates) {
        const int fd = ::openat(dir_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat held {};
        struct stat named {};
        // A lock we can take is one nobody holds: its writer is gone. The name must still be
        // the file we locked, not one put there since.
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dir_fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == held.st_dev &&
            named.st_ino == held.st_ino && ::unlinkat(dir_fd, name.c_str(), 0) == 0) {
            ++removed;
        }
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

bool write_file_atomically(const std::string& path, std::string_view bytes, std::string* error) {
    return write_file_atomically(path, bytes, error, atomic_write_options{});
}

bool write_file_atomically(const std::string& path, std::string_view bytes, std::string* error,
                           const atomic_write_options& options) {
    const std::string target = resolve_target(path);
    // Before our own temporary file exists: a write killed at any moment then leaves at most
    // one temporary file of this target.
    remove_stale_temporary_files(target);

    struct stat st {};
    const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    if (options.unnamed_temporary) {
        switch (write_unnamed(target, bytes, mode, error)) {
            case outcome::done: return true;
            case outcome::failed: return false;
            case outcome::not_supported: break;
        }
    }
    return write_named(target, bytes, mode, error);
}

}  // namespace qor
