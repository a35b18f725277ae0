#pragma once
// Counts a Qt signal's emissions, so that a step can wait for "it changed again" instead of
// polling a value that may flip and flip back between two ticks.

#include <QObject>

namespace qor::test {

class signal_count {
public:
    template <class Sender, class Signal>
    signal_count(const Sender* sender, Signal signal) {
        QObject::connect(sender, signal, &context_, [this] { ++count_; });
    }
    signal_count(const signal_count&) = delete;
    signal_count& operator=(const signal_count&) = delete;

    int count() const { return count_; }
    // The count now, for a later seen_since.
    int mark() { return mark_ = count_; }
    // At least `n` emissions since the last mark.
    bool seen_since_mark(int n = 1) const { return count_ - mark_ >= n; }

private:
    QObject context_;
    int count_ = 0;
    int mark_ = 0;
};

}  // namespace qor::test
