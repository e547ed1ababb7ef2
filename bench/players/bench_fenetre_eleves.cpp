// The window's cost of a pupil's history: choosing a pupil whose record holds
// N result lines (the record read, the list on the welcome screen filled), and
// the end of a series for that pupil (its line saved under the record's lock,
// the list brought up to date), with the heap the list keeps per line.
// The same source builds against any version of the window, so that two
// builds can be run one after the other on the same machine.
#include "bench/support/banc.h"
#include "players/fiche.h"
#include "tests/support/gestes.h"
#include "ui_tform1.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <malloc.h>

namespace {

const QString eleve = QStringLiteral("Zoé");

QByteArray historique(qsizetype lignes) {
    QByteArray contenu = "Ton niveau :\n12\nTes r\xC3\xA9sultats :\n";
    contenu.reserve(lignes * 32 + 64);
    for (qsizetype i = 0; i < lignes; ++i)
        contenu += players::ligneResultat(QDate(2024, 1, 1).addDays(i % 3000),
                                          static_cast<int>(i % 24 + 1), static_cast<int>(i % 31))
                       .toUtf8() +
                   '\n';
    return contenu;
}

void ecrireFiche(const QByteArray& contenu) {
    QFile f(players::cheminFiche(eleve));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(contenu) != contenu.size())
        std::abort();
}

size_t tasUtilise() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// What the pupil then sees: the window painted, the list laid out for it.
void peindre() {
    QCoreApplication::processEvents();
    banc->form->repaint();
}

// Another name first, so that typing the pupil's name is a change of pupil.
void choisir(const QString& nom) {
    TForm1& f = *banc->form;
    f.ui().ComboBox1->setEditText(QString());
    f.ui().ComboBox1->setEditText(nom);
}

// Histories of 10 to 100,000 lines, timed in milliseconds of real time.
void historiques(benchmark::internal::Benchmark* b) {
    for (int lignes : {10, 1'000, 10'000, 100'000})
        b->Arg(lignes);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void ChoisirUnEleve(benchmark::State& state) {
    ecrireFiche(historique(state.range(0)));
    double parLigne = 0;
    for (auto _ : state) {
        state.PauseTiming();
        banc->form->ui().ComboBox1->setEditText(QString());
        peindre();
        const size_t avant = tasUtilise();
        state.ResumeTiming();
        banc->form->ui().ComboBox1->setEditText(eleve);
        peindre();
        state.PauseTiming();
        parLigne = double(tasUtilise() - avant) / double(state.range(0) + 3) / 1024.0;
        state.ResumeTiming();
    }
    if (banc->form->lignesJoueur().size() != state.range(0) + 3)
        state.SkipWithError("la liste n'a pas toutes les lignes");
    state.counters["Kio_par_ligne"] = parLigne;
}
BENCHMARK(ChoisirUnEleve)->Apply(historiques);

// The last tick of a series' timer (the end-of-series panel, the save, the
// list), then "Autre joueur" back to the welcome screen, each painted.
void FinDeSerie(benchmark::State& state) {
    const QByteArray contenu = historique(state.range(0));
    TForm1& f = *banc->form;
    qsizetype lignes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ecrireFiche(contenu);
        choisir(eleve);
        f.ui().BitBtn1->click();
        f.proteger([&f] { f.CommenceImgClick(); });
        gestes::marquer(f, 12); // a series without points leaves no line
        for (int i = 0; i < 99; ++i)
            f.proteger([&f] { f.Timer2Timer(); });
        peindre();
        state.ResumeTiming();
        f.proteger([&f] { f.Timer2Timer(); });
        peindre();
        // "Autre joueur": the welcome screen and its list again.
        f.proteger([&f] { f.BitBtn3Click(); });
        peindre();
        state.PauseTiming();
        // The save is the disk worker's: the list shows its line once it is over.
        banc->services.disque.finish();
        QCoreApplication::processEvents();
        lignes = f.lignesJoueur().size();
        state.ResumeTiming();
    }
    if (lignes != state.range(0) + 4)
        state.SkipWithError(
            QStringLiteral("%1 lignes dans la liste").arg(lignes).toUtf8().constData());
}
BENCHMARK(FinDeSerie)->Apply(historiques);

} // namespace
