#pragma once
// Lists the supported measurement microphones (or the demo microphone) and makes handles.

#include <memory>
#include <string>
#include <vector>

#include "pals/common/audio/microphone_handle.h"
#include "pals/common/audio/microphone_info.h"

namespace qor::mini_pals::acap {

class capture_enumerator {
public:
    virtual ~capture_enumerator() = default;

    // The classification of each device found, in list order. Failures raise
    // audio_capture_exception.
    virtual std::vector<qor::microphone_info> enumerate(bool demo) = 0;
    // A handle for the entry at `index` of the last enumeration; std::out_of_range beyond it.
    virtual std::shared_ptr<qor::microphone_handle> make_handle(size_t index,
                                                               qor::microphone_info info,
                                                               std::string calibration_file_path,
                                                               std::string calibration_file_name) = 0;

    // The platform's enumerator. The name filters are accepted for the callers' sake and not
    // used: the USB ids decide.
    static std::unique_ptr<capture_enumerator> build_enumerator(std::vector<std::string> name_filters);
};

}  // namespace qor::mini_pals::acap
