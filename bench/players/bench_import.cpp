// Importing a class list of 250, 500 and 2,000 names into a class of thirty
// pupils, on the disk the temporary folder lies on (every file flushed, as in
// the classroom), beside two bases: reading a list of 500 names alone, and
// writing twenty small files each flushed in turn (what the disk's flushes
// cost now). The machine is shared and noisy, so the measures take turns
// round after round, each import in a class folder of its own made before the
// rounds; every time is also given against each base in the same round;
// medians of the rounds.
//
//   bench_import [rounds]      (default: 3)
#include "bench/support/mesures.h"
#include "players/fiche.h"
#include "players/gestion.h"
#include "players/listeclasse.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Names as a teacher types them: first names, accents, an initial.
QStringList listeDe(int nombre, const QString& prefixe = QString()) {
    static const char* const prenoms[] = {
        "Adam",  "Alice",   "Amir",  "Arthur",  "Camille", "Chloé",  "Eden", "Elsa",
        "Ethan", "Gabriel", "Hugo",  "Inès",    "Jade",    "Jules",  "Lina", "Louis",
        "Lucas", "Manon",   "Mia",   "Nathan",  "Noah",    "Nour",   "Paul", "Rose",
        "Sacha", "Sofia",   "Tom",   "Yanis",   "Zélie",   "Maël",   "Léo",  "Zoé",
        "Anaïs", "Éloïse",  "Timéo", "Raphaël", "Léna",    "Agathe", "Côme", "Iris"};
    constexpr int n = sizeof prenoms / sizeof *prenoms;
    QStringList noms;
    for (int i = 0; i < nombre; ++i) {
        QString nom = prefixe + QString::fromUtf8(prenoms[i % n]) + QLatin1Char(' ') +
                      QChar(u'A' + (i / n) % 26) + QLatin1Char('.');
        if (i >= n * 26)
            nom += QStringLiteral(" %1").arg(i / (n * 26) + 1);
        noms << nom;
    }
    return noms;
}

void ecrire(const QString& chemin, const QStringList& noms) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write((noms.join(QLatin1Char('\n')) + '\n').toUtf8()) < 0)
        std::abort();
}

// A class folder of thirty pupils, as the game leaves it.
std::unique_ptr<QTemporaryDir> classe(const QString& parent) {
    auto dossier = std::make_unique<QTemporaryDir>(parent + QStringLiteral("/classe-XXXXXX"));
    if (!dossier->isValid() || !QDir::setCurrent(dossier->path()))
        std::abort();
    QDir().mkpath(players::dossierParam);
    QDir().mkpath(players::dossierTravail());
    (void)players::importerEleves(listeDe(30, QStringLiteral("Ancien ")));
    return dossier;
}

// Twenty files of a record's size, each written and flushed before the next.
void vider(const QString& dossier) {
    static const char contenu[] = "*_*\n1\nTes résultats :\n";
    QDir().mkpath(dossier);
    for (int i = 0; i < 20; ++i) {
        const QByteArray chemin = QFile::encodeName(dossier + QStringLiteral("/%1").arg(i));
        const int fd = ::open(chemin.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, contenu, sizeof contenu - 1) != ssize_t(sizeof contenu - 1) ||
            ::fsync(fd) != 0)
            std::abort();
        ::close(fd);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int tours = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const QString ancien = QDir::currentPath();
    QTemporaryDir racine;
    if (!racine.isValid())
        return 1;
    const QString listeBase = racine.filePath(QStringLiteral("base.txt"));
    ecrire(listeBase, listeDe(500));

    const std::vector<int> tailles{250, 500, 2000};
    std::vector<QStringList> listes;
    // The class folders, one for each import of each round, made first.
    std::vector<std::vector<std::unique_ptr<QTemporaryDir>>> dossiers(tailles.size());
    for (size_t m = 0; m < tailles.size(); ++m) {
        listes.push_back(listeDe(tailles[m]));
        for (int t = 0; t < tours; ++t)
            dossiers[m].push_back(classe(racine.path()));
    }
    QDir::setCurrent(ancien);

    std::vector<int> prochain(tailles.size(), 0);
    std::vector<int> inscrits(tailles.size(), 0);
    int vidages = 0;
    std::vector<std::function<void()>> mesures{
        [&] {
            if (players::lireFichierListe(listeBase).noms.size() != 500)
                std::abort();
        },
        [&] { vider(racine.filePath(QStringLiteral("vidage-%1").arg(vidages++))); }};
    constexpr size_t bases = 2;
    for (size_t m = 0; m < tailles.size(); ++m)
        mesures.push_back([&, m] {
            QDir::setCurrent(dossiers[m][size_t(prochain[m]++)]->path());
            int n = 0;
            for (const players::EleveImporte& e : players::importerEleves(listes[m]))
                n += e.issue == players::Issue::Inscrit;
            inscrits[m] = n;
            QDir::setCurrent(ancien);
        });
    const std::vector<std::vector<double>> temps = mesures::enTours(mesures, tours);

    std::printf("médianes de %d tours, en ms ; rapports à chaque base du même tour\n", tours);
    std::printf("%-42s %10.2f ms\n", "base 1 : lecture d'une liste de 500 noms",
                mesures::mediane(temps[0]));
    std::printf("%-42s %10.2f ms\n", "base 2 : 20 fichiers écrits et vidés",
                mesures::mediane(temps[1]));
    std::printf("%-42s %13s %10s %10s %12s\n", "", "", "× base 1", "× base 2", "par nom");
    for (size_t m = 0; m < tailles.size(); ++m) {
        const std::vector<double>& t = temps[m + bases];
        const double ms = mesures::mediane(t);
        std::printf("import de %5d noms (%5d inscrits)        %10.1f ms %10.0f %10.2f %9.2f ms\n",
                    tailles[m], inscrits[m], ms, mesures::mediane(mesures::rapports(t, temps[0])),
                    mesures::mediane(mesures::rapports(t, temps[1])), ms / tailles[m]);
    }
    return 0;
}
