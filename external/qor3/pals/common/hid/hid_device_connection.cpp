/*
 * Carries hex-text commands to a HID device and its answers back as hex text. Sending decodes the
 * text, writes one report and immediately waits for the answer, which is kept as bytes until the
 * next read encodes it. There is room for one answer, so a send replaces one that was not yet
 * read. Closing or reconnecting discards it.
 */
#include "pals/common/hid/hid_device_connection.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "pals/common/discovery_and_connection/hex_text.h"
#include "pals/common/hid/hg_sub_interface.h"
#include "pals/common/hid/hid_report.h"

namespace qor::mini_pals::discovery_and_connection {

hid_device_connection::hid_device_connection(std::shared_ptr<hid_backend> backend, hdevice_descriptor_t const& d,
                                             device_connection_interruption_hook&)
    : backend_(std::move(backend)), descriptor_(d) {
    device_ = backend_ ? backend_->open_path(descriptor_.path) : nullptr;
    if (!device_) throw dc_exception("failed to open hid device on path", "open_dev");
}

hdevice_descriptor_t hid_device_connection::getInfo() { return descriptor_; }

bool hid_device_connection::is_open() { return device_ != nullptr; }

void hid_device_connection::close(device_connection_interruption_hook&) {
    device_.reset();
    reply_pending_ = false;
}

void hid_device_connection::reconnect(device_connection_interruption_hook&) {
    // The old handle is let go before the path is opened again. If opening fails the connection
    // stays closed, but the descriptor is kept, so reconnect can be called again.
    device_.reset();
    reply_pending_ = false;
    device_ = backend_ ? backend_->open_path(descriptor_.path) : nullptr;
    if (!device_) throw dc_exception("failed to open hid device on path", "reconnect");
}

void hid_device_connection::read_reply() {
    // Read may store up to 62 bytes, so the vector gets that size first and is cut to the real
    // length afterwards.
    reply_.assign(hid_max_payload, 0);
    std::size_t length = 0;
    reply_pending_ = hg_sub_interface::Read(device_.get(), reply_.data(), length);
    reply_.resize(reply_pending_ ? length : 0);
}

std::size_t hid_device_connection::sendBytes(void const* data, std::size_t length) {
    std::string_view text(static_cast<char const*>(data), length);
    // "0505;" becomes the bytes 05 05, while the returned length still counts the ";".
    if (!text.empty() && text.back() == ';') text.remove_suffix(1);
    if (text.size() % 2 != 0) throw dc_exception("bad tx length", "sendBytes");
    const std::vector<std::uint8_t> bytes = decode_hex_bytes(text);
    if (!hg_sub_interface::Write(device_.get(), bytes.data(), bytes.size()))
        throw dc_exception("hid_write failed", "sendBytes");
    // A missing answer is no error here: reply_pending_ stays false and readBytes waits once more.
    read_reply();
    return length;
}

std::size_t hid_device_connection::readBytes(void* buffer, std::size_t capacity, std::chrono::milliseconds) {
    if (!reply_pending_) {
        read_reply();
        if (!reply_pending_) return 0;
    }
    const std::string text = encode_hex_upper(reply_.data(), reply_.size()) + ";";
    // The longest answer, 62 bytes, needs 124 digits and the ";", so 125 characters hold any
    // reply. What does not fit is not kept for the next call.
    const std::size_t n = std::min(capacity, text.size());
    if (n > 0) std::memcpy(buffer, text.data(), n);
    reply_pending_ = false;
    return n;
}

}  // namespace qor::mini_pals::discovery_and_connection
