// Cost of the scaled play area: a full repaint of the play screen at 1x, at 2x,
// in a 1920 x 1080 window (a whiteboard, scale 1.6) and in a 3840 x 2160 one
// (a 4K board full screen), and a bead click
// with its repaint at 1x and at 2x. The machine is shared and noisy: each
// figure is the median of rounds in rotated order, and is given beside the 1x
// figure of the same run as a ratio.
//
//   bench_echelle [rounds]        (QT_QPA_PLATFORM=offscreen by default)
#include "bench/support/banc.h"
#include "ui_tform1.h"
#include "window/picturebutton.h"
#include "window/vueechelle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

struct Cas {
    const char* nom;
    QSize fenetre; // the window's inner size, menu bar included
    bool clic;     // a bead click and its repaint, else a full repaint
};

// The processor time of this thread, which another program's load on the
// shared machine does not inflate as much as the elapsed time.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int tours = argc > 1 ? std::max(3, atoi(argv[1])) : 9;
    Banc b;
    TForm1& f = *b.form;
    f.BitBtn6Click(); // the play panel with the abacus, its value and "Sortie"
    const int menu = f.menuBar()->height();
    const Cas cas[] = {
        {"repaint 1x (899x664)", QSize(899, 664 + menu), false},
        {"repaint 2x (1798x1328)", QSize(1798, 1328 + menu), false},
        {"repaint 1920x1080", QSize(1920, 1080), false},
        {"repaint 3840x2160", QSize(3840, 2160), false},
        {"bead click 1x", QSize(899, 664 + menu), true},
        {"bead click 2x", QSize(1798, 1328 + menu), true},
    };
    const int n = int(std::size(cas));
    const int clic1x = n - 2;
    std::vector<std::vector<double>> ms(n), cpu(n);
    const char* boules[] = {"unite3", "unite3", "dizai6", "dizai6", "centa5", "centa5"};
    for (int tour = 0; tour < tours; ++tour) {
        for (int k = 0; k < n; ++k) {
            const int i = (k + tour) % n;
            f.resize(cas[i].fenetre);
            QCoreApplication::processEvents();
            VueEchelle* vue = f.vue();
            const int repetitions = 10;
            QElapsedTimer t;
            t.start();
            const double c0 = cpuMs();
            for (int r = 0; r < repetitions; ++r) {
                if (cas[i].clic) {
                    QWidget* bead = f.trouver(QString::fromLatin1(boules[r % 6]));
                    QTest::mouseClick(vue->viewport(), Qt::LeftButton, {},
                                      vue->versVue(bead, QPointF(45, 31)));
                    QCoreApplication::processEvents();
                } else {
                    vue->viewport()->repaint();
                }
            }
            ms[i].push_back(t.nsecsElapsed() / 1e6 / repetitions);
            cpu[i].push_back((cpuMs() - c0) / repetitions);
        }
    }
    std::printf("%d rounds; medians per frame or click\n", tours);
    std::printf("%-26s %10s %8s %10s %8s\n", "case", "wall ms", "ratio", "cpu ms", "ratio");
    for (int i = 0; i < n; ++i) {
        const int base = cas[i].clic ? clic1x : 0;
        const double m = mediane(ms[i]);
        const double c = mediane(cpu[i]);
        std::printf("%-26s %10.3f %8.2f %10.3f %8.2f\n", cas[i].nom, m, m / mediane(ms[base]), c,
                    c / mediane(cpu[base]));
    }
    std::printf("ratios against %s / %s of the same run\n", cas[0].nom, cas[clic1x].nom);
    return 0;
}
