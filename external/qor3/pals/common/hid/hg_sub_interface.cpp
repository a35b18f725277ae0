/*
 * Builds the request payloads, sends each as one HID report and judges the single report that
 * comes back. The named requests at the end pick a command byte and pass it to a general helper
 * for a message, a text, a double or a filter section; the helpers share one write-then-read
 * exchange. Setters succeed when the device echoes what was sent, while getters check the leading
 * bytes and the length before they decode. Nothing is kept between calls, so the caller must see
 * to it that two requests do not overlap on one device.
 */
#include "pals/common/hid/hg_sub_interface.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "pals/common/hid/hid_report.h"

namespace qor::mini_pals::discovery_and_connection {
namespace {

constexpr std::uint8_t cmd_start_tone_sweep = 5;
constexpr std::uint8_t cmd_stop_tone_sweep = 6;
constexpr std::uint8_t cmd_tone_sweep_level = 7;
constexpr std::uint8_t cmd_biquad = 9;
constexpr std::uint8_t cmd_get_room_eq_name = 10;
constexpr std::uint8_t cmd_set_room_eq_name = 11;
constexpr std::uint8_t cmd_firmware_version = 20;
constexpr std::uint8_t cmd_firmware_date = 21;
constexpr std::uint8_t cmd_product_code = 22;
constexpr std::uint8_t cmd_product_name = 24;
constexpr std::uint8_t cmd_serial_number = 40;
constexpr std::uint8_t cmd_room_eq_start = 41;

// With the two command bytes and the closing NUL this makes a payload of at most 61 bytes, which
// fits the 62 of a report.
constexpr std::size_t max_text = 58;
// Command twice and index twice, then five coefficients and their checksum as 8-byte doubles: 52
// bytes.
constexpr std::size_t biquad_payload = 4 + 6 * 8;

using reply_t = std::array<std::uint8_t, hid_reply_buffer_size>;

// Appends the bit pattern low byte first, whatever the byte order of the host: 1.0 is
// 0x3FF0000000000000 and goes out as 00 00 00 00 00 00 F0 3F.
void put_double(std::vector<std::uint8_t>& out, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

// The reverse of put_double; `in` must hold 8 bytes.
double get_double(std::uint8_t const* in) {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return std::bit_cast<double>(bits);
}

// The order of the additions is part of the format. Floating-point sums depend on it, (0.1 + 0.2)
// + 0.3 differs from 0.1 + (0.2 + 0.3) in the last bit, and GetBiquad compares the result exactly.
double check_sum(hg_biquad const& b) { return (((b.b0 + b.b1) + b.b2) + b.a1) + b.a2; }

// Sends the payload and reads the answer.
bool exchange(hid_device_io* device, std::vector<std::uint8_t> const& payload, reply_t& reply,
              std::size_t& length) {
    if (!hg_sub_interface::Write(device, payload.data(), payload.size())) return false;
    return hg_sub_interface::Read(device, reply.data(), length);
}

// The length is compared first, so an echo that is cut short or has extra bytes fails even if its
// start matches.
bool same_bytes(reply_t const& reply, std::size_t length, std::vector<std::uint8_t> const& payload) {
    return length == payload.size() && std::equal(payload.begin(), payload.end(), reply.begin());
}

}  // namespace

bool hg_sub_interface::Write(hid_device_io* device, std::uint8_t const* data, std::size_t length) {
    if (!device) return false;
    // Zero-filled, so the bytes after a short payload go out as 0; the full 64 bytes are sent
    // whatever the payload length.
    std::array<std::uint8_t, hid_report_size> report{};
    const std::size_t n = std::min(length, hid_max_payload);
    report[0] = hid_output_report_id;
    report[1] = static_cast<std::uint8_t>(n);
    // An empty vector may hand over a null pointer, which memcpy must not be given even for 0
    // bytes.
    if (n > 0) std::memcpy(report.data() + 2, data, n);
    return device->write(report.data(), report.size()) == static_cast<int>(report.size());
}

bool hg_sub_interface::Read(hid_device_io* device, std::uint8_t* buffer, std::size_t& length) {
    length = 0;
    if (!device) return false;
    std::array<std::uint8_t, hid_report_size> report{};
    const int got = device->read_timeout(report.data(), report.size(), hid_reply_timeout_ms);
    // Covers an error (-1), a time-out (0) and a report too short to hold its length byte.
    if (got < 2) return false;
    const std::size_t n = report[1];
    // Checked before the copy: 2 + 62 = 64 is the end of the report, so a larger length byte would
    // read past it and could overrun the caller's buffer.
    if (n < 1 || n > hid_max_payload) return false;
    std::memcpy(buffer, report.data() + 2, n);
    length = n;
    return true;
}

bool hg_sub_interface::SendMessage(hid_device_io* device, std::uint8_t command) {
    if (!device) return false;
    const std::vector<std::uint8_t> payload{command, command};
    reply_t reply{};
    std::size_t length = 0;
    return exchange(device, payload, reply, length) && same_bytes(reply, length, payload);
}

bool hg_sub_interface::SendText(hid_device_io* device, std::string_view text, std::uint8_t command) {
    if (!device) return false;
    // Longer text is cut to 58 characters without an error, and the echo is then compared with the
    // cut text.
    text = text.substr(0, max_text);
    std::vector<std::uint8_t> payload{command, command};
    payload.insert(payload.end(), text.begin(), text.end());
    payload.push_back(0);
    reply_t reply{};
    std::size_t length = 0;
    if (!exchange(device, payload, reply, length)) return false;
    // Looser than same_bytes: the second command byte and the closing NUL are not compared. For
    // "Den" 6 bytes are sent, and an echo of 5 is enough.
    if (reply[0] != command || length < 2 + text.size()) return false;
    // The cast is needed where char is signed: the character 0xE9 would otherwise compare as -23
    // against 233.
    return std::equal(text.begin(), text.end(), reply.begin() + 2,
                      [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
}

bool hg_sub_interface::GetText(hid_device_io* device, char* buffer, std::size_t size, std::uint8_t command) {
    if (!device || buffer == nullptr || size == 0) return false;
    // Clears the whole buffer first, so it holds an empty string if the exchange fails and a
    // terminated one after the copy below.
    std::memset(buffer, 0, size);
    reply_t reply{};
    std::size_t length = 0;
    if (!exchange(device, {command, command}, reply, length)) return false;
    if (reply[0] != command) return false;
    // A reply of 8 bytes carries 6 characters. One with nothing after the command bytes gives an
    // empty text and still counts as success.
    const std::size_t text = length > 2 ? length - 2 : 0;
    std::memcpy(buffer, reply.data() + 2, std::min(text, size - 1));
    return true;
}

bool hg_sub_interface::SendDouble(hid_device_io* device, double value, std::uint8_t command) {
    if (!device) return false;
    std::vector<std::uint8_t> payload{command, command};
    put_double(payload, value);
    reply_t reply{};
    std::size_t length = 0;
    return exchange(device, payload, reply, length) && same_bytes(reply, length, payload);
}

double hg_sub_interface::GetDouble(hid_device_io* device, std::uint8_t command) {
    if (!device) return -1;
    reply_t reply{};
    std::size_t length = 0;
    if (!exchange(device, {command, command}, reply, length)) return 0;
    // Two command bytes and an 8-byte double need at least 10 bytes.
    if (reply[0] != command || length < 10) return 0;
    return get_double(reply.data() + 2);
}

bool hg_sub_interface::SendBiquad(hid_device_io* device, hg_biquad const* biquads, std::size_t count,
                                  std::uint8_t command) {
    if (!device) return false;
    // Sections go out in order from index 0, one exchange for each. The first one that is not
    // echoed exactly ends the loop, and those before it have already been sent. A count of 0 sends
    // nothing and succeeds.
    for (std::size_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::uint8_t>(i);
        std::vector<std::uint8_t> payload{command, command, index, index};
        hg_biquad const& b = biquads[i];
        for (double v : {b.b0, b.b1, b.b2, b.a1, b.a2, check_sum(b)}) put_double(payload, v);
        reply_t reply{};
        std::size_t length = 0;
        if (!exchange(device, payload, reply, length) || !same_bytes(reply, length, payload)) return false;
    }
    return true;
}

bool hg_sub_interface::GetBiquad(hid_device_io* device, hg_biquad& biquad, std::uint8_t index,
                                 std::uint8_t command) {
    if (!device) return false;
    const std::vector<std::uint8_t> head{command, command, index, index};
    reply_t reply{};
    std::size_t length = 0;
    if (!exchange(device, head, reply, length)) return false;
    // The length check keeps the decoding below off bytes the device did not send; the head check
    // refuses an answer for another command or section.
    if (length < biquad_payload || !std::equal(head.begin(), head.end(), reply.begin())) return false;
    hg_biquad b;
    b.b0 = get_double(reply.data() + 4);
    b.b1 = get_double(reply.data() + 12);
    b.b2 = get_double(reply.data() + 20);
    b.a1 = get_double(reply.data() + 28);
    b.a2 = get_double(reply.data() + 36);
    // The checksum is the sixth double, at 4 + 5 * 8 = 44. A NaN coefficient fails here too, since
    // NaN never compares equal.
    if (get_double(reply.data() + 44) != check_sum(b)) return false;
    // Assigned last, so the caller's section stays unchanged on any failure.
    biquad = b;
    return true;
}

bool hg_sub_interface::GetSerialNumber(hid_device_io* device, std::uint16_t (&serial)[6]) {
    if (!device) return false;
    reply_t reply{};
    std::size_t length = 0;
    if (!exchange(device, {cmd_serial_number, cmd_serial_number}, reply, length)) return false;
    // Six 16-bit words after the two command bytes take 14 bytes. They arrive low byte first:
    // 0x34, 0x12 gives 0x1234. `serial` is not touched when this check fails.
    if (reply[0] != cmd_serial_number || length < 14) return false;
    for (int i = 0; i < 6; ++i)
        serial[i] = static_cast<std::uint16_t>(reply[2 + 2 * i] | (reply[3 + 2 * i] << 8));
    return true;
}

bool hg_sub_interface::StartToneSweepVOV(hid_device_io* device) {
    return SendMessage(device, cmd_start_tone_sweep);
}
bool hg_sub_interface::StopToneSweep(hid_device_io* device) { return SendMessage(device, cmd_stop_tone_sweep); }
bool hg_sub_interface::SetToneSweepLevel(hid_device_io* device, double level) {
    return SendDouble(device, level, cmd_tone_sweep_level);
}
bool hg_sub_interface::SetRoomEqBiquads(hid_device_io* device, hg_biquad const* biquads, std::size_t count) {
    // The start message must be echoed before any section is sent; if it is not, the sections are
    // skipped.
    return SendMessage(device, cmd_room_eq_start) && SendBiquad(device, biquads, count, cmd_biquad);
}
bool hg_sub_interface::GetRoomEQName(hid_device_io* device, char* buffer, std::size_t size) {
    return GetText(device, buffer, size, cmd_get_room_eq_name);
}
bool hg_sub_interface::SetRoomEQName(hid_device_io* device, std::string_view name) {
    return SendText(device, name, cmd_set_room_eq_name);
}
bool hg_sub_interface::GetFirmwareVersionString(hid_device_io* device, char* buffer, std::size_t size) {
    return GetText(device, buffer, size, cmd_firmware_version);
}
bool hg_sub_interface::GetFirmwareDateString(hid_device_io* device, char* buffer, std::size_t size) {
    return GetText(device, buffer, size, cmd_firmware_date);
}
bool hg_sub_interface::GetProductCode(hid_device_io* device, char* buffer, std::size_t size) {
    return GetText(device, buffer, size, cmd_product_code);
}
bool hg_sub_interface::GetProductName(hid_device_io* device, char* buffer, std::size_t size) {
    return GetText(device, buffer, size, cmd_product_name);
}

}  // namespace qor::mini_pals::discovery_and_connection
