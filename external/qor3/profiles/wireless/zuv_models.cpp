// The family's model table. The first brand's models go by their display names and the second
// brand's by their model codes; both are the codes the USB device table reports them under.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "device/base_firmware_manager.h"
#include "device/basic_command_generator.h"
#include "foundation/version.h"
#include "profiles/common/model_table.h"
#include "profiles/wireless/zuv_base.h"

namespace qor {

namespace {

constexpr std::string_view resume_version = "999.999.999";
constexpr std::uint32_t firmware_variant = 2;
constexpr std::uint32_t firmware_block_length = 128;

std::unique_ptr<firmware_manager> make_fw_manager(std::string const& stem, std::uint32_t product_id,
                                                  std::string_view build) {
    const version_t carried = parse_version(build);
    auto setup = [] {
        auto g = std::make_unique<basic_command_generator>();
        g->emplace_command(basic_command::validate_mode::both, "Acquiring exclusive control...", "CTRL", "1");
        // An update that does not complete gives the control back.
        auto release = std::make_unique<basic_command_generator>();
        release->emplace_command(basic_command::validate_mode::both, "Releasing exclusive control...", "CTRL", "0");
        return firmware_manager::update_setup{std::move(g), std::move(release),
                                              std::make_unique<base_firmware_update_context>()};
    };
    return std::make_unique<base_firmware_manager>(
        parse_version(resume_version), fmt::format("{} v{}.upd", stem, to_string(carried)), carried,
        firmware_variant, product_id, firmware_block_length, std::move(setup), base_firmware_manager_args{});
}

struct model_row {
    Brand brand;
    const char* name;
    const char* friendly;
    const char* stem;
    std::uint32_t product;
    const char* build;
    bool single_speaker;
};

constexpr Brand H = Brand::HOLMUND;
constexpr Brand S = Brand::SELCOURT;
constexpr const char* multi_build = "1.6.6894";
constexpr const char* single_build = "0.1.9532";

constexpr auto rows = std::to_array<model_row>({
    {H, "Holmund Wave One", "Holmund Wave One", "Holmund Wave One", 1, multi_build, false},
    {H, "Holmund Wave Mini", "Holmund Wave Mini", "HWMINI", 2, single_build, true},
    {H, "Holmund Wave Two", "Holmund Wave Two", "Holmund Wave Two", 3, multi_build, false},
    {H, "Holmund Wave Two Plus", "Holmund Wave Two Plus", "Holmund Wave Two Plus", 4, multi_build, false},
    {H, "Holmund Wave Amp", "Holmund Wave Amp", "Holmund Wave Amp", 5, multi_build, false},
    {S, "SW1", "Selcourt Wave One", "ONE", 6, multi_build, false},
    {S, "SW2", "Selcourt Wave Two", "TWO", 7, multi_build, false},
    {S, "SWSUB", "Selcourt Wave Sub", "SUB", 8, multi_build, false},
});
static_assert(rows.size() == 8);

}  // namespace

std::vector<target_profile const*> const& ZuvBase::models() {
    // Built on first use, after the speaker singletons it refers to; kept until the process ends.
    static const model_table<ZuvBase> table([](model_table<ZuvBase>& t) {
        for (auto const& r : rows) {
            t.add(std::make_unique<ZuvBase>(r.single_speaker, make_fw_manager(r.stem, r.product, r.build),
                                            r.brand, r.name, r.friendly));
        }
    });
    return table.list();
}

}  // namespace qor
