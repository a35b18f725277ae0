#pragma once
// The one sweep every device plays and the recorder processes: the period in samples, the sample
// rate, the first frequency (bin 17 of the period's frequency grid) and the last (bin 31569).

namespace qor {

inline constexpr long long CHIRP_PERIOD_SAMPLES = 65536;
inline constexpr long long CHIRP_SAMPLE_RATE = 48000;
// The spacing of the period's frequency grid, Hz.
inline constexpr double CHIRP_BIN_HZ = static_cast<double>(CHIRP_SAMPLE_RATE) / static_cast<double>(CHIRP_PERIOD_SAMPLES);
inline constexpr double CHIRP_START_HZ = 17.0 * CHIRP_BIN_HZ;     // 12.451171875 Hz
inline constexpr double CHIRP_STOP_HZ = 31569.0 * CHIRP_BIN_HZ;  // 23121.826171875 Hz

}  // namespace qor
