#pragma once
// Numeric constants every piece of signal processing agrees on.

namespace qor {

inline constexpr double PI = 3.141592653589793;
inline constexpr double TWO_PI = 6.283185307179586;
// linear amplitude = exp(level in dB * DB_TO_RMS_FAC)
inline constexpr double DB_TO_RMS_FAC = 0.11512925464970229;
// level in dB = ln(amplitude) * RMS_TO_DB_FAC
inline constexpr double RMS_TO_DB_FAC = 8.685889638065035;

// The level a magnitude of exactly 0 reads, and the magnitude floor used instead of 0.
inline constexpr double ZERO_MAG_DB = -800.0;
inline constexpr double MAG_FLOOR = 1e-40;

}  // namespace qor
