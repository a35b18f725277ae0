// The family's two models, under the code names the HID finder reports (the device's product
// code) and their display names.

#include <array>
#include <memory>

#include "profiles/hid_subwoofers/sc_hg_subs.h"
#include "profiles/common/model_table.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"

namespace qor {

namespace {

struct model_row {
    const char* code;
    const char* friendly;
};

constexpr auto rows = std::to_array<model_row>({
    {"SHG010", "Selcourt HG10"},
    {"SHG012", "Selcourt HG12"},
});

}  // namespace

std::vector<target_profile const*> const& sc_hg_subs::models() {
    // Built on first use, after the speaker model it refers to; kept until the process ends.
    static const model_table<sc_hg_subs> table([](model_table<sc_hg_subs>& t) {
        // The measurement context's crossover candidates first, as the models refer to them.
        usb_subs::combination_settings();
        for (auto const& r : rows) {
            t.add(std::make_unique<sc_hg_subs>(r.code, r.friendly));
        }
    });
    return table.list();
}

}  // namespace qor
