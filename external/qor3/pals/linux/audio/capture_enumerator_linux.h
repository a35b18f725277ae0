#pragma once
// The Linux microphone enumerator: a new input unit per enumeration, shared by the handles
// made from it.

#include <functional>
#include <memory>
#include <vector>

#include "pals/common/audio/audio_recorder.h"
#include "pals/common/audio/capture_enumerator.h"

namespace qor::mini_pals::acap {

class capture_enumerator_linux : public capture_enumerator {
public:
    using recorder_factory = std::function<std::shared_ptr<audio_recorder>()>;

    explicit capture_enumerator_linux(recorder_factory make_recorder);

    std::vector<qor::microphone_info> enumerate(bool demo) override;
    std::shared_ptr<qor::microphone_handle> make_handle(size_t index, qor::microphone_info info,
                                                       std::string calibration_file_path,
                                                       std::string calibration_file_name) override;

private:
    recorder_factory make_recorder_;
    std::vector<qor::microphone_handle_base> devices_;
    std::shared_ptr<audio_recorder> recorder_;
};

}  // namespace qor::mini_pals::acap
