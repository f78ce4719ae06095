#pragma once

// The process's resident memory and its peak, in megabytes, for the
// benchmarks' counters.

#include <sys/resource.h>

#include <fstream>
#include <string>

namespace peak_memory_detail {

// A "Vm...:" line of /proc/self/status in megabytes; -1 when missing.
inline double StatusMegabytes(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024.0;
    return -1;
}

}  // namespace peak_memory_detail

// The peak since the start, or since the last ResetPeakMemory.
inline double PeakMegabytes() {
    const double peak = peak_memory_detail::StatusMegabytes("VmHWM");
    if (peak >= 0) return peak;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

inline double ResidentMegabytes() { return peak_memory_detail::StatusMegabytes("VmRSS"); }

// Starts the peak anew at what the process holds now, so that one benchmark's
// peak does not hide behind an earlier one's.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
