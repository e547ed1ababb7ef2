// What the benchmark programs share to give their figures: measures taken in
// turns round after round, the median and a centile of the rounds, the raw
// read of a folder's files, a call run with the standard output closed, and
// a clock that always says the same day.
#pragma once

#include "services/services.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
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

// Each measure once a round, each round starting one measure further, so that
// no measure always follows the same one: the times in ms, [measure][round].
inline std::vector<std::vector<double>> enTours(const std::vector<std::function<void()>>& mesures,
                                                int tours) {
    std::vector<std::vector<double>> temps(mesures.size());
    for (int t = 0; t < tours; ++t)
        for (size_t k = 0; k < mesures.size(); ++k) {
            const size_t m = (k + static_cast<size_t>(t)) % mesures.size();
            QElapsedTimer chrono;
            chrono.start();
            mesures[m]();
            temps[m].push_back(static_cast<double>(chrono.nsecsElapsed()) / 1e6);
        }
    return temps;
}

// The ratios of one measure's times to another's, round by round.
inline std::vector<double> rapports(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> r(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        r[i] = a[i] / b[i];
    return r;
}

// The bytes of every file of `dossier`, read and dropped: the floor any
// reading of the class stands on.
inline qint64 lireOctets(const QString& dossier) {
    qint64 total = 0;
    QDirIterator it(dossier, QDir::Files);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            total += f.readAll().size();
    }
    return total;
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

// The sheets dated the same day at every run.
class HorlogeFixe : public Clock {
public:
    QDate today() const override { return QDate(2026, 12, 15); }
    qint64 currentSecs() const override { return 0; }
};

} // namespace mesures
