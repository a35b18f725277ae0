/*
 * Enumerates and opens USB devices through libusb and runs bulk transfers asynchronously. One
 * process-wide context serves them all: init() must succeed before enumerate() can list anything,
 * and the first opened device starts a background event thread. A listed device opens into a
 * handle that tracks its claimed interfaces and the kernel drivers it detached. A submitted bulk
 * transfer holds that handle open and keeps itself alive until its completion arrives and wakes
 * the waiters. Control requests block the calling thread instead.
 */
#include "pals/linux/usb/libusb_backend.h"

#include <libusb.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "logging/local_logger.h"
#include "pals/common/usb/usb_device_finder.h"

namespace qor::mini_pals::discovery_and_connection {
namespace {

qor::mini_pals::logging::LocalLogger LOG_LIBUSB("LIBUSB");

// Every code from 0 up is ok, because some libusb calls return a byte count; a caller that needs
// the count must take it from the raw result. For example, 8 gives ok and LIBUSB_ERROR_PIPE gives
// stall. Codes without a case, such as LIBUSB_ERROR_NO_MEM, become other.
usb_status from_libusb(int code) {
    if (code >= 0) return usb_status::ok;
    switch (code) {
    case LIBUSB_ERROR_IO: return usb_status::io_error;
    case LIBUSB_ERROR_INVALID_PARAM: return usb_status::invalid;
    case LIBUSB_ERROR_ACCESS: return usb_status::access;
    case LIBUSB_ERROR_NO_DEVICE: return usb_status::no_device;
    case LIBUSB_ERROR_NOT_FOUND: return usb_status::not_found;
    case LIBUSB_ERROR_BUSY: return usb_status::busy;
    case LIBUSB_ERROR_TIMEOUT: return usb_status::timeout;
    case LIBUSB_ERROR_OVERFLOW: return usb_status::overflow;
    case LIBUSB_ERROR_PIPE: return usb_status::stall;
    case LIBUSB_ERROR_NOT_SUPPORTED: return usb_status::not_supported;
    default: return usb_status::other;
    }
}

usb_status from_transfer_status(libusb_transfer_status status) {
    switch (status) {
    case LIBUSB_TRANSFER_COMPLETED: return usb_status::ok;
    case LIBUSB_TRANSFER_ERROR: return usb_status::io_error;
    case LIBUSB_TRANSFER_TIMED_OUT: return usb_status::timeout;
    case LIBUSB_TRANSFER_CANCELLED: return usb_status::cancelled;
    case LIBUSB_TRANSFER_STALL: return usb_status::stall;
    case LIBUSB_TRANSFER_NO_DEVICE: return usb_status::no_device;
    case LIBUSB_TRANSFER_OVERFLOW: return usb_status::overflow;
    }
    return usb_status::other;
}

// Flattens the descriptor tree: each alternate setting becomes its own entry, so two interfaces
// with 1 and 3 alternate settings give 4 entries. The values are copied, which lets callers free
// the libusb descriptor right after.
usb_config_info convert(libusb_config_descriptor const& config) {
    usb_config_info info;
    info.configuration_value = config.bConfigurationValue;
    for (int i = 0; i < config.bNumInterfaces; ++i) {
        libusb_interface const& interface = config.interface[i];
        for (int a = 0; a < interface.num_altsetting; ++a) {
            libusb_interface_descriptor const& d = interface.altsetting[a];
            usb_interface_info out;
            out.number = d.bInterfaceNumber;
            out.alternate_setting = d.bAlternateSetting;
            out.interface_class = d.bInterfaceClass;
            out.interface_subclass = d.bInterfaceSubClass;
            out.interface_protocol = d.bInterfaceProtocol;
            for (int e = 0; e < d.bNumEndpoints; ++e) {
                libusb_endpoint_descriptor const& ep = d.endpoint[e];
                out.endpoints.push_back({ep.bEndpointAddress, ep.bmAttributes, ep.wMaxPacketSize, ep.bInterval});
            }
            info.interfaces.push_back(std::move(out));
        }
    }
    return info;
}

// The process-wide context. It is never torn down: a transfer whose cancel failed may still
// complete at any time, and its completion needs the context and the event thread.
class context {
public:
    // May be called again: an existing context gives ok at once, and after a failure ctx_ is still
    // null, so the next call tries afresh.
    usb_status init() {
        std::lock_guard lock(mutex_);
        if (ctx_) return usb_status::ok;
        libusb_context* ctx = nullptr;
        const int r = libusb_init(&ctx);
        if (r < 0) {
            QOR_LOG_ERROR(LOG_LIBUSB, "libusb_init failed: {}", libusb_error_name(r));
            return from_libusb(r);
        }
        ctx_ = ctx;
        return usb_status::ok;
    }

    libusb_context* get() {
        std::lock_guard lock(mutex_);
        return ctx_;
    }

    // Completions arrive on this thread; started with the first opened device.
    void start_events() {
        std::lock_guard lock(mutex_);
        if (events_started_ || !ctx_) return;
        events_started_ = true;
        libusb_context* ctx = ctx_;
        // The thread works on its own copy of the pointer and does not take mutex_, so a long wait
        // for events does not block init() or get().
        std::thread([ctx] {
            for (;;) {
                timeval tv{0, 250000};
                libusb_handle_events_timeout_completed(ctx, &tv, nullptr);
            }
        }).detach();
    }

private:
    std::mutex mutex_;
    libusb_context* ctx_ = nullptr;
    bool events_started_ = false;
};

context& the_context() {
    static context* c = new context();  // never destroyed, see above
    return *c;
}

class libusb_handle;

// One bulk transfer with its own buffer. While it is in flight self_ points back at the object,
// because libusb holds only a raw pointer; a caller may therefore drop its shared_ptr early.
// mutex_ guards done_ and result_.
class libusb_transfer_state : public usb_transfer {
public:
    libusb_transfer_state(std::shared_ptr<libusb_handle> owner, std::size_t length)
        : owner_(std::move(owner)), buffer_(length), transfer_(libusb_alloc_transfer(0)) {}
    ~libusb_transfer_state() override {
        if (transfer_) libusb_free_transfer(transfer_);
    }

    static std::shared_ptr<libusb_transfer_state> submit(std::shared_ptr<libusb_handle> owner,
                                                         libusb_device_handle* handle, std::uint8_t endpoint,
                                                         std::uint8_t const* data, std::size_t length,
                                                         usb_status& status);

    // False means only that the time ran out: the transfer stays in flight, and ending it early
    // takes a cancel().
    bool wait_for(std::chrono::milliseconds timeout) override {
        std::unique_lock lock(mutex_);
        return done_cv_.wait_for(lock, timeout, [this] { return done_; });
    }
    void wait() override {
        std::unique_lock lock(mutex_);
        done_cv_.wait(lock, [this] { return done_; });
    }
    // Only asks for cancellation. After ok the transfer is still in flight until on_complete()
    // runs, so wait() must come before reading result().
    usb_status cancel() override {
        {
            std::lock_guard lock(mutex_);
            if (done_) return usb_status::not_found;
        }
        // If the transfer finishes after the check above, libusb itself answers not found, the
        // same status as the early return.
        return from_libusb(libusb_cancel_transfer(transfer_));
    }
    usb_io_result result() const override {
        std::lock_guard lock(mutex_);
        return result_;
    }
    // For an IN endpoint, read this only after completion; just the first result().count bytes are
    // received data. The pointer lasts as long as this object.
    std::uint8_t const* data() const override { return buffer_.data(); }

private:
    // Called by whichever thread is handling libusb events: normally the one from start_events(),
    // but a blocking control transfer handles events in its caller's thread too.
    static void LIBUSB_CALL on_complete(libusb_transfer* transfer) {
        auto* self = static_cast<libusb_transfer_state*>(transfer->user_data);
        // Declared outside the locked block so that it outlives the lock; destroyed inside, it
        // could take the mutex away while still held.
        std::shared_ptr<libusb_transfer_state> keep;
        {
            std::lock_guard lock(self->mutex_);
            self->result_.status = from_transfer_status(transfer->status);
            // A transfer that was cancelled or failed may still have moved some bytes, so the
            // count is stored whatever the status.
            self->result_.count = static_cast<std::size_t>(std::max(transfer->actual_length, 0));
            self->done_ = true;
            // Ends the self-reference; without this the state would never be freed and would keep
            // the device open.
            keep = std::move(self->self_);
        }
        self->done_cv_.notify_all();
        // `keep` may be the last reference: the state goes with it, and the handle after.
    }

    std::shared_ptr<libusb_handle> owner_;  // the device stays open while the transfer lives
    std::vector<std::uint8_t> buffer_;
    libusb_transfer* transfer_;
    mutable std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    usb_io_result result_;
    std::shared_ptr<libusb_transfer_state> self_;  // held while in flight
};

// An open device. It must be owned by a shared_ptr, as submit_bulk() uses shared_from_this().
// claimed_ and detached_ have no lock, so calls that open or close interfaces must not overlap.
class libusb_handle : public usb_device_handle, public std::enable_shared_from_this<libusb_handle> {
public:
    libusb_handle(libusb_device* device, libusb_device_handle* handle) : device_(device), handle_(handle) {
        libusb_ref_device(device_);
    }
    ~libusb_handle() override {
        // Releasing needs the open handle, so it comes before the close. release() leaves claimed_
        // alone, which keeps this loop valid.
        for (auto number : claimed_) release(number);
        libusb_close(handle_);
        libusb_unref_device(device_);
    }

    usb_io_result get_string_descriptor(std::uint8_t index, std::uint16_t langid, std::uint8_t* data,
                                        std::size_t length) override {
        const int r = libusb_get_string_descriptor(handle_, index, langid, data, static_cast<int>(length));
        if (r < 0) return {from_libusb(r), 0};
        return {usb_status::ok, static_cast<std::size_t>(r)};
    }

    // Empty when the device has no product string (index 0) or it cannot be read; a long name is
    // cut to fit the buffer.
    std::string product_name() override {
        libusb_device_descriptor d{};
        if (libusb_get_device_descriptor(device_, &d) < 0 || d.iProduct == 0) return {};
        unsigned char text[128] = {};
        const int r = libusb_get_string_descriptor_ascii(handle_, d.iProduct, text, sizeof text - 1);
        if (r <= 0) return {};
        return std::string(reinterpret_cast<char*>(text), static_cast<std::size_t>(r));
    }

    // The index is a position counted from 0, not the configuration_value that set_configuration()
    // takes.
    std::optional<usb_config_info> config_descriptor(std::uint8_t index) override {
        libusb_config_descriptor* config = nullptr;
        if (libusb_get_config_descriptor(device_, index, &config) < 0 || !config) return std::nullopt;
        usb_config_info info = convert(*config);
        libusb_free_config_descriptor(config);
        return info;
    }

    std::optional<usb_config_info> active_config_descriptor() override {
        libusb_config_descriptor* config = nullptr;
        if (libusb_get_active_config_descriptor(device_, &config) < 0 || !config) return std::nullopt;
        usb_config_info info = convert(*config);
        libusb_free_config_descriptor(config);
        return info;
    }

    usb_status set_configuration(int value) override {
        // Selecting the active configuration again would reset the device's interfaces.
        int current = -1;
        // If the current value cannot be read, the configuration is set anyway.
        if (libusb_get_configuration(handle_, &current) == 0 && current == value) return usb_status::ok;
        return from_libusb(libusb_set_configuration(handle_, value));
    }

    usb_status open_interface(std::uint8_t number) override {
        // Only 1 means a driver is bound; 0 and errors both go straight on to the claim.
        if (libusb_kernel_driver_active(handle_, number) == 1) {
            const int r = libusb_detach_kernel_driver(handle_, number);
            // Not found means the driver went away since the check: the claim goes on, and the
            // number stays out of detached_, so no driver is attached for it later.
            if (r < 0 && r != LIBUSB_ERROR_NOT_FOUND) return from_libusb(r);
            if (r == 0) detached_.push_back(number);
        }
        const int r = libusb_claim_interface(handle_, number);
        if (r < 0) {
            reattach(number);
            return from_libusb(r);
        }
        claimed_.push_back(number);
        return usb_status::ok;
    }

    void close_interface(std::uint8_t number) override {
        // A number that is not claimed is ignored. Repeated opens add repeated entries, and the
        // erase below removes them all.
        if (std::find(claimed_.begin(), claimed_.end(), number) == claimed_.end()) return;
        std::erase(claimed_, number);
        release(number);
    }

    std::optional<std::uint8_t> alternate_setting(std::uint8_t interface_number) override {
        std::uint8_t setting = 0;
        const int r = libusb_control_transfer(handle_, 0x81, LIBUSB_REQUEST_GET_INTERFACE, 0, interface_number,
                                              &setting, 1, 1000);
        // Only a reply of exactly one byte counts, so setting 0 cannot be confused with an error
        // or an empty reply.
        if (r != 1) return std::nullopt;
        return setting;
    }

    usb_status set_alternate_setting(std::uint8_t interface_number, std::uint8_t setting) override {
        return from_libusb(libusb_set_interface_alt_setting(handle_, interface_number, setting));
    }

    // Blocks until the transfer ends; a timeout of 0 means no limit to libusb. The count may be
    // smaller than length.
    usb_io_result control_transfer(std::uint8_t request_type, std::uint8_t request, std::uint16_t value,
                                   std::uint16_t index, std::uint8_t* data, std::uint16_t length,
                                   std::chrono::milliseconds timeout) override {
        const int r = libusb_control_transfer(handle_, request_type, request, value, index, data, length,
                                              static_cast<unsigned>(timeout.count()));
        if (r < 0) return {from_libusb(r), 0};
        return {usb_status::ok, static_cast<std::size_t>(r)};
    }

    // The transfer shares ownership of this handle, so the device is not closed under it even if
    // the caller lets the handle go.
    std::shared_ptr<usb_transfer> submit_bulk(std::uint8_t endpoint, std::uint8_t const* data, std::size_t length,
                                              usb_status& status) override {
        return libusb_transfer_state::submit(shared_from_this(), handle_, endpoint, data, length, status);
    }

private:
    // The order matters: a kernel driver cannot be attached while the interface is still claimed.
    void release(std::uint8_t number) {
        libusb_release_interface(handle_, number);
        reattach(number);
    }
    // Gives back only what open_interface() detached. The number is erased first, so a failed
    // attach is not tried again.
    void reattach(std::uint8_t number) {
        if (std::find(detached_.begin(), detached_.end(), number) == detached_.end()) return;
        std::erase(detached_, number);
        libusb_attach_kernel_driver(handle_, number);
    }

    libusb_device* device_;
    libusb_device_handle* handle_;
    std::vector<std::uint8_t> claimed_;
    std::vector<std::uint8_t> detached_;
};

std::shared_ptr<libusb_transfer_state> libusb_transfer_state::submit(std::shared_ptr<libusb_handle> owner,
                                                                     libusb_device_handle* handle,
                                                                     std::uint8_t endpoint, std::uint8_t const* data,
                                                                     std::size_t length, usb_status& status) {
    auto state = std::make_shared<libusb_transfer_state>(std::move(owner), length);
    if (!state->transfer_) {
        status = usb_status::other;
        return nullptr;
    }
    // OUT data is copied, so the caller's buffer may go once this returns. The buffer starts
    // zeroed: an OUT call with null data and length 4 sends four zero bytes. For IN, data is
    // ignored.
    if (!(endpoint & usb_endpoint_dir_in) && data != nullptr && length > 0)
        std::memcpy(state->buffer_.data(), data, length);
    // The final 0 sets no timeout, so without data or an error the transfer stays pending until
    // cancel().
    libusb_fill_bulk_transfer(state->transfer_, handle, endpoint, state->buffer_.data(), static_cast<int>(length),
                              &libusb_transfer_state::on_complete, state.get(), 0);
    // Must come before the submit: the completion may run on another thread before
    // libusb_submit_transfer() returns, and a reference set after it would never be cleared.
    state->self_ = state;
    const int r = libusb_submit_transfer(state->transfer_);
    if (r < 0) {
        // on_complete() does not run for a refused transfer, so the self-reference is dropped
        // here; otherwise state and handle would leak.
        state->self_.reset();
        status = from_libusb(r);
        return nullptr;
    }
    status = usb_status::ok;
    return state;
}

// Holds its own reference on the device, so it stays valid after enumerate() has freed libusb's
// list.
class libusb_device_ref : public usb_device {
public:
    explicit libusb_device_ref(libusb_device* device) : device_(libusb_ref_device(device)) {}
    ~libusb_device_ref() override { libusb_unref_device(device_); }

    usb_device_ids ids() override {
        usb_device_ids ids;
        libusb_device_descriptor d{};
        // When the descriptor cannot be read, these fields keep their defaults, while bus number
        // and address are still filled in.
        if (libusb_get_device_descriptor(device_, &d) == 0) {
            ids.vendor_id = d.idVendor;
            ids.product_id = d.idProduct;
            ids.release_number = d.bcdDevice;
            ids.product_string_index = d.iProduct;
            ids.serial_string_index = d.iSerialNumber;
            ids.configuration_count = d.bNumConfigurations;
        }
        ids.bus_number = libusb_get_bus_number(device_);
        ids.device_address = libusb_get_device_address(device_);
        return ids;
    }

    std::shared_ptr<usb_device_handle> open(usb_status& status) override {
        libusb_device_handle* handle = nullptr;
        const int r = libusb_open(device_, &handle);
        if (r < 0 || !handle) {
            status = from_libusb(r);
            return nullptr;
        }
        status = usb_status::ok;
        // Comes before the handle is handed out, so the event thread is started before a transfer
        // can be submitted on it.
        the_context().start_events();
        return std::make_shared<libusb_handle>(device_, handle);
    }

private:
    libusb_device* device_;
};

class libusb_backend : public usb_backend {
public:
    usb_status init() override { return the_context().init(); }

    // The output is cleared first, so a failure leaves it empty. Before a successful init() the
    // status is other; no devices at all is ok with an empty list.
    usb_status enumerate(std::vector<std::shared_ptr<usb_device>>& out) override {
        out.clear();
        libusb_context* ctx = the_context().get();
        if (!ctx) return usb_status::other;
        libusb_device** list = nullptr;
        const ssize_t n = libusb_get_device_list(ctx, &list);
        if (n < 0) return from_libusb(static_cast<int>(n));
        for (ssize_t i = 0; i < n; ++i) out.push_back(std::make_shared<libusb_device_ref>(list[i]));
        // The 1 also drops the list's own reference on each device; the wrapped ones live on
        // through theirs.
        libusb_free_device_list(list, 1);
        return usb_status::ok;
    }
};

}  // namespace

// Built on first use, then shared by the finders made below.
std::shared_ptr<usb_backend> libusb_backend_instance() {
    static const std::shared_ptr<usb_backend> backend = std::make_shared<libusb_backend>();
    return backend;
}

std::shared_ptr<device_finder> make_libusb_device_finder(std::size_t finder_index) {
    return std::make_shared<usb_device_finder>(libusb_backend_instance(), finder_index);
}

}  // namespace qor::mini_pals::discovery_and_connection
