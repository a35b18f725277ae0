// The family's model table. Model codes and product ids follow the USB device table, whose code
// names are the ones discovery looks up.

#include <array>
#include <memory>

#include "profiles/common/model_table.h"
#include "profiles/subwoofers/ozb_subs.h"

namespace qor {

namespace {

constexpr std::uint32_t holmund_vendor = 0x1B35;
constexpr std::uint32_t selcourt_vendor = 0x24F3;

constexpr std::uint32_t older_variant = 2;
constexpr std::uint32_t newer_variant = 4;

struct model_row {
    std::uint32_t vendor;
    std::uint32_t product;
    Brand brand;
    const char* code;
    const char* friendly;
    std::uint32_t variant;
    const char* carried;
    std::int32_t newer_dsp;
    bool touch_panel_lockout;
    bool stem_from_friendly_name;
};

constexpr Brand H = Brand::HOLMUND;
constexpr Brand S = Brand::SELCOURT;

constexpr auto rows = std::to_array<model_row>({
    // Holmund, older generation.
    {holmund_vendor, 0x100A, H, "HM8", "Holmund M8", older_variant, "0.2.7268", 0, false, false},
    {holmund_vendor, 0x100B, H, "HM10", "Holmund M10", older_variant, "0.2.7268", 0, false, false},
    {holmund_vendor, 0x100C, H, "HM12", "Holmund M12", older_variant, "0.2.7268", 0, false, false},
    {holmund_vendor, 0x100D, H, "HM15", "Holmund M15", older_variant, "0.2.7268", 0, false, false},
    {holmund_vendor, 0x100E, H, "HM18", "Holmund M18", older_variant, "0.2.7268", 0, false, false},
    // Holmund, newer generation with the touch-panel lockout.
    {holmund_vendor, 0x101F, H, "HT10", "Holmund T10", newer_variant, "1.1.103", 1, true, false},
    {holmund_vendor, 0x1010, H, "HT12", "Holmund T12", newer_variant, "1.1.103", 1, true, false},
    {holmund_vendor, 0x1011, H, "HT15", "Holmund T15", newer_variant, "0.0.0", 1, true, false},
    // Selcourt, older generation.
    {selcourt_vendor, 0x0010, S, "SC8", "Selcourt C8", older_variant, "0.2.7268", 0, false, false},
    {selcourt_vendor, 0x0011, S, "SC10", "Selcourt C10", older_variant, "0.2.7268", 0, false, false},
    {selcourt_vendor, 0x0012, S, "SC12", "Selcourt C12", older_variant, "0.2.7268", 0, false, false},
    {selcourt_vendor, 0x0013, S, "SC15", "Selcourt C15", older_variant, "0.2.7268", 0, false, false},
    // Selcourt, newer generation: firmware files named after the display name.
    {selcourt_vendor, 0x0014, S, "SN10", "Selcourt N10", newer_variant, "1.1.360", 1, false, true},
    {selcourt_vendor, 0x0015, S, "SN12", "Selcourt N12", newer_variant, "1.1.360", 1, false, true},
    {selcourt_vendor, 0x0016, S, "SN15", "Selcourt N15", newer_variant, "1.1.360", 1, false, true},
    {selcourt_vendor, 0x0017, S, "SN18", "Selcourt N18", newer_variant, "1.1.360", 1, false, true},
    // Development boards: they carry no firmware, so no update is ever asked for.
    {selcourt_vendor, 0x0030, S, "SDEV1", "Dev: Selcourt 1", newer_variant, "0.0.0", 1, false, false},
    {selcourt_vendor, 0x0031, S, "SDEV2", "Dev: Selcourt 2", newer_variant, "0.0.0", 1, false, false},
    {selcourt_vendor, 0x0032, S, "SDEV3", "Dev: Selcourt 3", newer_variant, "0.0.0", 1, false, false},
    {selcourt_vendor, 0x0040, S, "SDEV4", "Dev: Selcourt 4", newer_variant, "0.0.0", 1, false, false},
    {holmund_vendor, 0x1012, H, "HDEV1", "Dev: Holmund 1", newer_variant, "0.0.0", 1, false, false},
    {holmund_vendor, 0x1013, H, "HDEV2", "Dev: Holmund 2", newer_variant, "0.0.0", 1, false, false},
    {holmund_vendor, 0x1014, H, "HDEV3", "Dev: Holmund 3", newer_variant, "0.0.0", 1, false, false},
    {holmund_vendor, 0x1015, H, "HDEV4", "Dev: Holmund 4", newer_variant, "0.0.0", 1, false, false},
    {holmund_vendor, 0x1016, H, "HDEV5", "Dev: Holmund 5", newer_variant, "0.0.0", 1, false, false},
    {holmund_vendor, 0x1017, H, "HDEV6", "Dev: Holmund 6", newer_variant, "0.0.0", 1, false, false},
});
// Every one of these models also has a code in the Bluetooth LE list, which follows this order.
static_assert(rows.size() == 26);

}  // namespace

std::vector<target_profile const*> const& ozb_subs::models() {
    // Built on first use, after the speaker model it refers to; kept until the process ends.
    static const model_table<ozb_subs> table([](model_table<ozb_subs>& t) {
        for (auto const& r : rows) {
            t.add(std::make_unique<ozb_subs>((r.vendor << 16) + r.product, r.brand, r.code, r.friendly,
                                             r.variant, r.carried, r.newer_dsp, r.touch_panel_lockout,
                                             r.stem_from_friendly_name));
        }
    });
    return table.list();
}

}  // namespace qor
