// What the benchmark programs share to give their figures: the median and a
// centile of the rounds, and a call run with the standard output closed.
#pragma once

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace mesures {

inline double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The value below which a share `p` (0 to 1) of the values lie.
inline double centile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Runs `f` with the standard output sent to /dev/null (ecrireBilan says what it wrote).
template <class F> void sansSortie(const F& f) {
    std::fflush(stdout);
    const int ancien = ::dup(1);
    const int nul = ::open("/dev/null", O_WRONLY);
    ::dup2(nul, 1);
    f();
    std::fflush(stdout);
    ::dup2(ancien, 1);
    ::close(nul);
    ::close(ancien);
}

} // namespace mesures
