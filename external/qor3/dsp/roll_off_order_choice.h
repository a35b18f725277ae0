#pragma once
// The choice of a Butterworth roll-off order from the orders tried: the least mean deviation
// among those whose largest deviation stays within 12 dB, else the least of all. The first order
// offered wins a tie, and 2 is taken when no mean could be compared (none offered, or every one
// not a number).

namespace qor::auto_detector_detail {

class roll_off_order_choice {
public:
    void offer(int order, double mean, double largest) {
        if (largest <= 12.0 && mean < best_within_) {
            best_within_ = mean;
            order_within_ = order;
        }
        if (mean < best_any_) {
            best_any_ = mean;
            order_any_ = order;
        }
    }
    int chosen() const { return order_within_ != 0 ? order_within_ : (order_any_ != 0 ? order_any_ : 2); }

private:
    // Worse than any mean a fit gives.
    static constexpr double none = 1e300;
    double best_within_ = none;
    double best_any_ = none;
    int order_within_ = 0;
    int order_any_ = 0;
};

}  // namespace qor::auto_detector_detail
