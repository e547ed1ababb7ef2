// A save (rewrite then reload of a record file) for growing histories, and the
// roster fill (listing then sorting) for growing classes, in a temporary
// directory made the working directory.
#include "players/eleves.h"
#include "players/fiche.h"
#include "players/stockage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace players;

namespace {

// Runs the benchmark inside a fresh working directory holding the students directory.
class Repertoire {
public:
    Repertoire() : ancien_(QDir::currentPath()) {
        if (!racine_.isValid() || !QDir::setCurrent(racine_.path()))
            std::abort();
        creerDossierEleves(dossierParam);
    }
    ~Repertoire() { QDir::setCurrent(ancien_); }

private:
    QTemporaryDir racine_;
    QString ancien_;
};

QStringList historique(qsizetype lignes) {
    QStringList l{QStringLiteral("Ton niveau :"), QStringLiteral("12"),
                  QStringLiteral("Tes résultats :")};
    l.reserve(lignes + 3);
    for (qsizetype i = 0; i < lignes; ++i)
        l << ligneResultat(QDate(2024, 1, 1).addDays(i % 3000), static_cast<int>(i % 24 + 1),
                           static_cast<int>(i % 31));
    return l;
}

// A class of pupils with mixed case, accents and a few names equal but for case.
QStringList classe(int nombre) {
    static const char* const prenoms[] = {"anne",  "Bruno", "claire", "Émile",  "Elise",  "eric",
                                          "Félix", "Zoé",   "léo",    "Çaglar", "Océane", "Paul"};
    QStringList noms;
    for (int i = 0; i < nombre; ++i)
        noms << QString::fromUtf8(prenoms[i % 12]) + QString::number(i / 24) +
                    (i % 24 >= 12 ? QStringLiteral("b") : QStringLiteral("B"));
    return noms;
}

// One save of a series: the record rewritten on disk, then read back.
void Sauvegarde(benchmark::State& state) {
    Repertoire repertoire;
    const QStringList lignes = historique(state.range(0));
    const QString nouvelle = ligneResultat(QDate(2024, 3, 5), 12, 21);
    ecrireFiche(QStringLiteral("Zoé"), 12, lignes, nouvelle);
    for (auto _ : state) {
        ecrireFiche(QStringLiteral("Zoé"), 12, lignes, nouvelle);
        Fiche fiche = lireFiche(QStringLiteral("Zoé"));
        benchmark::DoNotOptimize(fiche);
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * QFile(cheminFiche(QStringLiteral("Zoé"))).size());
}
BENCHMARK(Sauvegarde)
    ->Arg(10)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// A save as the game does it now (under the record's lock: the record read
// again, the line appended, the file and then the folder flushed, the lock let
// go) beside the rewrite without lock of the lines read earlier, both followed
// by the reload, on a 1,000-line history. Rounds alternate which goes first;
// the figures are the medians of the rounds, and their ratio.
void SauvegardeSousVerrou(benchmark::State& state) {
    Repertoire repertoire;
    const QStringList lignes = historique(1'000);
    const QString nouvelle = ligneResultat(QDate(2024, 3, 5), 12, 21);
    const QByteArray depart = contenuReecrit(12, lignes, nouvelle);
    constexpr int parTour = 10;
    std::vector<double> avec, sans;
    const auto mesurer = [&](bool verrou) {
        if (verrou) {
            // Back to 1,000 lines, untimed, so that both write the same size.
            QFile f(cheminFiche(QStringLiteral("Léo")));
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                f.write(depart) != depart.size())
                std::abort();
        }
        const auto debut = std::chrono::steady_clock::now();
        for (int i = 0; i < parTour; ++i) {
            if (verrou)
                ajouterResultat(Ecriture{QStringLiteral("Léo"), nouvelle, 12, 12, false, false});
            else
                ecrireFiche(QStringLiteral("Zoé"), 12, lignes, nouvelle);
            Fiche fiche = lireFiche(verrou ? QStringLiteral("Léo") : QStringLiteral("Zoé"));
            benchmark::DoNotOptimize(fiche);
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut)
                   .count() /
               parTour;
    };
    for (auto _ : state) {
        for (int tour = 0; tour < 21; ++tour) {
            if (tour % 2 == 0) {
                sans.push_back(mesurer(false));
                avec.push_back(mesurer(true));
            } else {
                avec.push_back(mesurer(true));
                sans.push_back(mesurer(false));
            }
        }
    }
    state.counters["sousVerrou_ms"] = mediane(avec);
    state.counters["sansVerrou_ms"] = mediane(sans);
    state.counters["rapport"] = mediane(avec) / mediane(sans);
}
BENCHMARK(SauvegardeSousVerrou)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Two copies of the game saving one pupil 1,000 times each, with a pause of up
// to a millisecond between saves: how many lines the record lacks at the end.
void DeuxCopiesMilleSauvegardes(benchmark::State& state) {
    constexpr int parCopie = 1'000;
    for (auto _ : state) {
        Repertoire repertoire;
        ecrireFiche(QStringLiteral("Zoé"), 3, historique(10), QStringLiteral("départ"));
        int tuyau[2];
        if (::pipe(tuyau) != 0)
            std::abort();
        std::vector<pid_t> copies;
        for (int copie = 0; copie < 2; ++copie) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                std::minstd_rand hasard(static_cast<unsigned>(::getpid()));
                int reussies = 0;
                for (int i = 0; i < parCopie; ++i) {
                    try {
                        ajouterResultat(Ecriture{QStringLiteral("Zoé"),
                                                 QStringLiteral("copie %1 : %2").arg(copie).arg(i),
                                                 3, 3, false, false});
                        ++reussies;
                    } catch (const FicheError&) {
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(hasard() % 1000));
                }
                (void)!::write(tuyau[1], &reussies, sizeof reussies);
                ::_exit(0);
            }
            copies.push_back(pid);
        }
        int reussies = 0;
        for (pid_t pid : copies) {
            int n = 0;
            if (::read(tuyau[0], &n, sizeof n) == sizeof n)
                reussies += n;
            ::waitpid(pid, nullptr, 0);
        }
        ::close(tuyau[0]);
        ::close(tuyau[1]);
        int lignes = 0;
        for (const QString& ligne : lireFiche(QStringLiteral("Zoé")).lignes)
            if (ligne.startsWith(QStringLiteral("copie ")))
                ++lignes;
        state.counters["sauvegardes"] = 2 * parCopie;
        state.counters["refusees"] = 2 * parCopie - reussies;
        state.counters["lignes"] = lignes;
        state.counters["perdues"] = reussies - lignes;
    }
}
BENCHMARK(DeuxCopiesMilleSauvegardes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same work without the disk: what the save costs beside the flush to disk.
void SauvegardeSansDisque(benchmark::State& state) {
    const QStringList lignes = historique(state.range(0));
    const QString nouvelle = ligneResultat(QDate(2024, 3, 5), 12, 21);
    for (auto _ : state) {
        const QByteArray octets = contenuReecrit(12, lignes, nouvelle);
        Fiche fiche = analyserFiche(octets, QStringLiteral("Zoé"));
        benchmark::DoNotOptimize(fiche);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(SauvegardeSansDisque)
    ->Arg(10)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// Filling the roster: list the students directory, then sort the names.
void RemplissageDuRoster(benchmark::State& state) {
    Repertoire repertoire;
    const QByteArray fiche = contenuInscription(QStringLiteral("1"));
    for (const QString& nom : classe(static_cast<int>(state.range(0)))) {
        QFile f(cheminFiche(nom));
        if (!f.open(QIODevice::WriteOnly) || f.write(fiche) != fiche.size())
            std::abort();
    }
    for (auto _ : state) {
        QStringList noms = listerEleves(dossierEleves);
        trierNoms(noms);
        benchmark::DoNotOptimize(noms);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(RemplissageDuRoster)
    ->Arg(30)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oNLogN);

// Sorting alone, to tell the collation's share from the directory listing's.
void TriSeul(benchmark::State& state) {
    const QStringList depart = classe(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        QStringList noms = depart;
        trierNoms(noms);
        benchmark::DoNotOptimize(noms);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(TriSeul)
    ->Arg(30)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
