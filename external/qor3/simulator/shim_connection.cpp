/*
 * Passes bytes straight through to the shared device_shim, so queues and key state live there and
 * the connection itself holds only its descriptor and an open flag.
 */
#include "simulator/shim_connection.h"

#include <utility>

namespace qor::device_shim {

shim_connection::shim_connection(std::shared_ptr<device_shim> device, descriptor info)
    : device_(std::move(device)), info_(std::move(info)) {}

shim_connection::~shim_connection() {
    // The save runs first, so it sees the state before the volatile keys are put back.
    device_->save_file();
    device_->reset_volatile();
}

shim_connection::descriptor shim_connection::getInfo() {
    return info_;
}

std::size_t shim_connection::sendBytes(void const* data, std::size_t length) {
    device_->append_input(static_cast<const char*>(data), length);
    return length;
}

std::size_t shim_connection::readBytes(void* buffer, std::size_t capacity,
                                       std::chrono::milliseconds timeout) {
    return device_->take_output(static_cast<char*>(buffer), capacity, timeout);
}

bool shim_connection::is_open() {
    return open_;
}

void shim_connection::close(hook&) {
    device_->reset_volatile();
    // device_ is kept, so reconnect resumes with the same device.
    open_ = false;
}

void shim_connection::reconnect(hook&) {
    device_->reset_volatile();
    open_ = true;
}

}  // namespace qor::device_shim
