#pragma once
// The device requests of the HID subwoofers. A request's payload starts with its command byte
// written twice; the device answers with one report. Every request returns false at once for
// a null device.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pals/common/hid/hid_backend.h"

namespace qor::mini_pals::discovery_and_connection {

// One equaliser section as the device stores it (a0 = 1).
struct hg_biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

struct hg_sub_interface {
    // One output report with the first min(length, 62) bytes; true when all 64 bytes went.
    static bool Write(hid_device_io* device, std::uint8_t const* data, std::size_t length);
    // One input report within 1000 ms; `buffer` must hold 62 bytes. False on an error, a
    // time-out or a payload length outside 1 to 62 (then `length` is 0).
    static bool Read(hid_device_io* device, std::uint8_t* buffer, std::size_t& length);

    static bool SendMessage(hid_device_io* device, std::uint8_t command);
    static bool SendText(hid_device_io* device, std::string_view text, std::uint8_t command);
    // At most size - 1 characters, so that `buffer` stays terminated.
    static bool GetText(hid_device_io* device, char* buffer, std::size_t size, std::uint8_t command);
    static bool SendDouble(hid_device_io* device, double value, std::uint8_t command);
    // -1 for a null device, 0 on any other failure.
    static double GetDouble(hid_device_io* device, std::uint8_t command);
    static bool SendBiquad(hid_device_io* device, hg_biquad const* biquads, std::size_t count,
                           std::uint8_t command);
    static bool GetBiquad(hid_device_io* device, hg_biquad& biquad, std::uint8_t index, std::uint8_t command);
    static bool GetSerialNumber(hid_device_io* device, std::uint16_t (&serial)[6]);

    static bool StartToneSweepVOV(hid_device_io* device);
    static bool StopToneSweep(hid_device_io* device);
    static bool SetToneSweepLevel(hid_device_io* device, double level);
    static bool SetRoomEqBiquads(hid_device_io* device, hg_biquad const* biquads, std::size_t count);
    static bool GetRoomEQName(hid_device_io* device, char* buffer, std::size_t size);
    static bool SetRoomEQName(hid_device_io* device, std::string_view name);
    static bool GetFirmwareVersionString(hid_device_io* device, char* buffer, std::size_t size);
    static bool GetFirmwareDateString(hid_device_io* device, char* buffer, std::size_t size);
    static bool GetProductCode(hid_device_io* device, char* buffer, std::size_t size);
    static bool GetProductName(hid_device_io* device, char* buffer, std::size_t size);
};

}  // namespace qor::mini_pals::discovery_and_connection
