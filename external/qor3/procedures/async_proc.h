#pragma once
// The interfaces every procedure derives from.

namespace qor {

class async_proc {
public:
    virtual ~async_proc() = default;
    // True when a task that was running, had a pause request or was paused is now canceled.
    virtual bool cancel() = 0;
};

class async_resumable : public async_proc {
public:
    // Goes on after an error report (or a pause request).
    virtual void resume() = 0;
};

class async_pauseable : public async_resumable {
public:
    virtual void pause() = 0;
};

}  // namespace qor
