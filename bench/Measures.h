#pragma once

#include <chrono>
#include <fstream>
#include <string>

// What the benchmarks measure besides time: the process's memory (Linux) and
// wall-clock time.
namespace measures {

// Starts counting the peak resident memory afresh.
inline void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A line of /proc/self/status in megabytes ("VmHWM:" the peak, "VmRSS:" now).
inline double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stod(line.substr(field.size())) / 1024.0;
        }
    }
    return 0;
}

inline double peakMemoryMegabytes() {
    return statusMegabytes("VmHWM:");
}

inline double residentMegabytes() {
    return statusMegabytes("VmRSS:");
}

class WallClock {
public:
    double seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace measures
