/*
 * Answers the version questions around a firmware update and turns a firmware file into the
 * ordered commands that upload it. The two public command builders both end in
 * build_update_commands, which reads the file strictly front to back through file_reading, checks
 * ids and sizes, and then cuts the collected body into blocks. The order of the commands matters:
 * optional resume query, erase, blocks by rising offset, start-up line last. The generator is
 * returned only once everything has passed, so a bad file ends in an exception and never in a
 * partial sequence.
 */
#include "device/base_firmware_manager.h"

#include <fmt/format.h>

#include <stdexcept>
#include <variant>
#include <vector>

#include "foundation/crc32.h"
#include "foundation/hex.h"
#include "foundation/little_endian.h"
#include "pals/common/firmware_file_reader.h"
#include "logging/local_logger.h"

namespace qor {

namespace {
[[maybe_unused]] qor::mini_pals::logging::LocalLogger LOG_FIRM("FIRM");

constexpr std::size_t header_size = 12;
constexpr std::size_t sub_payload_head_size = 8;


std::string version_text(const version_t& v) { return fmt::format("{}.{}.{}", v.major, v.minor, v.patch); }

// Reads the firmware file in order and names the file in every short-read error.
class file_reading {
public:
    // The reader is kept by reference and must outlive this object; size is the whole file length,
    // header included.
    file_reading(mini_pals::pal_firmware_file_manager& reader, std::size_t size) : reader_(reader), left_(size) {}

    // The length is compared with left_ before the reader is called, so a request past the end
    // throws without writing to the buffer. Callers may therefore pass a buffer shorter than
    // length when the file is known to be at least as short.
    void read(unsigned char* buffer, std::size_t length) {
        if (length > left_ || !reader_.read(reinterpret_cast<char*>(buffer), length, 0)) {
            bad_contents();
        }
        left_ -= length;
    }

    std::uint32_t read_word() {
        unsigned char bytes[4];
        read(bytes, 4);
        return load_le32(bytes);
    }

    [[noreturn]] void bad_contents() const {
        throw std::runtime_error(
            fmt::format("Firmware update stream ({}) - bad file contents", reader_.file_path()));
    }

private:
    mini_pals::pal_firmware_file_manager& reader_;
    std::size_t left_;
};

using validate_mode = basic_command::validate_mode;

// The terminating ";" is added by the basic_command constructor, so the text passed in must not
// end with one. The command has no query form.
std::unique_ptr<command> set_only_command(std::string description, std::string request_without_terminator) {
    return std::make_unique<basic_command>(validate_mode::both, std::move(description),
                                           std::move(request_without_terminator), std::string_view{}, set_only);
}

}  // namespace

// Delegates with an empty prefix, so the commands start directly with their code.
base_firmware_manager::base_firmware_manager(version_t resume_from, std::string file_name, version_t target_version,
                                             std::uint32_t variant_id, std::uint32_t product_id,
                                             std::uint32_t block_size, setup_function setup,
                                             base_firmware_manager_args args)
    : base_firmware_manager(std::string{}, resume_from, std::move(file_name), target_version, variant_id, product_id,
                            block_size, std::move(setup), args) {}

base_firmware_manager::base_firmware_manager(std::string prefix, version_t resume_from, std::string file_name,
                                             version_t target_version, std::uint32_t variant_id,
                                             std::uint32_t product_id, std::uint32_t block_size,
                                             setup_function setup, base_firmware_manager_args args)
    : block_size(block_size),
      prefix(std::move(prefix)),
      resume_from(resume_from),
      file_name(std::move(file_name)),
      target_version(target_version),
      variant_id(variant_id),
      product_id(product_id),
      args(args),
      setup(std::move(setup)) {
    if (block_size == 0) {
        // Cutting the image into blocks of no bytes would never end.
        throw std::invalid_argument("Firmware block size must be greater than 0");
    }
}

update_check_result base_firmware_manager::check_if_needs_update(property_value const& device_version) const {
    // std::get throws std::bad_variant_access when the value holds something other than a version;
    // the two checks below behave the same way.
    const version_t& device = std::get<version_t>(device_version);
    if (device < target_version) {
        return {true, version_text(device), version_text(target_version)};
    }
    // An equal or newer device needs no update, and the two version texts stay empty.
    return {false, {}, {}};
}

bool base_firmware_manager::check_if_successful(property_value const& device_version) const {
    // Only the exact target version counts as success; a newer one does not.
    return std::get<version_t>(device_version) == target_version;
}

bool base_firmware_manager::resume_allowed(property_value const& device_version) const {
    return std::get<version_t>(device_version) >= resume_from;
}

firmware_manager::update_setup base_firmware_manager::get_update_setup() const { return setup(); }

std::unique_ptr<command_generator> base_firmware_manager::get_firmware_update_commands(
    std::string_view firmware_directory, property_value const& device_version,
    std::unique_ptr<firmware_update_context>&) const {
    // The reader joins folder and name as they are; a folder given without its separator
    // still means the file inside it.
    std::string directory(firmware_directory);
    // An empty folder stays empty, because adding a separator would turn it into the root folder.
    if (!directory.empty() && directory.back() != '/') {
        directory.push_back('/');
    }
    return build_update_commands(directory, file_name, device_version);
}

std::unique_ptr<command_generator> base_firmware_manager::get_firmware_update_commands_from_file(
    std::string_view file_path, property_value const& device_version, std::uint32_t& build_number,
    std::unique_ptr<firmware_update_context>&) const {
    // The path goes in as the file name with an empty folder, so it is opened as given.
    // build_number is assigned only after the build has succeeded; when it throws, the caller's
    // value is unchanged.
    auto generator = build_update_commands({}, std::string(file_path), device_version);
    build_number = generator->build_number;
    return generator;
}

std::unique_ptr<command_generator> base_firmware_manager::get_minimum_version_commands(bool& fulfilled) const {
    fulfilled = false;
    return nullptr;
}

std::unique_ptr<resummable_updates_command_generator> base_firmware_manager::build_update_commands(
    std::string_view directory, std::string name, property_value const& device_version) const {
    // Asked first, so that a value without a version fails before the file is touched.
    const bool resuming = resume_allowed(device_version);

    auto generator = std::make_unique<resummable_updates_command_generator>(block_size);
    auto reader = mini_pals::pal_firmware_file_manager::make_manager(directory);
    const std::size_t size = reader->open(std::move(name));
    file_reading file(*reader, size);
    // A file of exactly 12 bytes has a header but no body and is refused too. This also keeps the
    // later size - header_size at 1 or more.
    if (size <= header_size) {
        file.bad_contents();
    }

    unsigned char header[header_size];
    file.read(header, header_size);
    const std::uint32_t file_variant = load_le32(header);
    generator->build_number = load_le32(header + 4);
    const std::uint32_t file_product = load_le32(header + 8);
    // The product is compared before the variant, so a file that is wrong in both reports the
    // product.
    if (file_product != product_id) {
        throw std::invalid_argument(
            "Invalid firmware update file (the firmware update file is meant for a different product)");
    }
    if (file_variant != variant_id) {
        throw std::invalid_argument(
            "Invalid firmware update file (the firmware update file is meant for a different product variant)");
    }

    // The expected size of each sub-payload, from the table or the file.
    std::vector<std::uint64_t> sizes;
    const bool multi_part = file_variant == multi_part_variant;
    if (multi_part) {
        // Reading the count proves that at least 16 bytes exist, so the subtraction in the next
        // check cannot wrap. With a size of 100 there are 84 bytes left, which allows at most 21
        // table entries. The count is widened to 64 bits so that 4 * count cannot overflow.
        const std::uint64_t count = file.read_word();
        // The table must fit in what is left, before anything is allocated for it.
        if (4 * count > static_cast<std::uint64_t>(size) - 16) {
            file.bad_contents();
        }
        std::vector<unsigned char> table(static_cast<std::size_t>(4 * count));
        file.read(table.data(), table.size());
        // Header, count and table are part of the total, which must equal the file length exactly.
        // Two sub-payloads of 100 and 60 bytes need 12 + 4 + 8 + 160 = 184 bytes; trailing bytes
        // are an error.
        std::uint64_t total = header_size + 4 + 4 * count;
        sizes.reserve(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            sizes.push_back(load_le32(table.data() + 4 * i));
            total += sizes.back();
        }
        if (total != size) {
            throw std::invalid_argument("Invalid firmware update file (sub payload size missmatch)");
        }
    } else {
        sizes.push_back(size - header_size);
    }

    const std::string& p = prefix;
    // The resume query has to precede the erase command. It keeps a raw pointer to the generator
    // that owns it, so it must not outlive that generator.
    if (resuming) {
        generator->append_command(std::make_unique<resummable_updates_command_generator::resume_command>(
            generator.get(), "resumed update", p + "PRGR0"));
    }
    // The setter is the prefix plus "PRGS01;" and the query the prefix plus "PRGS0?;". Both
    // requests carry the 30 second delay.
    generator->append_command(std::make_unique<basic_command>(validate_mode::both, "Erasing application...",
                                                              p + "PRGS0", "1", std::chrono::milliseconds(30000)));

    // The sub-payloads, heads included, one after the other.
    std::vector<unsigned char> data;
    // Grows by 16 hex digits for each sub-payload while the body is read, and is sent only after
    // the last block.
    std::string startup = p + "PRGF01";
    for (const std::uint64_t expected : sizes) {
        if (multi_part && expected < sub_payload_head_size) {
            // No room for its own head: the size table is wrong.
            throw std::invalid_argument("Invalid firmware update file");
        }
        // An offset is kept instead of a pointer, because resize may move the bytes already
        // collected.
        const std::size_t at = data.size();
        data.resize(at + static_cast<std::size_t>(expected));
        // A single-part body of fewer than 8 bytes is caught here: the read asks for more than is
        // left and throws before it touches the shorter vector.
        file.read(data.data() + at, sub_payload_head_size);
        const std::uint32_t check_word = load_le32(data.data() + at);
        const std::uint32_t own_size = load_le32(data.data() + at + 4);
        // The size inside the head must agree with the table entry or, in a single-part file, with
        // everything after the file header.
        if (own_size != expected) {
            throw std::invalid_argument("Invalid firmware update file");
        }
        file.read(data.data() + at + sub_payload_head_size, static_cast<std::size_t>(expected) - sub_payload_head_size);
        // Size comes first and check word second, the reverse of their order in the file. A size
        // of 256 with check word 0xABCD gives "000001000000ABCD".
        startup += fmt::format("{:08X}{:08X}", own_size, check_word);
    }
    // A lone sub-payload in the multi-part layout is followed by 16 zeros, the width of a second
    // entry.
    if (multi_part && sizes.size() == 1) {
        startup.append(16, '0');
    }

    unsigned running = crc32_chain_begin();
    std::string pending;
    std::uint32_t counted = 0;
    // Combining needs a nonzero interval, since it is also the number of blocks per request and
    // the divisor below; zero becomes 4. Without combining, zero stays and means no queries.
    const std::uint32_t interval = args.combine_blocks && args.check_interval == 0 ? 4 : args.check_interval;
    // Offsets count from the start of the joined sub-payloads, not of the file. With 1200 bytes
    // and a block size of 512 the blocks start at 0, 512 and 1024, the last one holding 176 bytes.
    for (std::size_t offset = 0, k = 0; offset < data.size(); offset += block_size, ++k) {
        const std::size_t n = std::min<std::size_t>(block_size, data.size() - offset);
        const unsigned char* block = data.data() + offset;
        const std::uint32_t check = crc32_uint8(block, n);
        // Taken before this block is added, so it covers exactly the bytes in front of offset. The
        // resume point needs that value, whereas check covers this block alone.
        const std::uint32_t before = running;
        for (std::size_t i = 0; i < n; ++i) {
            running = crc32_chain8(block[i], running);
        }
        // Offset as 8 hex digits, length as at least 4, the data, then the block's own checksum.
        // Block 2 of 512-byte blocks begins "PRGB0000002000200" after the prefix.
        const std::string line = fmt::format("{}PRGB0{:08X}{:04X}{}{:08X}", p, static_cast<std::uint32_t>(offset),
                                             static_cast<std::uint32_t>(n), hex::encode(std::span(block, n)), check);
        // Must run before the matching command is appended: the current number of commands is the
        // index that command will get.
        auto record = [&] {
            const auto index = static_cast<std::uint32_t>(generator->commands.size());
            generator->resume_points[static_cast<std::uint32_t>(offset)] = {before, static_cast<std::uint32_t>(offset),
                                                                              index};
        };
        const std::string description = fmt::format("Programming block {}", k + 1);
        if (!args.combine_blocks) {
            record();
            generator->append_command(set_only_command(description, line));
            // The zero test comes first and so guards the division. With an interval of 3 a query
            // follows blocks 3, 6, 9 and so on.
            if (interval != 0 && ++counted % interval == 0) {
                generator->append_command(
                    std::make_unique<basic_command>(validate_mode::both, "check stats", p + "IDS"));
            }
            continue;
        }
        // Lines collect until the interval is full. With an interval of 4 and 10 blocks, requests
        // go out at blocks 4 and 8, and blocks 9 and 10 are left for the request after the loop.
        if (++counted % interval != 0) {
            pending += line;
            pending.push_back(';');
            continue;
        }
        record();
        // The pending lines already end in ";", and the current line gets its own from the
        // set-only form.
        generator->append_command(set_only_command(description, pending + line));
        pending.clear();
        generator->append_command(std::make_unique<basic_command>(validate_mode::both, "check stats", p + "IDS"));
    }
    if (!pending.empty()) {
        pending.pop_back();  // the set-only form terminates the request once more
        generator->append_command(set_only_command("final commands", std::move(pending)));
    }

    generator->append_command(set_only_command("Setting startup information...", std::move(startup)));
    return generator;
}

}  // namespace qor
