// The family's model table: four products, each as a single speaker and as a pair. The codes
// are those of the USB device table, which discovery looks up; a pair's code is its single
// model's with "x2" appended.

#include <array>
#include <memory>

#include "profiles/common/model_table.h"
#include "profiles/electrostatic/sc_esl.h"

namespace qor {

namespace {

struct product_row {
    std::uint32_t product_id;
    const char* code;
    const char* friendly;
};

constexpr auto products = std::to_array<product_row>({
    {1, "SE1", "Selcourt E1"},
    {2, "SE2", "Selcourt E2"},
    {3, "SE3", "Selcourt E3"},
    {4, "SE4", "Selcourt E4"},
});

// The build every model carries.
constexpr std::uint32_t build_x = 0;
constexpr std::uint32_t build_y = 1;
constexpr std::uint32_t build_z = 9434;

}  // namespace

std::vector<target_profile const*> const& sc_esl::models() {
    // Built on first use, after the speaker model it refers to; kept until the process ends.
    static const model_table<sc_esl> table([](model_table<sc_esl>& t) {
        for (auto const& p : products) {
            for (const bool paired : {false, true}) {
                const std::string code = paired ? std::string(p.code) + "x2" : std::string(p.code);
                t.add(std::make_unique<sc_esl>(p.product_id, build_x, build_y, build_z, code, p.code,
                                               p.friendly, paired));
            }
        }
    });
    return table.list();
}

}  // namespace qor
