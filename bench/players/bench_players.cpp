// A save (rewrite then reload of a record file) for growing histories, and the
// roster fill (listing then sorting) for growing classes, in a temporary
// directory made the working directory.
#include "players/fiche.h"
#include "players/roster.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdlib>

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
