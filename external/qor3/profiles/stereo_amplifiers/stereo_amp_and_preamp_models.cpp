// The family's two models: the preamplifier and the integrated amplifier.

#include <memory>

#include "profiles/common/model_table.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp.h"
#include "profiles/stereo_amplifiers/stereo_amp_and_preamp_detail.h"

namespace qor {

namespace {

using table_t = model_table<stereo_amp_and_preamp>;

// The preamplifier first, then the integrated amplifier.
table_t const& model_objects() {
    // Built on first use, after the speaker model it refers to; kept until the process ends.
    static const table_t table([](table_t& t) {
        t.add(std::make_unique<stereo_amp_and_preamp>(lyd_amp_and_preamp::make_fw_manager("KX900201", 9), "KX900201",
                                                      "Stereo Preamplifier"));
        t.add(std::make_unique<stereo_amp_and_preamp>(lyd_amp_and_preamp::make_fw_manager("KX900202", 10), "KX900202",
                                                      "Stereo Integrated Amplifier"));
    });
    return table;
}

}  // namespace

std::vector<target_profile const*> const& stereo_amp_and_preamp::models() { return model_objects().list(); }
stereo_amp_and_preamp const& stereo_amp_and_preamp::stereo_preamp() { return model_objects().at(0); }
stereo_amp_and_preamp const& stereo_amp_and_preamp::stereo_integrated_amp() { return model_objects().at(1); }

}  // namespace qor
