#pragma once
// Sends the finished correction of the open document to the connected device, or removes the
// correction the device holds. Both run under the device's exclusive control, over the shared
// connection's command engine, and on a lost connection wait for the user to retry or cancel.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "procedures/async_proc.h"
#include "procedures/connection_holder.h"

namespace qor {

struct file;

class upload_proc : public async_resumable {
public:
    // The device could not be prepared or did not take the commands; resume reconnects and
    // retries the step that failed.
    enum err_t : int { connection_failed = 0 };

    using progress_callback = std::function<void(std::uint64_t done, std::uint64_t total)>;

    // Runs the task unless one is active.
    virtual void start() = 0;

    // `document` is read while the task runs and must outlive the procedure; `name` is the
    // name the device stores the correction under. Progress is reported on the procedure's own
    // thread, every other callback is posted to the holder's dispatcher.
    static std::unique_ptr<upload_proc> build_upload_proc(std::shared_ptr<connection_holder> holder,
                                                          std::string name, file& document,
                                                          std::function<void(err_t)> on_error,
                                                          std::function<void()> on_canceled,
                                                          std::function<void()> on_done,
                                                          progress_callback on_progress);
    static std::unique_ptr<upload_proc> build_erase_qor_proc(std::shared_ptr<connection_holder> holder,
                                                             std::function<void(err_t)> on_error,
                                                             std::function<void()> on_canceled,
                                                             std::function<void()> on_done,
                                                             progress_callback on_progress);
};

}  // namespace qor
