#pragma once
// The sink that receives captured blocks. Its operations run on the capture thread, so they
// never throw: a failure there is reported and met by the consumer on its next poll.

#include <cstddef>
#include <cstdint>
#include <string>

namespace qor::mini_pals::acap {

class audio_stream {
public:
    virtual ~audio_stream() = default;
    // One block; frame i's sample is samples[i * stride]. Always returns 0.
    virtual int copy_data(const int16_t* samples, size_t frames, size_t stride) = 0;
    virtual void report_error(std::string message) = 0;
};

}  // namespace qor::mini_pals::acap
