/*
 * Plays scripted audio to a capture stream and records what is done to the stream and its mixer.
 * The backend, its streams and its mixers share one state object: pushed events enter a queue
 * there, and each read takes from the front. A single condition variable serves both directions,
 * waking a reader when an event arrives and a waiting test when a read makes progress. Because the
 * state is held by shared pointer, a stream or mixer stays usable after the backend is gone.
 */
#include "support/fakes/fake_capture_backend.h"

#include <chrono>
#include <cstring>

#include <fmt/format.h>

namespace qor::test {

using namespace qor::mini_pals::acap;

// One mutex guards every field here. The condition variable has waiters with different predicates,
// so changes are announced with notify_all rather than notify_one.
struct fake_capture_backend::state {
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<event> events;
    size_t reads_returned = 0;
    bool reader_waiting = false;
    statuses st;
    bool mono = true;
    long vol_min = 0;
    long vol_max = 100;
    size_t period = 0;
    size_t open_streams = 0;
    std::vector<std::string> log;
    std::vector<std::string> mixer_log;

    // Takes the mutex itself, and std::mutex is not recursive, so callers must call this before
    // taking the lock, as start() does.
    void note(std::string line) {
        std::lock_guard lock(mutex);
        log.push_back(std::move(line));
    }
    void note_mixer(std::string line) {
        std::lock_guard lock(mutex);
        mixer_log.push_back(std::move(line));
    }
};

namespace {

class fake_pcm : public capture_pcm {
public:
    explicit fake_pcm(std::shared_ptr<fake_capture_backend::state> s) : s_(std::move(s)) {}
    ~fake_pcm() override { close(); }

    // The log keeps the requested period, written before any override. With a granted period of
    // 512, asking for 24000 logs 24000 and hands 512 back through the reference. A negative status
    // leaves the caller's value untouched.
    int configure(unsigned rate, size_t& period_frames) override {
        std::lock_guard lock(s_->mutex);
        s_->log.push_back(fmt::format("configure {} {}", rate, period_frames));
        if (s_->st.configure < 0) return s_->st.configure;
        if (s_->period != 0) period_frames = s_->period;
        return 0;
    }
    int start() override {
        s_->note("start");
        std::lock_guard lock(s_->mutex);
        return s_->st.start;
    }
    long read(int16_t* samples, size_t frames, int timeout_ms) override {
        std::unique_lock lock(s_->mutex);
        // Raised under the lock and announced before waiting, so that wait_until_idle sees the
        // reader return even when no event follows.
        s_->reader_waiting = true;
        s_->changed.notify_all();
        const bool got = s_->changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                              [&] { return !s_->events.empty(); });
        s_->reader_waiting = false;
        // A timeout returns 0 without counting in reads_returned, so wait_for_reads counts
        // consumed events or parts of them, not polls.
        if (!got) return 0;
        auto& front = s_->events.front();
        long result = 0;
        if (front.status < 0) {
            result = front.status;
            s_->events.pop_front();
        } else {
            // A block larger than the request is served in pieces and stays at the front until
            // used up: 1000 samples read 480 at a time give 480, 480 and 40. Samples and frames
            // are counted one to one.
            const size_t n = std::min(frames, front.samples.size());
            std::memcpy(samples, front.samples.data(), n * sizeof(int16_t));
            result = static_cast<long>(n);
            if (n == front.samples.size()) {
                s_->events.pop_front();
            } else {
                front.samples.erase(front.samples.begin(), front.samples.begin() + static_cast<long>(n));
            }
        }
        ++s_->reads_returned;
        s_->changed.notify_all();
        return result;
    }
    int recover(int status) override {
        std::lock_guard lock(s_->mutex);
        s_->log.push_back(fmt::format("recover {}", status));
        return s_->st.recover;
    }
    int drop() override {
        std::lock_guard lock(s_->mutex);
        s_->log.push_back("drop");
        return s_->st.drop;
    }
    int close() override {
        // An explicit close followed by the destructor must log "close" and lower open_streams
        // only once.
        if (closed_) return 0;
        closed_ = true;
        std::lock_guard lock(s_->mutex);
        s_->log.push_back("close");
        --s_->open_streams;
        return 0;
    }

private:
    std::shared_ptr<fake_capture_backend::state> s_;
    bool closed_ = false;
};

const char* channel_name(mixer_channel c) {
    switch (c) {
        case mixer_channel::mono: return "mono";
        case mixer_channel::front_left: return "left";
        case mixer_channel::front_right: return "right";
    }
    return "?";
}

class fake_mixer : public capture_mixer {
public:
    explicit fake_mixer(std::shared_ptr<fake_capture_backend::state> s) : s_(std::move(s)) {}
    bool is_mono() override {
        std::lock_guard lock(s_->mutex);
        return s_->mono;
    }
    int set_capture_switch(bool on) override {
        // Logged before the status is looked up, so a call scripted to fail still appears in the
        // mixer log.
        s_->note_mixer(fmt::format("switch {}", on ? 1 : 0));
        std::lock_guard lock(s_->mutex);
        return s_->st.mixer_switch;
    }
    int capture_volume_range(long& min, long& max) override {
        std::lock_guard lock(s_->mutex);
        min = s_->vol_min;
        max = s_->vol_max;
        return 0;
    }
    int set_capture_volume(mixer_channel channel, long value) override {
        s_->note_mixer(fmt::format("volume {} {}", channel_name(channel), value));
        std::lock_guard lock(s_->mutex);
        return s_->st.mixer_volume;
    }

private:
    std::shared_ptr<fake_capture_backend::state> s_;
};

}  // namespace

fake_capture_backend::fake_capture_backend() : state_(std::make_shared<state>()) {}
fake_capture_backend::~fake_capture_backend() = default;

void fake_capture_backend::push_block(std::vector<int16_t> samples) {
    std::lock_guard lock(state_->mutex);
    state_->events.push_back({std::move(samples), 0});
    state_->changed.notify_all();
}

// The status must be negative. Zero or above would make read() treat the event as an empty block
// and return 0.
void fake_capture_backend::push_failure(int status) {
    std::lock_guard lock(state_->mutex);
    state_->events.push_back({{}, status});
    state_->changed.notify_all();
}

// An empty queue alone is not enough, since the reader may still be handling the last block. Its
// return to read() shows that it has finished with it.
bool fake_capture_backend::wait_until_idle(int timeout_ms) {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                    [&] { return state_->events.empty() && state_->reader_waiting; });
}

// The count is cumulative over the backend's life, not relative to this call: after three reads,
// waiting for one more means passing 4.
bool fake_capture_backend::wait_for_reads(size_t count, int timeout_ms) {
    std::unique_lock lock(state_->mutex);
    return state_->changed.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                    [&] { return state_->reads_returned >= count; });
}

// Replaces the whole set, so a field left at its default goes back to success.
void fake_capture_backend::set_statuses(const statuses& s) {
    std::lock_guard lock(state_->mutex);
    state_->st = s;
}

void fake_capture_backend::set_mixer(bool mono, long min, long max) {
    std::lock_guard lock(state_->mutex);
    state_->mono = mono;
    state_->vol_min = min;
    state_->vol_max = max;
}

void fake_capture_backend::set_period(size_t frames) {
    std::lock_guard lock(state_->mutex);
    state_->period = frames;
}

std::vector<std::string> fake_capture_backend::log() const {
    std::lock_guard lock(state_->mutex);
    return state_->log;
}

std::vector<std::string> fake_capture_backend::mixer_log() const {
    std::lock_guard lock(state_->mutex);
    return state_->mixer_log;
}

size_t fake_capture_backend::open_streams() const {
    std::lock_guard lock(state_->mutex);
    return state_->open_streams;
}

int fake_capture_backend::open_pcm(const std::string& name, std::unique_ptr<capture_pcm>& out) {
    std::lock_guard lock(state_->mutex);
    state_->log.push_back("open " + name);
    // A refused open is logged, but it neither counts as an open stream nor touches `out`.
    if (state_->st.open < 0) return state_->st.open;
    ++state_->open_streams;
    out = std::make_unique<fake_pcm>(state_);
    return 0;
}

int fake_capture_backend::open_mixer(const std::string& name, std::unique_ptr<capture_mixer>& out) {
    std::lock_guard lock(state_->mutex);
    state_->mixer_log.push_back("mixer " + name);
    if (state_->st.open_mixer < 0) return state_->st.open_mixer;
    out = std::make_unique<fake_mixer>(state_);
    return 0;
}

std::string fake_capture_backend::status_text(int status) {
    // Statuses are negated errno values, so -32 looks up the text for errno 32.
    return std::strerror(-status);
}

std::future<bool> fake_capture_permission::request() {
    // Counted on the calling thread before the task starts. The task captures a copy of the
    // answer, so it never touches this object. A future from std::async blocks in its destructor
    // until the task ends.
    ++requests_;
    // The platform answers on a thread of its own choosing.
    return std::async(std::launch::async, [a = answer_] { return a; });
}

}  // namespace qor::test
