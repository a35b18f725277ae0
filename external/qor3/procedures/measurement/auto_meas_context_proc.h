#pragma once
// Fills a new document's measurement context from the connected device's current set-up.

#include <functional>
#include <memory>
#include <string>

#include "calc/measurement_context.h"
#include "procedures/async_proc.h"
#include "procedures/connection_holder.h"

namespace qor {

class auto_meas_context_proc : public async_resumable {
public:
    enum err_t : int {
        // The queries could not be carried out.
        query_failed = 0,
    };
    using done_callback = std::function<void(std::unique_ptr<measurement_context>, std::string)>;

    // Sends the profile's set-up queries; a start while a task is active does nothing.
    virtual void start() = 0;

    // `on_done` receives the filled context and the model's code name.
    static std::unique_ptr<auto_meas_context_proc> build_auto_meas_context_proc(
        std::shared_ptr<connection_holder> holder, std::function<void(err_t)> on_error,
        std::function<void()> on_canceled, done_callback on_done);
};

}  // namespace qor
