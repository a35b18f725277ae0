#pragma once
// A capture backend without a sound system: the test scripts the blocks (and failures) the
// stream delivers and reads back what the input unit did to the stream and the mixer.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pals/common/audio/capture_permission.h"
#include "pals/linux/audio/capture_backend.h"

namespace qor::test {

class fake_capture_backend : public qor::mini_pals::acap::capture_backend {
public:
    // Statuses the next operations answer with (0: success).
    struct statuses {
        int open = 0;
        int configure = 0;
        int start = 0;
        int drop = 0;
        int recover = 0;
        int open_mixer = 0;
        int mixer_switch = 0;
        int mixer_volume = 0;
    };

    // The stream delivers the block (or fails with the status) to the next read.
    void push_block(std::vector<int16_t> samples);
    void push_failure(int status);
    // Waits until every scripted event has been read and the reader is back waiting for the
    // next one, so everything read has been handed on (true), or until the timeout.
    bool wait_until_idle(int timeout_ms = 5000);
    // Waits until `count` reads have returned something (a block or a failure).
    bool wait_for_reads(size_t count, int timeout_ms = 5000);

    void set_statuses(const statuses& s);
    void set_mixer(bool mono, long min, long max);
    void set_period(size_t frames);  // the period the stream grants, 0: whatever is asked

    // What the input unit did, in order ("open plughw:1", "configure 48000 24000", "start",
    // "recover -32", "drop", "close"; mixer: "mixer hw:1", "switch 1", "volume mono 5").
    std::vector<std::string> log() const;
    std::vector<std::string> mixer_log() const;
    size_t open_streams() const;

    int open_pcm(const std::string& name,
                 std::unique_ptr<qor::mini_pals::acap::capture_pcm>& out) override;
    int open_mixer(const std::string& name,
                   std::unique_ptr<qor::mini_pals::acap::capture_mixer>& out) override;
    std::string status_text(int status) override;

    struct event {
        std::vector<int16_t> samples;
        int status = 0;
    };
    struct state;

    fake_capture_backend();
    ~fake_capture_backend() override;

private:
    std::shared_ptr<state> state_;
};

// A permission service with a chosen answer.
class fake_capture_permission : public qor::mini_pals::acap::capture_permission {
public:
    fake_capture_permission(qor::mini_pals::acap::capture_authorization status, bool answer)
        : status_(status), answer_(answer) {}
    qor::mini_pals::acap::capture_authorization status() override { return status_; }
    std::future<bool> request() override;
    int requests() const { return requests_; }

private:
    qor::mini_pals::acap::capture_authorization status_;
    bool answer_;
    int requests_ = 0;
};

}  // namespace qor::test
