/*
 * Turns a usb_status into a short English text, which the USB connection and finder put in their
 * log lines and exception messages.
 */
#include "pals/common/usb/usb_backend.h"

namespace qor::mini_pals::discovery_and_connection {

const char* to_string(usb_status status) {
    switch (status) {
    case usb_status::ok: return "success";
    case usb_status::timeout: return "timed out";
    case usb_status::cancelled: return "transfer cancelled";
    case usb_status::stall: return "pipe stalled";
    case usb_status::no_device: return "no such device (it may have been disconnected)";
    case usb_status::overflow: return "overflow";
    case usb_status::not_found: return "not found";
    case usb_status::access: return "access denied (insufficient permissions)";
    case usb_status::busy: return "resource busy";
    case usb_status::invalid: return "invalid parameter";
    case usb_status::not_supported: return "operation not supported";
    case usb_status::io_error: return "input/output error";
    case usb_status::other: return "other error";
    }
    // The switch has no default, so a compiler can warn when a new enumerator lacks a text; only a
    // value outside the enumerators gets here.
    return "unknown error";
}

}  // namespace qor::mini_pals::discovery_and_connection
