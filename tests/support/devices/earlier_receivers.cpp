/*
 * Supplies only a fixed table of starting values; scripted_receiver does the answering and
 * storing, and each call returns a separate device.
 */
#include "support/devices/earlier_receivers.h"

namespace qor::test {

std::shared_ptr<scripted_receiver> scripted_earlier_receiver() {
    // A setter for a code missing here is echoed but not kept, so a later query for it is still
    // refused.
    return std::make_shared<scripted_receiver>(scripted_receiver::value_table{
        {"IDS", "1.5.3"},     {"Z1POW", "1"},       {"Z1MUT", "0"},       {"QORREQ", "0"},
        {"QORVAL", "1"},      {"QORCRP", "0000"},   {"QORCLS0", "-2.5"},  {"QORBAS", "1"},
        {"QORH2A", "0"},      {"QORH1S", "1"},      {"QORH2S", "4"},      {"QORSES01", "1"},
        {"QORSES02", "1"},    {"QORSES03", "1"},    {"QORSES04", "0"},    {"QORSES05", "1"},
        {"QORSES06", "1"},    {"QORSES07x", "1"},   {"QORSES02x", "0"},
    });
}

}  // namespace qor::test
