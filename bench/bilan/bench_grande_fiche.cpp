// The class summary of a big class (5,000 pupils by default) when one pupil's
// record is huge (50 MB of result lines), against the same class without that
// record:
// - time to fill the summary window's table (every record read and analysed,
//   the model, the column widths: what the window and "--bilan" both go
//   through) and the peak memory of a process doing it, each measure in a
//   fresh process of its own (this program, run again), so that one case's
//   peak never counts in the other's;
// - the window's longest stall while the huge record's chart is chosen and
//   drawn, seen from a 10 ms timer of the window's thread, against choosing a
//   pupil with a short history in the same window.
// The two cases take turns, each round starting with the other one; medians
// of the rounds, and the ratios of each round's pair.
//
//   bench_grande_fiche [rounds] [pupils] [megabytes]   (defaults: 5, 5000, 50)
#include "bench/support/mesures.h"
#include "players/fiche.h"
#include "summary/bilanwindow.h"
#include "tests/support/classefactice.h"
#include "tests/support/sansdialogue.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const QString grand = QStringLiteral("Gaspard");

// A record of about `octets` bytes of valid result lines.
void ecrireGrandeFiche(const QString& nom, qint64 octets) {
    QFile f(players::cheminFiche(nom));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QByteArray tampon = "Ton niveau :\n12\nTes r\xC3\xA9sultats :\n";
    const QDate debut(1990, 1, 1);
    qint64 ecrits = 0;
    for (qint64 n = 0; ecrits + tampon.size() < octets; ++n) {
        tampon += players::ligneResultat(debut.addDays(n % 20000), 1 + static_cast<int>(n % 24),
                                         static_cast<int>(n * 7 % 26))
                      .toUtf8();
        tampon += '\n';
        if (tampon.size() > (1 << 20)) {
            ecrits += f.write(tampon);
            tampon.clear();
        }
    }
    f.write(tampon);
}

// A value of /proc/self/status, in kB.
long statut(const char* cle) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray debut = QByteArray(cle) + ':';
    for (const QByteArray& ligne : f.readAll().split('\n'))
        if (ligne.startsWith(debut))
            return ligne.mid(debut.size()).trimmed().split(' ').first().toLong();
    return -1;
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// In a fresh process: fills the summary of the class in the working folder.
// Prints "<ms> <peak kB> <kB before the summary>".
int mesurerChargement(QApplication&) {
    SansDialogue dialogues;
    mesures::HorlogeFixe horloge;
    summary::BilanWindow fenetre(dialogues, horloge);
    fenetre.show();
    const long avant = statut("VmHWM");
    QElapsedTimer chrono;
    chrono.start();
    fenetre.actualiser();
    const double ms = static_cast<double>(chrono.nsecsElapsed()) / 1e6;
    std::printf("%.3f %ld %ld %d\n", ms, statut("VmHWM"), avant, fenetre.modele().rowCount());
    return 0;
}

struct Chargement {
    double ms = 0;
    double picKo = 0;
    double avantKo = 0;
};

Chargement chargerDansUnAutreProcessus(const QString& dossier) {
    QProcess p;
    p.setWorkingDirectory(dossier);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--charger")});
    p.waitForFinished(-1);
    const QList<QByteArray> champs = p.readAllStandardOutput().trimmed().split(' ');
    Chargement c;
    if (champs.size() >= 3) {
        c.ms = champs[0].toDouble();
        c.picKo = champs[1].toDouble();
        c.avantKo = champs[2].toDouble();
    }
    return c;
}

// The longest time between two ticks of a 10 ms timer of the window's thread
// while `prenom` is chosen and the window drawn, until half a second after.
double plusLongArret(summary::BilanWindow& fenetre, const QString& prenom) {
    QElapsedTimer horloge;
    horloge.start();
    qint64 precedent = horloge.nsecsElapsed();
    double pire = 0;
    QTimer tic;
    tic.setInterval(10);
    QObject::connect(&tic, &QTimer::timeout, [&] {
        const qint64 maintenant = horloge.nsecsElapsed();
        pire = std::max(pire, static_cast<double>(maintenant - precedent) / 1e6);
        precedent = maintenant;
    });
    tic.start();
    QEventLoop boucle;
    QTimer::singleShot(30, &fenetre, [&] {
        fenetre.choisir(prenom);
        (void)fenetre.grab(); // the chart drawn, as the teacher sees it
    });
    QTimer::singleShot(530, &boucle, &QEventLoop::quit);
    boucle.exec();
    return pire;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform says at every drawing that it has no window manager.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& texte) {
        if (!texte.contains(QLatin1String("propagateSizeHints")))
            std::fprintf(stderr, "%s\n", qPrintable(texte));
    });
    QApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--charger") == 0)
        return mesurerChargement(app);

    const int tours = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const int eleves = argc > 2 ? std::max(1, atoi(argv[2])) : 5000;
    const qint64 megaoctets = argc > 3 ? std::max(1, atoi(argv[3])) : 50;
    const QString ancien = QDir::currentPath();

    // The same class twice, the second one with the huge record as well.
    QTemporaryDir sans, avec;
    for (const QTemporaryDir* d : {&sans, &avec}) {
        QDir::setCurrent(d->path());
        creerClasseFactice(ClasseFactice{eleves, 0, 2026, QDate(2026, 9, 1), false});
    }
    QDir::setCurrent(avec.path());
    ecrireGrandeFiche(grand, megaoctets * 1000 * 1000);
    QDir::setCurrent(ancien);
    std::printf("%d élèves (fiches de quelques lignes) ; fiche de %s : %.1f Mo\n", eleves,
                qPrintable(grand),
                static_cast<double>(QFileInfo(avec.filePath(players::cheminFiche(grand))).size()) /
                    1e6);

    // Loading, each case in a process of its own.
    std::vector<double> msSans, msAvec, picSans, picAvec, rapportsMs, rapportsPic, hausseSans,
        hausseAvec;
    for (int t = 0; t < tours; ++t) {
        Chargement a, b;
        if (t % 2 == 0) {
            a = chargerDansUnAutreProcessus(sans.path());
            b = chargerDansUnAutreProcessus(avec.path());
        } else {
            b = chargerDansUnAutreProcessus(avec.path());
            a = chargerDansUnAutreProcessus(sans.path());
        }
        std::printf("tour %d : sans %.0f ms, %.0f Mo au plus ; avec %.0f ms, %.0f Mo au plus\n",
                    t + 1, a.ms, a.picKo / 1024, b.ms, b.picKo / 1024);
        std::fflush(stdout);
        msSans.push_back(a.ms);
        msAvec.push_back(b.ms);
        picSans.push_back(a.picKo);
        picAvec.push_back(b.picKo);
        hausseSans.push_back(a.picKo - a.avantKo);
        hausseAvec.push_back(b.picKo - b.avantKo);
        rapportsMs.push_back(b.ms / a.ms);
        rapportsPic.push_back(b.picKo / a.picKo);
    }

    // The stall, in one window holding the class with the huge record.
    QDir::setCurrent(avec.path());
    SansDialogue dialogues;
    mesures::HorlogeFixe horloge;
    summary::BilanWindow fenetre(dialogues, horloge);
    fenetre.resize(1000, 700);
    fenetre.show();
    fenetre.actualiser();
    const QString court = fenetre.modele().classe().first().prenom;
    std::vector<double> arretCourt, arretGrand, rapportsArret;
    for (int t = 0; t < tours; ++t) {
        double c = 0, g = 0;
        fenetre.choisir(QString());
        if (t % 2 == 0) {
            c = plusLongArret(fenetre, court);
            fenetre.choisir(QString());
            g = plusLongArret(fenetre, grand);
        } else {
            g = plusLongArret(fenetre, grand);
            fenetre.choisir(QString());
            c = plusLongArret(fenetre, court);
        }
        std::printf("tour %d : plus long arrêt %.1f ms (%s), %.1f ms (%s)\n", t + 1, c,
                    qPrintable(court), g, qPrintable(grand));
        std::fflush(stdout);
        arretCourt.push_back(c);
        arretGrand.push_back(g);
        rapportsArret.push_back(g / c);
    }
    QDir::setCurrent(ancien);

    std::printf("\nmédianes de %d tours\n", tours);
    std::printf("tableau du bilan rempli : %.0f ms sans la grande fiche, %.0f ms avec (×%.2f)\n",
                mediane(msSans), mediane(msAvec), mediane(rapportsMs));
    std::printf("mémoire au plus haut (VmHWM) : %.0f Mo sans, %.0f Mo avec (×%.2f) ; "
                "hausse pendant le remplissage : %.0f Mo sans, %.0f Mo avec\n",
                mediane(picSans) / 1024, mediane(picAvec) / 1024, mediane(rapportsPic),
                mediane(hausseSans) / 1024, mediane(hausseAvec) / 1024);
    std::printf("plus long arrêt de la fenêtre (minuterie de 10 ms) : %.1f ms pour une fiche "
                "courte, %.1f ms pour la grande (×%.1f)\n",
                mediane(arretCourt), mediane(arretGrand), mediane(rapportsArret));
    return 0;
}
