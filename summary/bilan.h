// The class at a glance: for every pupil of the students directory, the level,
// the series played, the last and best scores, the levels passed and the trend
// of the last series; and the same table as CSV for a spreadsheet.
// Reads the records and writes nothing into the class folder. Qt Core only.
#pragma once

#include "exercises/niveaux.h"
#include "players/fiche.h"
#include "players/journal.h"
#include "players/resultat.h"
#include "summary/grille.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace summary {

// The records and settings, as players/ reads them.
using players::Fiche;
using players::Resultat;

// Points that pass a level: the exercises' rule.
using exercises::pointsPourPasser;
// How many of the last series the trend looks at.
inline constexpr int seriesTendance = 5;

// One series' time, from the journal.
struct TempsSerie {
    QDateTime debut;
    int secondes = 0;
};

// How many days "Temps de jeu" looks back, today included.
inline constexpr int joursTempsDeJeu = 7;

struct BilanEleve {
    QString prenom;
    // Empty when the record was read; otherwise why not, as the error box says it.
    QString raison;
    int niveau = 0;
    QList<Resultat> series;        // the result lines, oldest first
    QStringList lignesInconnues;   // history lines that are no result line
    GrilleEleve grille;            // the mistakes of the journal's last series
    int seuil = pointsPourPasser;  // the pupil's own pass mark
    QStringList reglagesIncompris; // keys of the parameters file not understood
    QString journalNonLu;          // why the journal was not read; empty when read or absent
    QList<TempsSerie> temps;       // every series of the journal, oldest first

    bool lisible() const { return raison.isEmpty(); }
    qsizetype seriesJouees() const { return series.size(); }
    std::optional<Resultat> derniere() const;
    std::optional<int> meilleurScore() const;
    // Levels at which a series reached the pass mark, ascending, each once.
    QList<int> niveauxPasses() const;
    // Points gained (or lost) per series over the last series, by least
    // squares, rounded to a tenth; none below two series.
    std::optional<double> tendance() const;
    // Three series in a row under the pupil's pass mark at one level, the last three.
    bool bloque() const;
    // Seconds played in the joursTempsDeJeu days up to `aujourdhui`.
    int tempsDeJeu(QDate aujourdhui) const;
    // The last day played and the seconds played that day; none without a journal.
    std::optional<std::pair<QDate, int>> derniereSeance() const;
    // The reason for an unreadable record; otherwise what the table's other
    // columns cannot say ("aucune série jouée", lines that are no result line,
    // settings of the parameters file not understood, by their keys, a journal
    // left out).
    QString remarque() const;
};

// The points that pass a level for this pupil: the one place that says it.
int seuilReussite(const BilanEleve& eleve);

// The record's lines turned into a pupil's summary.
BilanEleve analyserEleve(const QString& prenom, const Fiche& fiche);
// What the journal adds: the grid, each series' time, and the series that
// ran to their end with no point (the record has no line for them), each at
// its place among the record's series.
void ajouterJournal(BilanEleve& eleve, const players::JournalComplet& journal);
// Reads one pupil's record and journal; a record that cannot be read gives a
// row with the reason, a journal that cannot be read an empty grid and a
// remark that says so.
BilanEleve lireEleve(const QString& prenom);
// Every pupil of the students directory, in the roster's order.
QList<BilanEleve> lireClasse();

// The words for a trend: "en progrès", "stable" or "en recul".
QString motTendance(double pente);
// A number with a French decimal comma and a sign: "+1,5", "-0,3", "0".
QString nombreSigne(double valeur);
// A count and its noun, singular or plural as French wants it: "0 élève",
// "1 élève", "3 élèves"; for decimals (a trend) the plural from 2 on.
QString nombreDe(qsizetype n, const QString& singulier, const QString& pluriel);
QString motPourValeur(double valeur, const QString& singulier, const QString& pluriel);
// What the trend column means, for its header and the README.
QString explicationTendance();

// A time played as the teacher reads it: "0 min", "25 min", "1 h 05".
QString texteTempsDeJeu(int secondes);
// The last sitting: "15/12/2026, 12 min".
QString texteSeance(const std::pair<QDate, int>& seance);

// Column titles, the same in the window, the CSV and the printed sheet.
QStringList titresColonnes();

// UTF-8 with a byte order mark, ";" between fields, CRLF line ends, dates
// as 05/03/2024 and decimals with a comma: what a spreadsheet set for French
// opens in the right columns without asking. A header row, then one row per pupil.
// After the figures: the share of each kind of mistake in percent, the advice
// and "oui" for a pupil stuck at a level.
// The time played is counted up to `aujourdhui`.
QByteArray csvClasse(const QList<BilanEleve>& classe, QDate aujourdhui = QDate::currentDate());

// Every pupil's journal, in the roster's order; a journal that cannot be read
// gives no line.
QList<JournalEleve> lireJournaux();
// Every answer of every pupil, one row each, by the same CSV rules.
QByteArray csvJournal(const QList<JournalEleve>& classe);

// True when writing `chemin` would put a file into the students directory or
// below it: a file there would be taken for a pupil, and the class folder is
// the pupils' alone.
bool dansDossierEleves(const QString& chemin);
// Why a sheet could not be written to `chemin`, in French where it can be
// told from the folder; otherwise the system's own words.
QString pourquoiPasEcrit(const QString& chemin, const QString& erreurSysteme);
// What the teacher is told when a sheet would go into the students directory.
QString refusDossierEleves();

// Readies "--bilan FICHIER" before the application object and before any
// change of folder: returns the file made absolute from the working directory
// the program was started in, and chooses the offscreen platform (unless one
// is set) so that no display is needed.
QString preparerBilan(const QString& fichier);

} // namespace summary
