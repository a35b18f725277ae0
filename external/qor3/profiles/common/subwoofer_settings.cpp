/*
 * Maps a setting's shared name to a new property object over its three-letter device code. The
 * lookup goes through must_succeed for each setting, so none of them can fail unnoticed, and the
 * checker passed along fits the value: text for the friendly name and the serial number, integers
 * for the rest.
 */
#include "profiles/common/subwoofer_settings.h"

namespace qor::subwoofer_setting {

using namespace shared_property;

std::shared_ptr<target_property> must_succeed(std::string_view name, std::string_view code,
                                              base_basic_property_impl::checker_t const& checker) {
    // Held by its concrete type until the flag is set, then returned as the base pointer.
    auto p = std::make_shared<basic_property_impl>(name, code, checker);
    p->set_must_succeed(true);
    return p;
}

std::shared_ptr<target_property> lookup(std::string_view name) {
    using B = base_basic_property_impl;
    // The comparison covers the whole view, including the NUL counted in its length, so a bare
    // "master_volume" literal does not match.
    if (name == master_volume) return must_succeed(master_volume, "VOL", B::int_checker);
    if (name == tone_sweep_state) return must_succeed(tone_sweep_state, "TSS", B::int_checker);
    if (name == tone_sweep_frequency) return must_succeed(tone_sweep_frequency, "TSF", B::int_checker);
    if (name == listening_mode) return must_succeed(listening_mode, "LMD", B::int_checker);
    if (name == low_pass_state) return must_succeed(low_pass_state, "LPS", B::int_checker);
    if (name == low_pass_frequency) return must_succeed(low_pass_frequency, "LPF", B::int_checker);
    if (name == low_pass_order) return must_succeed(low_pass_order, "LPO", B::int_checker);
    if (name == phase) return must_succeed(phase, "PHA", B::int_checker);
    if (name == polarity) return must_succeed(polarity, "POL", B::int_checker);
    if (name == lowbass) return must_succeed(lowbass, "LBS", B::int_checker);
    if (name == friendly_name) return must_succeed(friendly_name, "IDF", B::string_checker);
    if (name == programmed_serial_number) return must_succeed(programmed_serial_number, "IDN", B::string_checker);
    return nullptr;
}

}  // namespace qor::subwoofer_setting
