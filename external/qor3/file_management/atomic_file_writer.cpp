/*
 * Writes the bytes to a temporary file, then sets its mode, flushes, closes and renames it, in
 * that order. The rename comes last, so the target name never refers to unfinished data. Each
 * failing step removes the temporary file and reports the errno text.
 */
#include "file_management/atomic_file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace qor {
namespace {

// "a/b.json" gives "a", "/b.json" gives "/", and a bare "b.json" gives ".".
std::string folder_of(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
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
    // readlink adds no terminator, so the length n decides where the target ends.
    const ssize_t n = ::readlink(path.c_str(), link.data(), link.size() - 1);
    if (n <= 0) {
        return path;
    }
    std::string target(link.data(), static_cast<size_t>(n));
    // A relative link is resolved against the folder holding the link, not the working directory.
    return target.front() == '/' ? target : folder_of(path) + "/" + target;
}

bool fail(std::string* error, const std::string& what) {
    if (error != nullptr) {
        *error = what + ": " + std::strerror(errno);
    }
    return false;
}

}  // namespace

bool write_file_atomically(const std::string& path, std::string_view bytes, std::string* error) {
    const std::string target = resolve_target(path);
    const std::string folder = folder_of(target);
    // It sits beside the target because rename cannot cross file systems; mkstemp replaces the X
    // characters in place.
    std::string temp = target + ".tmpXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return fail(error, "cannot create a temporary file beside " + target);
    }
    auto abandon = [&](const std::string& what) {
        // close and unlink may change errno, which fail still has to report.
        const int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return fail(error, what);
    };

    struct stat st {};
    // mkstemp creates the file for its owner only, so the mode is set explicitly.
    const mode_t mode = ::stat(target.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
    if (::fchmod(fd, mode) != 0) {
        return abandon("cannot set the mode of " + temp);
    }
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return abandon("cannot write " + temp);
        }
        // write may accept fewer bytes than asked; the loop continues with the rest.
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        return abandon("cannot flush " + temp);
    }
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return fail(error, "cannot close " + temp);
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return fail(error, "cannot replace " + target);
    }
    // Make the rename itself durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // The target is already replaced here, so failing to open the folder is not reported as an
    // error.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace qor
