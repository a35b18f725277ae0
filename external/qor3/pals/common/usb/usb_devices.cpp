#include "pals/common/usb/usb_devices.h"

#include <array>

namespace qor::usb_devices {
namespace {

constexpr std::uint16_t H = primary_vendor_id;
constexpr std::uint16_t S = sister_vendor_id;
constexpr std::int16_t ANY = -1;

// The device list. Rows that name a release number are the older subwoofers, which share one
// product id per vendor; every other model has a product id of its own. Device families look
// their models up by the code names below. The measurement microphones share the two vendor ids
// (the primary vendor's 1000, 1001, 1003-1006, 100F, 1019; the sister's 1003): no row may take
// one, or the finder would offer the user's microphone as a device to connect to.
constexpr auto rows = std::to_array<usb_device_row>({
    // Older subwoofers, told apart by release number only.
    {H, 0x1002, 0x0100, "HS100", "Holmund HS100"},
    {H, 0x1002, 0x0101, "HS101", "Holmund HS101"},
    {H, 0x1002, 0x0102, "HS101B", "Holmund HS101"},
    {H, 0x1002, 0x0103, "HS102", "Holmund HS102"},
    {H, 0x1002, 0x0104, "HS103", "Holmund HS103"},
    {H, 0x1002, 0x0105, "HS103B", "Holmund HS103"},
    {H, 0x1002, 0x0106, "HS104", "Holmund HS104"},
    {H, 0x1002, 0x0107, "HS105", "Holmund HS105"},
    {H, 0x1002, 0x0108, "HS106", "Holmund HS106"},
    {H, 0x1002, 0x0109, "HS107", "Holmund HS107"},
    {H, 0x1002, 0x010A, "HS108", "Holmund HS108"},
    {H, 0x1002, 0x010B, "HS109", "Holmund HS109"},
    {H, 0x1002, 0x010C, "HS110", "Holmund HS110"},
    {H, 0x1002, 0x010D, "HS110B", "Holmund HS110"},
    {H, 0x1002, 0x010E, "HS111", "Holmund HS111"},
    {H, 0x1002, 0x010F, "HS112", "Holmund HS112"},
    {H, 0x1002, 0x0110, "HS113", "Holmund HS113"},
    {H, 0x1002, 0x0111, "HS114", "Holmund HS114"},
    {H, 0x1002, 0x0112, "HSX1", "HSX1"},
    {H, 0x1002, 0x0114, "HSX2", "HSX2"},
    {H, 0x1002, 0x0120, "HSX3", "HSX3"},
    // Powered subwoofers, older and newer generation, and development boards.
    {H, 0x100A, ANY, "HM8", "Holmund M8"},
    {H, 0x100B, ANY, "HM10", "Holmund M10"},
    {H, 0x100C, ANY, "HM12", "Holmund M12"},
    {H, 0x100D, ANY, "HM15", "Holmund M15"},
    {H, 0x100E, ANY, "HM18", "Holmund M18"},
    {H, 0x101F, ANY, "HT10", "Holmund T10"},
    {H, 0x1010, ANY, "HT12", "Holmund T12"},
    {H, 0x1011, ANY, "HT15", "Holmund T15"},
    {H, 0x1012, ANY, "HDEV1", "Dev: Holmund 1"},
    {H, 0x1013, ANY, "HDEV2", "Dev: Holmund 2"},
    {H, 0x1014, ANY, "HDEV3", "Dev: Holmund 3"},
    {H, 0x1015, ANY, "HDEV4", "Dev: Holmund 4"},
    {H, 0x1016, ANY, "HDEV5", "Dev: Holmund 5"},
    {H, 0x1017, ANY, "HDEV6", "Dev: Holmund 6"},
    // Speakers and amplifiers.
    {H, 0x1018, ANY, "Holmund Wave One", "Holmund Wave One"},
    {H, 0x1021, ANY, "Holmund Wave Mini", "Holmund Wave Mini"},
    {H, 0x101A, ANY, "Holmund Wave Two", "Holmund Wave Two"},
    {H, 0x101B, ANY, "Holmund Wave Two Plus", "Holmund Wave Two Plus"},
    {H, 0x101C, ANY, "Holmund Wave Amp", "Holmund Wave Amp"},
    {H, 0x101D, ANY, "T55K", "Tallow 55K"},
    {H, 0x101E, ANY, "HTL55B", "Holmund Tallow 55"},
    {H, 0x1020, ANY, "HFW1", "HFW1"},
    {H, 0x1022, ANY, "HFW2", "HFW2"},
    {H, 0x1024, ANY, "HPA2", "Holmund PA2"},
    {H, 0x1026, ANY, "HPA4", "Holmund PA4"},
    {H, 0x1028, ANY, "HPA8", "Holmund PA8"},
    // Sister brand: one older subwoofer.
    {S, 0x0003, 0x0100, "SO10", "Selcourt O10"},
    // Powered subwoofers.
    {S, 0x0010, ANY, "SC8", "Selcourt C8"},
    {S, 0x0011, ANY, "SC10", "Selcourt C10"},
    {S, 0x0012, ANY, "SC12", "Selcourt C12"},
    {S, 0x0013, ANY, "SC15", "Selcourt C15"},
    {S, 0x0014, ANY, "SN10", "Selcourt N10"},
    {S, 0x0015, ANY, "SN12", "Selcourt N12"},
    {S, 0x0016, ANY, "SN15", "Selcourt N15"},
    {S, 0x0017, ANY, "SN18", "Selcourt N18"},
    {S, 0x0030, ANY, "SDEV1", "Dev: Selcourt 1"},
    {S, 0x0031, ANY, "SDEV2", "Dev: Selcourt 2"},
    {S, 0x0032, ANY, "SDEV3", "Dev: Selcourt 3"},
    {S, 0x0040, ANY, "SDEV4", "Dev: Selcourt 4"},
    // Speakers.
    {S, 0x0041, ANY, "SW1", "Selcourt Wave One"},
    {S, 0x0042, ANY, "SW2", "Selcourt Wave Two"},
    {S, 0x0043, ANY, "SWSUB", "Selcourt Wave Sub"},
    {S, 0x0044, ANY, "SE1", "Selcourt E1"},
    {S, 0x0045, ANY, "SE1x2", "Selcourt E1"},
    {S, 0x0046, ANY, "SE2", "Selcourt E2"},
    {S, 0x0047, ANY, "SE2x2", "Selcourt E2"},
    {S, 0x0048, ANY, "SE3", "Selcourt E3"},
    {S, 0x0049, ANY, "SE3x2", "Selcourt E3"},
    {S, 0x004A, ANY, "SE4", "Selcourt E4"},
    {S, 0x004B, ANY, "SE4x2", "Selcourt E4"},
    {S, 0x004C, ANY, "SFW1", "Selcourt Update Module"},
    {S, 0x004D, ANY, "SFW2", "SFW2"},
    {S, 0x0204, ANY, "SBOOT", "Selcourt Updater"},
});
// 47 rows of the primary vendor and 27 of the sister's: a row added or removed changes the
// count here on purpose.
static_assert(rows.size() == 74);

}  // namespace

std::span<const usb_device_row> usb_device_table() { return rows; }

std::optional<usb_device_info> get_usb_device_info_from(unsigned short vendor_id,
                                                        unsigned short product_id,
                                                        unsigned short secondary_id,
                                                        std::string&& device_name) {
    for (const auto& row : rows) {
        if (row.vendor_id != vendor_id || row.product_id != product_id) continue;
        const bool any_release = row.secondary_id == ANY;
        if (!any_release && static_cast<std::uint16_t>(row.secondary_id) != secondary_id) continue;

        usb_device_info info;
        info.code_name = std::string(row.code_name);
        if (!device_name.empty() && device_name != row.code_name)
            info.friendly_name = std::move(device_name);
        else
            info.friendly_name = std::string(row.friendly_name);
        info.vendor_id = vendor_id;
        info.product_id = product_id;
        info.secondary_id = secondary_id;
        info.address = 0;
        info.uses_secondary_id = !any_release;
        info.pending = true;
        return info;
    }
    return std::nullopt;
}

}  // namespace qor::usb_devices
