#pragma once
// A capture sink that fills one buffer for one sweep recording.

#include <mutex>
#include <string>
#include <vector>

#include "pals/common/audio/audio_stream.h"

namespace qor::mini_pals::acap {

class single_shot : public audio_stream {
public:
    explicit single_shot(size_t length);

    void set_length(size_t length);
    int copy_data(const int16_t* samples, size_t frames, size_t stride) override;
    void report_error(std::string message) override;

    // Arms the sink for one recording into `buffer` (resized to the length).
    void reset(std::vector<double>&& buffer);
    // True once the recording is complete; raises a pending error (once).
    bool poll_for_completion();
    std::vector<double> take_buf_back();

private:
    std::mutex mutex_;
    std::vector<double> buffer_;
    size_t length_;
    size_t fill_index_ = 0;
    size_t skipped_frames_ = 0;  // never reset: the start-up skip happens once per sink
    bool drop_next_block_ = false;
    std::string pending_error_;
};

}  // namespace qor::mini_pals::acap
