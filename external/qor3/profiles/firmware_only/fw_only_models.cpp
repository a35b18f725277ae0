// The family's model table. The codes and product ids are those of the USB device table, which
// discovery looks up; each vendor's second firmware-only row has no model and is not offered.

#include <array>
#include <memory>

#include "profiles/common/model_table.h"
#include "profiles/firmware_only/fw_only.h"

namespace qor {

namespace {

constexpr std::uint32_t verrin_vendor = 0x1B35;
constexpr std::uint32_t selcourt_vendor = 0x24F3;

struct model_row {
    std::uint32_t vendor;
    std::uint32_t product;
    Brand brand;
    const char* code;
    const char* friendly;
};

constexpr auto rows = std::to_array<model_row>({
    {verrin_vendor, 0x1020, Brand::VERRIN, "HFW1", "HFW1"},
    {selcourt_vendor, 0x004C, Brand::SELCOURT, "SFW1", "Selcourt Update Module"},
});

}  // namespace

std::vector<target_profile const*> const& fw_only::models() {
    static const model_table<fw_only> table([](model_table<fw_only>& t) {
        for (auto const& r : rows) {
            t.add(std::make_unique<fw_only>((r.vendor << 16) | r.product, r.brand, r.code, r.friendly));
        }
    });
    return table.list();
}

}  // namespace qor
