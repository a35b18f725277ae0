// The family's model table. Model codes and display names follow the release-number rows of the
// USB device table, whose code names are the ones discovery looks up; a "B" revision shares its
// model's display name. The identity texts are what each model answers to "V2;": its own text
// in normal operation, and in programming mode the loader's, which the models of one memory
// layout share.

#include <array>
#include <memory>

#include "profiles/common/model_table.h"
#include "profiles/legacy_usb_subwoofers/usb_subs.h"

namespace qor {

namespace {

struct model_row {
    Brand brand;
    const char* code;
    const char* friendly;
    const char* normal_mode_id;
    bool second_map;
};

constexpr Brand H = Brand::HOLMUND;
constexpr Brand S = Brand::SELCOURT;

constexpr const char* first_loader_id = "LDR512";
constexpr const char* second_loader_id = "LDR224";

constexpr auto rows = std::to_array<model_row>({
    {H, "HS100", "Holmund HS100", "S100", false},
    {H, "HS101", "Holmund HS101", "S101", false},
    {H, "HS101B", "Holmund HS101", "S101B", false},
    {H, "HS102", "Holmund HS102", "S102", false},
    {H, "HS103", "Holmund HS103", "S103", false},
    {H, "HS103B", "Holmund HS103", "S103B", false},
    {H, "HS104", "Holmund HS104", "S104", false},
    {H, "HS105", "Holmund HS105", "S105", false},
    {H, "HS106", "Holmund HS106", "S106", false},
    {H, "HS107", "Holmund HS107", "S107", false},
    {H, "HS108", "Holmund HS108", "S108", false},
    {H, "HS109", "Holmund HS109", "S109", false},
    {H, "HS110", "Holmund HS110", "S110", false},
    {H, "HS110B", "Holmund HS110", "S110B", false},
    {H, "HS111", "Holmund HS111", "S111", true},
    {H, "HS112", "Holmund HS112", "S112", true},
    {H, "HS113", "Holmund HS113", "S113", true},
    {H, "HS114", "Holmund HS114", "S114", true},
    {H, "HSX1", "HSX1", "SX1", true},
    {H, "HSX2", "HSX2", "SX2", true},
    {H, "HSX3", "HSX3", "SX3", true},
    {S, "SO10", "Selcourt O10", "O10", true},
});
static_assert(rows.size() == 22);

}  // namespace

std::vector<target_profile const*> const& usb_subs::models() {
    // Built on first use, after the speaker model it refers to; kept until the process ends.
    static const model_table<usb_subs> table([](model_table<usb_subs>& t) {
        // The speaker model first: the capabilities point into it.
        usb_subs::combination_settings();
        usb_subs::qor_on_speaker();
        for (auto const& r : rows) {
            t.add(std::make_unique<usb_subs>(r.brand, r.code, r.friendly,
                                             r.second_map ? second_loader_id : first_loader_id,
                                             r.normal_mode_id,
                                             r.second_map ? &usb_subs::second_map() : &usb_subs::first_map()));
        }
    });
    return table.list();
}

}  // namespace qor
