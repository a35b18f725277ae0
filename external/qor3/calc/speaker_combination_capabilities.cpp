/*
 * Supplies the fixed list of low-pass qualities, from 32.5 down to 0.5, that pi_binder offers as
 * choices.
 */
#include "calc/speaker_combination_capabilities.h"

namespace qor {

const std::vector<double>& speaker_combination_capabilities::get_valid_qs_descending() {
    // Built once, on the first call, and alive until the program ends, so callers may keep the
    // reference.
    static const std::vector<double> qs{32.5, 30.0, 27.27, 24.79, 22.54, 20.49, 18.63, 16.93, 15.39,
                                        14.0, 12.72, 11.57, 10.51, 9.56,  8.69,  7.9,   7.18,  6.53,
                                        5.94, 5.4,   4.91,  4.46,  4.05,  3.69,  3.35,  3.05,  2.77,
                                        2.52, 2.29,  2.08,  1.89,  1.72,  1.56,  1.42,  1.29,  1.17,
                                        1.07, 0.97,  0.88,  0.8,   0.73,  0.66,  0.6,   0.55,  0.5};
    return qs;
}

}  // namespace qor
