/*
 * Reads a firmware file front to back in blocks chosen by the caller. open must succeed before
 * read can deliver anything; it reports the file size, and each read continues where the last one
 * stopped. Opening another file drops the previous one, even if the new one fails.
 */
#include "pals/common/firmware_file_reader.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/file_open.h"

namespace qor::pal_firmware_file_manager_android {

// A plain binary file stream.
class firmware_file_manager_cimpl final : public mini_pals::pal_firmware_file_manager {
public:
    explicit firmware_file_manager_cimpl(std::string_view folder) : folder_(folder) {}

    // The view points into path_, so it must not be used after the next open.
    std::string_view file_path() const override { return path_; }

    std::size_t open(std::string file_name) override {
        // Plain joining with no separator added: the folder has to end with one. The path is set
        // before opening, so file_path names a refused file too.
        path_ = folder_ + file_name;
        size_ = 0;
        if (stream_.is_open()) {
            stream_.close();
        }
        // A folder opens as a stream too, reporting an absurd size and failing every read; it is
        // refused like any other path that is not a readable file.
        std::error_code ec;
        // On an error is_directory returns false instead of throwing, and the open attempt below
        // decides.
        if (!std::filesystem::is_directory(path_, ec)) {
            stream_ = open_file_for_read(path_, std::ios_base::binary);
        }
        if (!stream_.is_open()) {
            throw std::runtime_error(fmt::format("Firmware update stream ({}) could not be opened", path_));
        }
        stream_.seekg(0, std::ios_base::end);
        const std::streamoff end = stream_.tellg();
        stream_.seekg(0, std::ios_base::beg);
        // A failed position query gives -1, reported as size 0.
        size_ = end < 0 ? 0 : static_cast<std::int64_t>(end);
        return static_cast<std::size_t>(size_);
    }

    // The offset is a place in the buffer, not in the file, and the buffer must hold offset +
    // length bytes. With a 10-byte file and blocks of 4, two reads succeed; the third stores 2
    // bytes and returns false, as do later ones until open is called again.
    bool read(char* buffer, std::size_t length, std::size_t offset) override {
        if (!stream_.is_open()) {
            return false;
        }
        stream_.read(buffer + offset, static_cast<std::streamsize>(length));
        return static_cast<std::size_t>(stream_.gcount()) == length && stream_.good();
    }

private:
    std::string folder_;
    std::ifstream stream_;
    std::string path_;
    std::int64_t size_ = 0;
};

}  // namespace qor::pal_firmware_file_manager_android

namespace qor::mini_pals {

std::unique_ptr<pal_firmware_file_manager> pal_firmware_file_manager::make_manager(std::string_view folder) {
    return std::make_unique<pal_firmware_file_manager_android::firmware_file_manager_cimpl>(folder);
}

}  // namespace qor::mini_pals
