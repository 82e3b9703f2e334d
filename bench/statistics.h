// Order statistics of measured times.
#pragma once

#include <algorithm>
#include <vector>

// The value below which `fraction` of the values lie; 0 for none.
inline double percentile(const std::vector<double>& measured, double fraction) {
    if (measured.empty())
        return 0;
    std::vector<double> values = measured;
    std::sort(values.begin(), values.end());
    const auto at =
        static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

inline double median(const std::vector<double>& values) {
    return percentile(values, 0.5);
}
