#pragma once
// How far the process's resident memory rises above where it stood over a stretch of work: the
// kernel's peak mark is reset before (/proc/self/clear_refs) and read after, with the allocator's
// free memory handed back first, so that what earlier work left free does not hide the growth.
//
//     qor::bench::peak_rss_growth peak;
//     peak.start(); work(); peak.stop();
//     state.counters["peak_rss_growth_MB"] = peak.megabytes();
//
// The largest growth over all the stretches measured is kept. Where the mark cannot be reset
// the figure is NaN rather than the process's whole history.

#include <malloc.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

namespace qor::bench {

// The value in kB of a line of /proc/self/status ("VmRSS:", "VmHWM:"); NaN when it is missing.
inline double status_kb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::strlen(key)));
    }
    return std::numeric_limits<double>::quiet_NaN();
}

class peak_rss_growth {
public:
    void start() {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        base_kb = status_kb("VmRSS:");
        // Right after a reset the mark is about the resident size (other threads may have touched
        // a few pages since); a mark left from earlier work stands far above it.
        reset = status_kb("VmHWM:") <= base_kb + 16.0 * 1024.0;
    }
    void stop() {
        if (!reset) return;
        const double grown = status_kb("VmHWM:") - base_kb;
        peak_kb = measured ? std::max(peak_kb, grown) : grown;
        measured = true;
    }
    double megabytes() const { return measured ? peak_kb / 1024.0 : std::numeric_limits<double>::quiet_NaN(); }

private:
    double base_kb = 0.0;
    double peak_kb = 0.0;
    bool reset = false;
    bool measured = false;
};

}  // namespace qor::bench
