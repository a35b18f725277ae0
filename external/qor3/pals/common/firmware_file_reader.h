#pragma once
// How the firmware-upload code reads image files without opening files itself: a reader made for
// one folder opens one file at a time by name, reports its size and hands out its bytes in order.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace qor::mini_pals {

class pal_firmware_file_manager {
public:
    virtual ~pal_firmware_file_manager() = default;

    // The path of the file last opened; empty before the first open. Valid until the next open
    // or the reader's end.
    virtual std::string_view file_path() const = 0;

    // Opens the folder text immediately followed by file_name (no separator is put between them:
    // the folder text must end with one when a separate folder is meant), replacing the file
    // being read, and returns its size in bytes. Throws std::runtime_error
    // "Firmware update stream (<path>) could not be opened"; the reader stays usable.
    virtual std::size_t open(std::string file_name) = 0;

    // Reads the next `length` bytes of the file into buffer[offset] onwards. `offset` is a
    // position in the buffer, not in the file: the file is always read on from where the
    // previous read stopped. False on a short file, a read error or no open file.
    virtual bool read(char* buffer, std::size_t length, std::size_t offset) = 0;

    static std::unique_ptr<pal_firmware_file_manager> make_manager(std::string_view folder);
};

}  // namespace qor::mini_pals
