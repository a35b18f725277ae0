/*
 * Wraps a USB connection and gives it a small language of tagged commands. A send is sorted by its
 * leading tag: some tags become control requests or raw bytes, others are answered from memory,
 * and untagged text goes straight to the device. Answers made here wait in a queue that reads
 * empty before they turn to the device. The last command and the last reply are remembered because
 * a later "<GET>" is answered from them. Reconnecting clears all three and runs the start-up
 * sequence.
 */
#include "pals/common/usb/old_ozb_subs_connection.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <thread>

#include "pals/common/discovery_and_connection/hex_text.h"
#include "logging/local_logger.h"
#include "logging/outside_text.h"

namespace qor::usb_devices {
namespace {

using qor::mini_pals::discovery_and_connection::dc_exception;
namespace dac = qor::mini_pals::discovery_and_connection;

qor::mini_pals::logging::LocalLogger LOG_USB_DEVICES("USB_DEVICES");

// Left open at the end so that it matches the whole family of VSR commands; perform_vsr then
// compares the full text.
constexpr std::string_view tag_send_vsr = "<SEND_VSR";
constexpr std::string_view tag_fake_rx_lf = "<SEND_WITH_FAKE_RX_LF>";
constexpr std::string_view tag_raw_send = "<RAW_SEND>";
constexpr std::string_view tag_get = "<GET>";
constexpr std::string_view tag_get_ignore_failure = "<GET_IGNORE_FAILURE>";
constexpr std::string_view tag_get_ignore_failure_read = "<GET_IGNORE_FAILURE_BUT_READ_500ms>";
constexpr std::string_view tag_forward = "<FWD>";

constexpr std::size_t device_read_capacity = 255;
constexpr std::chrono::milliseconds drain_wait{500};
constexpr int drain_reads = 5;
constexpr int start_up_option = 10000;
constexpr std::chrono::milliseconds start_up_pause{100};

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The text read from the device: the bytes read, cut at the first NUL among them.
std::string text_of(char const* bytes, std::size_t count) {
    const auto* end = std::find(bytes, bytes + count, '\0');
    return std::string(bytes, end);
}

// Copies what fits and returns that count; no terminator is added.
std::size_t copy_out(std::string_view text, void* buffer, std::size_t capacity) {
    const std::size_t n = std::min(text.size(), capacity);
    if (n > 0) std::memcpy(buffer, text.data(), n);
    return n;
}

}  // namespace

old_ozb_subs_connection::old_ozb_subs_connection(std::shared_ptr<usb_device_connection> inner,
                                                 std::function<void(std::chrono::milliseconds)> pause)
    : inner_(std::move(inner)), pause_(std::move(pause)) {
    // An empty function means really sleeping; a caller can pass its own to replace the wait.
    if (!pause_) pause_ = [](std::chrono::milliseconds d) { std::this_thread::sleep_for(d); };
}

old_ozb_subs_connection::~old_ozb_subs_connection() = default;

hdevice_descriptor_t old_ozb_subs_connection::getInfo() { return inner_->getInfo(); }

bool old_ozb_subs_connection::is_open() { return inner_->is_open(); }

void old_ozb_subs_connection::perform_vsr(std::string const& text) {
    if (text == "<SEND_VSR_RESET_DSP>;") {
        // The three requests make up one reset and go out in this order.
        inner_->usb_send_vsr(vsr_clear);
        inner_->usb_send_vsr(vsr_ready_signal_high);
        inner_->usb_send_vsr(vsr_dsp_reset_done);
    } else if (text == "<SEND_VSR_READY_SIGNAL_HIGH>;") {
        inner_->usb_send_vsr(vsr_ready_signal_high);
    } else if (text == "<SEND_VSR_CLEAR>;") {
        inner_->usb_send_vsr(vsr_clear);
    } else {
        throw dc_exception("Unknown VSR command", "Perform_vsr");
    }
}

// The text is the tag, four hex digits with the byte count, two digits per byte and an optional
// ";". "<RAW_SEND>0002A1B2;" sends A1 B2. A count that disagrees with the digits raises before
// anything is sent.
void old_ozb_subs_connection::perform_raw_send(std::string const& text) {
    std::string_view rest = std::string_view(text).substr(tag_raw_send.size());
    if (rest.size() < 4) throw dc_exception("PARSER ERROR (bad length)", "read_uint16");
    const auto count = dac::parse_hex_u16(rest.substr(0, 4));
    if (!count) throw dc_exception("PARSER ERROR (read uint16 failed)", "read_uint16");
    rest.remove_prefix(4);
    if (!rest.empty() && rest.back() == ';') rest.remove_suffix(1);
    if (rest.size() != 2 * static_cast<std::size_t>(*count))
        throw dc_exception("PARSER ERROR (bad total length)", "Perform_raw_send");
    const std::vector<std::uint8_t> bytes = dac::decode_hex_bytes(rest);
    inner_->sendBytes(bytes.data(), bytes.size());
}

// Throws away what the device has to say: up to five reads of 500 ms each, ending at the first
// empty one. Returns the size of the last read, so 0 means the device fell quiet. It reads the
// inner connection directly and leaves the queue and last_reply_ alone.
std::size_t old_ozb_subs_connection::drain() {
    std::array<char, device_read_capacity + 1> bytes{};
    std::size_t last = 0;
    for (int i = 0; i < drain_reads; ++i) {
        last = inner_->readBytes(bytes.data(), device_read_capacity, drain_wait);
        if (last == 0) break;
        QOR_LOG_INFO(LOG_USB_DEVICES, "Dropped {}",
                     mini_pals::logging::outside_text(text_of(bytes.data(), last)));
    }
    return last;
}

std::size_t old_ozb_subs_connection::sendBytes(void const* data, std::size_t length) {
    const std::string text(static_cast<char const*>(data), length);

    if (starts_with(text, tag_send_vsr)) {
        perform_vsr(text);
        // Queued after the requests, so an unknown or failed VSR command leaves no OK behind.
        pending_replies_.push_back("<SEND_VSR_OK>;");
        return length;
    }
    if (starts_with(text, tag_fake_rx_lf)) {
        last_command_ = text;
        const std::string rest = text.substr(tag_fake_rx_lf.size());
        const std::size_t sent = inner_->sendBytes(rest.data(), rest.size());
        // This ";" is read before anything the device itself answers. The returned count leaves
        // out the tag.
        pending_replies_.push_back(";");
        return sent;
    }
    if (starts_with(text, tag_raw_send)) {
        perform_raw_send(text);
        // Stored after the send, so a malformed raw command does not replace the remembered one.
        last_command_ = text;
        return length;
    }
    // The closing ">" in the tag keeps the two longer GET tags from matching here.
    if (starts_with(text, tag_get)) {
        // After a reply of "!..." the answer is "<FWD>!;", which readBytes delivers as "!;".
        // Otherwise the last command text comes back, including its tag if it had one.
        pending_replies_.push_back(starts_with(last_reply_, "!") ? "<FWD>!;" : last_command_);
        return length;
    }
    if (starts_with(text, tag_get_ignore_failure)) {
        pending_replies_.push_back(last_command_);
        return length;
    }
    if (starts_with(text, tag_get_ignore_failure_read)) {
        // Answers with the last command even after a failure, then drops whatever the device still
        // sends, for up to 2.5 seconds.
        pending_replies_.push_back(last_command_);
        return drain();
    }
    last_command_ = text;
    return inner_->sendBytes(data, length);
}

std::size_t old_ozb_subs_connection::readBytes(void* buffer, std::size_t capacity,
                                               std::chrono::milliseconds timeout) {
    std::string text;
    if (!pending_replies_.empty()) {
        text = std::move(pending_replies_.front());
        pending_replies_.pop_front();
    } else {
        std::array<char, device_read_capacity + 1> bytes{};
        const std::size_t count = inner_->readBytes(bytes.data(), device_read_capacity, timeout);
        if (count == 0) return 0;
        text = text_of(bytes.data(), std::min(count, device_read_capacity));
    }

    // The prefix is stripped and the rest delivered as it is, without touching last_reply_. The
    // "!" thus escapes the rewriting below, and a repeated "<GET>" reports the failure again.
    if (starts_with(text, tag_forward))
        return copy_out(std::string_view(text).substr(tag_forward.size()), buffer, capacity);

    // Must come before the rewriting below, or "<GET>" could no longer see the "!".
    last_reply_ = text;
    // A failure reaches the caller as an empty reply; a later "<GET>" turns it into "!;".
    if (starts_with(text, "!")) text.assign(1, ';');
    // With room for 4, "ABCDEF;" gives "ABCD" now and queues "EF;".
    if (text.size() > capacity) pending_replies_.push_back(text.substr(capacity));
    return copy_out(text, buffer, capacity);
}

void old_ozb_subs_connection::close(device_connection_interruption_hook& hook) {
    // The clear request needs an open device, so it goes before the inner close and is skipped if
    // the device is already closed.
    if (inner_->is_open()) inner_->usb_send_vsr(vsr_clear);
    inner_->close(hook);
}

void old_ozb_subs_connection::reconnect(device_connection_interruption_hook& hook) {
    // Cleared before the inner reconnect, so old answers are gone even if that raises.
    last_reply_.clear();
    last_command_.clear();
    pending_replies_.clear();
    inner_->reconnect(hook);
    if (!inner_->is_open()) return;
    inner_->usb_set_option(start_up_option);
    inner_->usb_send_vsr(vsr_clear);
    // The pause separates clearing the signals from raising the ready signal.
    pause_(start_up_pause);
    inner_->usb_send_vsr(vsr_ready_signal_high);
    // Removes anything the device sent during start-up, which would otherwise be read as the
    // answer to the first command.
    drain();
}

std::shared_ptr<device_connection> wrap_old_usb_subs(std::shared_ptr<usb_device_connection> inner,
                                                     std::function<void(std::chrono::milliseconds)> pause) {
    return std::make_shared<old_ozb_subs_connection>(std::move(inner), std::move(pause));
}

}  // namespace qor::usb_devices
