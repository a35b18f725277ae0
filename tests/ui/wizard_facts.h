#pragma once
// What the wizard's detour rules read, set directly on a back-end: the connection, the chosen
// device, the microphone, the document's measurement context and its per-profile progress.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "file_management/file.h"
#include "foundation/speaker_model.h"
#include "pals/common/audio/microphone_handle.h"
#include "procedures/connection_holder.h"
#include "procedures/dev_info.h"
#include "support/fakes/fake_measurement_context.h"
#include "ui/shell/back_end_base.h"

namespace qor::test {

// Answers with constants. Of its yes-or-no answers only supports_correction is true, so it counts
// as a real device, not a demo one, that can be corrected.
class listed_device final : public qor::dev_info_t {
public:
    std::string friendly_name() const override { return "Living Room"; }
    std::string model_name() const override { return "Model 1"; }
    std::string brand_name() const override { return "Verrin"; }
    std::string serial_number() const override { return "SN1"; }
    std::string path() const override { return "127.0.0.1"; }
    bool is_demo() const override { return false; }
    bool supports_firmware_update() const override { return false; }
    bool supports_pairing() const override { return false; }
    bool supports_correction() const override { return true; }
};

// Numbers start at 1. Anything other than 1 to 3 gives profile 4, so a progress list longer than
// four entries would write the same key again.
inline qor::speaker_profile const* profile(int n) {
    switch (n) {
        case 1: return &qor::basic_speaker_profile::profile1;
        case 2: return &qor::basic_speaker_profile::profile2;
        case 3: return &qor::basic_speaker_profile::profile3;
        default: return &qor::basic_speaker_profile::profile4;
    }
}

struct wizard_facts {
    bool connected = false;
    bool chosen = false;
    bool microphone = false;
    bool context = false;
    // Per profile, in the document's order (profile 1, 2, ...).
    std::vector<qor::file_progress> progress;

    // Writes the false facts as well as the true ones, so applying a second set to the same
    // back-end leaves nothing over from the first.
    void apply(qor3_qml_cpp::back_end_base& back) const {
        back.set_connection(connected ? std::make_shared<qor::connection_holder>() : nullptr);
        back.set_target(chosen ? std::make_shared<listed_device>() : nullptr);
        back.set_microphone(microphone ? std::make_shared<qor::microphone_handle>() : nullptr);
        auto& doc = back.get_file();
        if (context) {
            doc.measurement_metadata.set_measurment_context_and_date(std::make_unique<fake_measurement_context>(),
                                                                     {});
        } else {
            doc.measurement_metadata = qor::audio_measurements_metadata{};
        }
        // Emptied first, or a shorter progress list would leave entries of an earlier, longer one.
        doc.profile_progress = {};
        for (std::size_t i = 0; i < progress.size(); ++i) {
            // The list index starts at 0 and the profile numbers at 1, so progress[0] belongs to
            // profile 1.
            doc.profile_progress.insert_or_assign(profile(static_cast<int>(i) + 1), progress[i]);
        }
    }
};

// Everything present and every profile done: every step is entered as asked.
inline wizard_facts everything_there() {
    // The values are matched to the fields by position: connected, chosen, microphone, context,
    // progress. Reordering the four flags would still compile and change the meaning.
    return {true, true, true, true, {qor::file_progress::done, qor::file_progress::done}};
}

}  // namespace qor::test
