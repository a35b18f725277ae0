/*
 * Reads the summing gain for a subwoofer count from the table and throws when the count, such as
 * 5, is past its last row.
 */
#include "profiles/current_receivers/vhk_gn4_subwoofer_sum_table.h"

#include <stdexcept>

#include <fmt/format.h>

namespace qor {

double subwoofer_sum_db(std::size_t count) {
    if (count >= subwoofer_sum_table.size()) {
        throw std::out_of_range(fmt::format("{} subwoofers: the receivers drive at most {}", count,
                                            subwoofer_sum_table.size() - 1));
    }
    return subwoofer_sum_table[count];
}

}  // namespace qor
