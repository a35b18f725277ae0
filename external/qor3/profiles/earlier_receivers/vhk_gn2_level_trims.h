#pragma once
// The level trims of the earlier family: device properties whose written text is the trim in
// whole decibels, with or without a sign for a raise, depending on what the model accepts.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/basic_property_impl.h"

namespace qor {

namespace properties {

// A property's name (a view into static storage, its terminating NUL counted) with the reply
// checker for values of type T.
template <class T>
struct property_type {
    std::string_view name;
    base_basic_property_impl::checker_t checker;
};

}  // namespace properties

// Writes "+3" for 3 dB, "-2" for -2 dB and "0" for nought.
std::shared_ptr<custom_formated_basic_property_impl<double>> make_stupid_vhk_formated_trim(
    properties::property_type<double> const& type, std::string&& code, std::vector<std::shared_ptr<command>>&& before,
    std::vector<std::shared_ptr<command>>&& after);

// The oldest models take no sign: "3" for 3 dB, "-2" for -2 dB.
std::shared_ptr<custom_formated_basic_property_impl<double>> make_stupid_vhk_formated_trim_gn1(
    properties::property_type<double> const& type, std::string&& code, std::vector<std::shared_ptr<command>>&& before,
    std::vector<std::shared_ptr<command>>&& after);

}  // namespace qor
