// What the pupil's journal costs an answer, and whether a save waits on it.
// 1. `verifier` through the main window shown offscreen (a writing level, the
//    answer typed), a wrong and a right answer, each with its journal line
//    written and with the journal left out, and the bare append of one line
//    (the record's lock, the write, fsync) for comparison. The line itself is
//    written by the disk worker, off the window's thread: an answer's figure
//    is the window's side of it. The journal is left
//    out at the link: this program is linked with --wrap for
//    players::ajouterAuJournal, so the window's call goes through
//    `__wrap_…` below, which passes it on or drops it; the game has no switch.
// 2. The series' save (players::ajouterResultatSuivi, as the window calls it)
//    alone, and while a second copy of the game (a child process) appends to
//    the same pupil's journal, without a pause or a line every 250 ms, or to
//    another pupil's. Within one copy the journal lines and the saves go to one
//    disk worker, in order, so no save can find one of its own pending.
// Rounds rotate the cases. An answer's figure is the median over rounds of a
// batch's mean; a save's, the median, 90th centile and slowest of every save.
// Each case is also given as a ratio against its baseline in the same round.
//
//   bench_journal [rounds] [batch]      (defaults: 21, 20)
#include "bench/support/banc.h"
#include "bench/support/mesures.h"
#include "players/fiche.h"
#include "players/journal.h"
#include "players/stockage.h"
#include "tests/support/gestes.h"
#include "ui_tform1.h"
#include "window/tform1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The link seam (see the top of the file): the mangled name of
// players::ajouterAuJournal(const QString&, const players::LigneJournal&).
#define JOURNAL_REEL __real__ZN7players16ajouterAuJournalERK7QStringRKNS_12LigneJournalE
#define JOURNAL_ENVELOPPE __wrap__ZN7players16ajouterAuJournalERK7QStringRKNS_12LigneJournalE

namespace {
bool journalEcrit = true;
int appelsDuJeu = 0;
} // namespace

extern "C" void JOURNAL_REEL(const QString& nom, const players::LigneJournal& ligne);
extern "C" void JOURNAL_ENVELOPPE(const QString& nom, const players::LigneJournal& ligne) {
    ++appelsDuJeu;
    if (journalEcrit)
        JOURNAL_REEL(nom, ligne);
}

namespace {

players::LigneJournal ligneFaite(int demande) {
    players::LigneJournal l;
    l.quand = QDateTime::currentDateTime();
    l.quand = l.quand.addMSecs(-l.quand.time().msec());
    l.niveau = 20;
    l.demande = demande;
    l.donne = demande + 1;
    l.dixiemes = 42;
    l.erreur = exercises::classer(l.demande, l.donne);
    return l;
}

// ---- The second copy of the game: a child process driven through two pipes ----
//
// It reads lines: "dossier PATH" (its working folder), "ajouter MS NOM"
// (append to NOM's journal again and again, MS milliseconds apart, reading a
// command between two lines), "pause" (stop, and answer "<lines written>
// <failures>"), "fin".

struct Copie {
    pid_t pid = -1;
    int versCopie = -1;
    int depuisCopie = -1;

    void dire(const std::string& ligne) const {
        const std::string s = ligne + '\n';
        if (::write(versCopie, s.data(), s.size()) != static_cast<ssize_t>(s.size()))
            std::abort();
    }
    std::string reponse() const {
        std::string s;
        char c = 0;
        while (::read(depuisCopie, &c, 1) == 1 && c != '\n')
            s += c;
        return s;
    }
};

std::string lireCommande(int fd) {
    std::string s;
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n')
        s += c;
    return s;
}

[[noreturn]] void copieDuJeu(int entree, int sortie) {
    std::string nom;
    int intervalle = 0;
    long ecrites = 0, ratees = 0;
    for (;;) {
        pollfd p{entree, POLLIN, 0};
        const bool commande = nom.empty() || ::poll(&p, 1, ecrites > 0 ? intervalle : 0) > 0;
        if (!commande) {
            try {
                JOURNAL_REEL(QString::fromStdString(nom), ligneFaite(123));
                ++ecrites;
            } catch (const players::FicheError&) {
                ++ratees;
            }
            continue;
        }
        const std::string c = lireCommande(entree);
        if (c.rfind("dossier ", 0) == 0) {
            QDir::setCurrent(QString::fromStdString(c.substr(8)));
        } else if (c.rfind("ajouter ", 0) == 0) {
            const size_t espace = c.find(' ', 8);
            intervalle = std::atoi(c.substr(8, espace - 8).c_str());
            nom = c.substr(espace + 1);
            ecrites = ratees = 0;
        } else if (c == "pause") {
            nom.clear();
            const std::string r = std::to_string(ecrites) + ' ' + std::to_string(ratees) + '\n';
            if (::write(sortie, r.data(), r.size()) != static_cast<ssize_t>(r.size()))
                ::_exit(1);
        } else {
            ::_exit(0);
        }
    }
}

// Forked before the application starts any thread.
Copie lancerCopie() {
    int aller[2], retour[2];
    if (::pipe(aller) != 0 || ::pipe(retour) != 0)
        std::abort();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(aller[1]);
        ::close(retour[0]);
        copieDuJeu(aller[0], retour[1]);
    }
    ::close(aller[0]);
    ::close(retour[1]);
    return Copie{pid, aller[1], retour[0]};
}

qint64 tailleJournal(const QString& nom) {
    return QFileInfo(players::cheminJournal(nom)).size();
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const Copie copie = lancerCopie();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int tours = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const int lot = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;

    Banc banc;
    TForm1& form = *banc.form;
    copie.dire("dossier " + banc.dossier.path().toStdString());
    const QString eleve = QStringLiteral("Essai");
    const QString autre = QStringLiteral("Zoé");
    players::ecrireFichier(players::cheminFiche(autre),
                           players::contenuInscription(QStringLiteral("20")), autre);

    // ---- 1. One answer ----
    // A series at the writing level 20 (1..999); it lasts about 150 s, longer than the measure.
    gestes::jouerAuNiveau(form, 20);
    form.CommenceImgClick();
    QCoreApplication::processEvents();
    auto repondre = [&](bool juste) {
        form.ui().Edit1->setText(juste ? QString::number(form.etat().nombreCible)
                                       : QStringLiteral("0"));
        form.verifier();
        // What the answer leaves to the event loop (the repaint) counts too.
        QCoreApplication::processEvents();
    };
    struct Cas {
        const char* nom;
        int juste; // -1: the bare append, no answer
        bool journal;
        std::vector<double> tours{}; // microseconds per answer, one per round
    };
    std::vector<Cas> cas{{"wrong answer, no journal", 0, false},
                         {"wrong answer, journal written", 0, true},
                         {"right answer, no journal", 1, false},
                         {"right answer, journal written", 1, true},
                         {"one journal line appended alone", -1, true}};
    for (int t = 0; t < tours; ++t)
        for (size_t k = 0; k < cas.size(); ++k) {
            Cas& c = cas[(k + static_cast<size_t>(t)) % cas.size()];
            journalEcrit = c.journal;
            if (c.juste >= 0)
                repondre(c.juste == 1); // out of the measure: the first after a switch
            const qint64 avant = tailleJournal(eleve);
            const int appels = appelsDuJeu;
            QElapsedTimer chrono;
            chrono.start();
            for (int i = 0; i < lot; ++i) {
                if (c.juste >= 0)
                    repondre(c.juste == 1);
                else
                    JOURNAL_REEL(eleve, ligneFaite(321));
            }
            c.tours.push_back(static_cast<double>(chrono.nsecsElapsed()) / 1000.0 / lot);
            // The lines are the disk worker's: written once it has caught up.
            banc.services.disque.finish();
            // The switch did what it says: lines written, or none.
            const bool ecrit = tailleJournal(eleve) > avant;
            if (ecrit != c.journal || (c.juste >= 0 && appelsDuJeu - appels != lot)) {
                std::fprintf(stderr, "%s: the journal %s written (%d calls)\n", c.nom,
                             ecrit ? "was" : "was not", appelsDuJeu - appels);
                return 1;
            }
        }
    journalEcrit = true;
    const bool encoreEnSerie = form.minuterieSerie().isActive();

    // ---- 2. The save, alone and beside a second copy's journal appends ----
    const qsizetype lignesAvant = players::lireFiche(eleve).lignes.size();
    // False when the save gave up (the lock still taken after its wait).
    auto enregistrer = [&] {
        players::Ecriture e;
        e.eleve = eleve;
        e.ligne = players::ligneResultat(QDate(2026, 12, 15), 20, 17);
        e.niveau = 20;
        e.niveauLu = 20;
        try {
            (void)players::ajouterResultatSuivi(e);
            return true;
        } catch (const players::FicheError&) {
            return false;
        }
    };
    struct CasSave {
        const char* nom;
        QString journalDeLaCopie; // empty: the second copy is idle
        int intervalle = 0;       // ms between the copy's lines
        std::vector<double> tours{};
        std::vector<double> toutes{};
        long lignesCopie = 0, rateesCopie = 0;
        int refusees = 0; // saves that gave up
    };
    std::vector<CasSave> saves{{"save alone", QString()},
                               {"same pupil's journal, no pause", eleve, 0},
                               {"same pupil's journal, a line every 250 ms", eleve, 250},
                               {"another pupil's journal, no pause", autre, 0}};
    for (int t = 0; t < tours; ++t)
        for (size_t k = 0; k < saves.size(); ++k) {
            CasSave& c = saves[(k + static_cast<size_t>(t)) % saves.size()];
            QElapsedTimer mise;
            if (!c.journalDeLaCopie.isEmpty()) {
                copie.dire("ajouter " + std::to_string(c.intervalle) + ' ' +
                           c.journalDeLaCopie.toStdString());
                // The copy under way before the first save.
                const qint64 debut = tailleJournal(c.journalDeLaCopie);
                mise.start();
                while (tailleJournal(c.journalDeLaCopie) == debut && mise.elapsed() < 2000)
                    ::usleep(200);
            }
            double total = 0;
            for (int i = 0; i < lot; ++i) {
                QElapsedTimer chrono;
                chrono.start();
                c.refusees += enregistrer() ? 0 : 1;
                const double us = static_cast<double>(chrono.nsecsElapsed()) / 1000.0;
                c.toutes.push_back(us);
                total += us;
            }
            c.tours.push_back(total / lot);
            if (!c.journalDeLaCopie.isEmpty()) {
                copie.dire("pause");
                long ecrites = 0, ratees = 0;
                std::sscanf(copie.reponse().c_str(), "%ld %ld", &ecrites, &ratees);
                c.lignesCopie += ecrites;
                c.rateesCopie += ratees;
            }
        }
    copie.dire("fin");
    int statut = 0;
    ::waitpid(copie.pid, &statut, 0);
    const qsizetype lignesApres = players::lireFiche(eleve).lignes.size();

    std::printf("journal of one answer, %d rounds of %d, in a folder below %s\n", tours, lot,
                qPrintable(QDir::tempPath()));
    std::printf("1. verifier through the window (writing level 20)%s\n",
                encoreEnSerie ? "" : " -- the series ended during the measure!");
    for (const Cas& c : cas)
        std::printf("   %-34s median %9.1f us\n", c.nom, mesures::mediane(c.tours));
    auto rapport = [&](size_t a, size_t b) {
        std::vector<double> r;
        for (size_t t = 0; t < cas[a].tours.size(); ++t)
            r.push_back(cas[a].tours[t] / cas[b].tours[t]);
        return mesures::mediane(r);
    };
    std::printf("   ratio with / without journal, wrong answer: %.2f (+%.1f ms)\n", rapport(1, 0),
                (mesures::mediane(cas[1].tours) - mesures::mediane(cas[0].tours)) / 1000.0);
    std::printf("   ratio with / without journal, right answer: %.2f (+%.1f ms)\n", rapport(3, 2),
                (mesures::mediane(cas[3].tours) - mesures::mediane(cas[2].tours)) / 1000.0);
    std::printf("2. the series' save (%lld lines added to the record), alone and while a second\n"
                "   copy appends to a journal; each save in ms, and the batch's mean against the\n"
                "   save alone in the same round\n",
                static_cast<long long>(lignesApres - lignesAvant));
    std::printf("   %-42s %8s %8s %9s %9s\n", "", "median", "p90", "max", "ratio");
    for (const CasSave& c : saves) {
        std::vector<double> r;
        for (size_t t = 0; t < c.tours.size(); ++t)
            r.push_back(c.tours[t] / saves[0].tours[t]);
        std::printf("   %-42s %8.2f %8.2f %9.2f %8.2fx", c.nom, mesures::mediane(c.toutes) / 1000.0,
                    mesures::centile(c.toutes, 0.9) / 1000.0,
                    *std::max_element(c.toutes.begin(), c.toutes.end()) / 1000.0,
                    mesures::mediane(r));
        if (c.refusees > 0)
            std::printf("  %d saves gave up", c.refusees);
        if (!c.journalDeLaCopie.isEmpty())
            std::printf("  (the copy: %ld lines, %ld refused)", c.lignesCopie, c.rateesCopie);
        std::printf("\n");
    }
    return 0;
}
