#pragma once
// The stored responses the demonstration microphone plays back: 146 points on a twelfth-octave
// grid from 5.334 Hz to 23148 Hz, magnitudes in dB. Five tables per speaker group (55 in all,
// groups in the order front left, front right, center, surrounds, backs, heights) and five
// subwoofer tables.

#include <array>
#include <vector>

namespace qor::fake_data_curves {

inline constexpr std::size_t points = 146;
using table = std::array<double, points>;

// The frequency grid, Hz.
const table& frequencies();
// 55 tables, in storage order.
const std::vector<table>& get_speaker_curves();
// 5 tables.
const std::vector<table>& get_subwoofer_curves();

}  // namespace qor::fake_data_curves
