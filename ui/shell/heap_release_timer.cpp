/*
 * Restarting one single-shot timer folds a burst of requests into one release, 1500 ms after the
 * last of them.
 */
#include "ui/shell/heap_release_timer.h"

#include "foundation/heap_release.h"

namespace qor3_qml_cpp {

heap_release_timer::heap_release_timer(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    timer_.setInterval(delay_ms);
    connect(&timer_, &QTimer::timeout, this, [] { qor::release_free_heap(); });
}

void heap_release_timer::request() { timer_.start(); }

}  // namespace qor3_qml_cpp
