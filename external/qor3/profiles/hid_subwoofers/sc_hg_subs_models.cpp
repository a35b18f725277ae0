// The family's two models, under the code names the HID finder reports (the device's product
// code) and their display names.

#include <array>
#include <memory>

#include "profiles/hid_subwoofers/sc_hg_subs.h"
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

struct model_set {
    std::vector<std::unique_ptr<sc_hg_subs>> owned;
    std::vector<target_profile const*> list;

    model_set() {
        // The measurement context's crossover candidates first, as the models refer to them.
        usb_subs::combination_settings();
        for (auto const& r : rows) {
            owned.push_back(std::make_unique<sc_hg_subs>(r.code, r.friendly));
            list.push_back(owned.back().get());
        }
    }
};

}  // namespace

std::vector<target_profile const*> const& sc_hg_subs::models() {
    // Built on first use, after the speaker model it refers to; kept until the process ends.
    static const model_set set;
    return set.list;
}

}  // namespace qor
