#pragma once
// A capture sink for live measurement: a rotating set of buffers, filled one after the other.

#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "pals/common/audio/audio_stream.h"

namespace qor::mini_pals::acap {

class continuous : public audio_stream {
public:
    explicit continuous(size_t length);

    void set_length(size_t length);
    int copy_data(const int16_t* samples, size_t frames, size_t stride) override;
    void report_error(std::string message) override;

    void give_back(std::vector<double>&& buffer);
    // Begins storing; does nothing while an error waits to be raised.
    void start();
    bool is_started();
    // Stops storing, recycles every filled buffer (oldest first) and re-arms the start-up skip.
    void reset();
    // True while at least one filled buffer waits; raises a pending error (once).
    bool poll_for_completion();
    // The oldest filled buffer; only after poll_for_completion() returned true (empty otherwise).
    std::vector<double> take_buf_back();

private:
    void take_new_current();

    std::mutex mutex_;
    std::deque<std::vector<double>> free_;
    std::deque<std::vector<double>> filled_;
    bool started_ = false;
    std::vector<double> current_;
    size_t length_;
    size_t fill_index_ = 0;
    size_t skipped_frames_ = 0;
    std::string pending_error_;
};

}  // namespace qor::mini_pals::acap
