// What a pupil's journal tells the teacher: the share of each kind of mistake
// over the last series, the advice when one kind dominates, the recent wrong
// answers and the median answer time per level. Pure functions over journal
// lines. Qt Core only.
#pragma once

#include "exercises/erreurs.h"
#include "players/journal.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <optional>

namespace summary {

// The journal's lines, as players/ reads them.
using players::LigneJournal;

// How many of a pupil's last series the grid looks at.
inline constexpr int seriesGrille = 10;
// How many recent wrong answers a pupil's row keeps, the newest.
inline constexpr int fautesGardees = 30;
// One kind dominates when it counts at least this many mistakes and at least
// half of them.
inline constexpr int fautesPourConseil = 3;

struct GrilleEleve {
    int reponses = 0;                // judged answers of the last series
    std::array<int, 7> nombres{};    // mistakes, by exercises::erreursRangees
    QList<LigneJournal> fautes;      // the newest wrong answers, oldest first
    QMap<int, int> medianeParNiveau; // tenths of a second, by level

    int nombre(exercises::Erreur e) const;
    int totalFautes() const;
    // The share of the answers with that mistake, 0 to 1; none without answers.
    std::optional<double> part(exercises::Erreur e) const;
    std::optional<exercises::Erreur> dominante() const;
    // The advice of the dominant kind, or empty.
    QString conseil() const;
    bool operator==(const GrilleEleve&) const = default;
};

// The grid's row of one pupil, from the whole journal.
GrilleEleve grilleEleve(const QList<LigneJournal>& journal);
// The same from the journal's series, marked or guessed.
GrilleEleve grilleEleve(const QList<players::SerieJournal>& series);

// A wrong answer given again and again, counted once.
struct FauteGroupee {
    LigneJournal faute; // its newest time
    int fois = 1;
    bool operator==(const FauteGroupee&) const = default;
};
// The wrong answers (oldest first) grouped by number asked and answer given
// (rods included), the most recent first.
QList<FauteGroupee> fautesGroupees(const QList<LigneJournal>& fautes);
// "8 → 4", and " (×4)" when given more than once.
QString texteFaute(const FauteGroupee& f);

// A time in tenths of a second as the teacher reads it: "4,2 s".
QString texteDuree(int dixiemes);

// A pupil's whole journal, for the export of every answer.
struct JournalEleve {
    QString prenom;
    QList<LigneJournal> lignes;
};

} // namespace summary
