// A pupil's journal: one line per judged answer, appended at once and never
// rewritten, in Eleves/ZRKT1/Journal/<prénom> (UTF-8, LF):
//
//   2026-12-15T10:31:07;1;7;3;0.0.3;4.2;cinq-pour-un
//
// local date-time to the second; level played; number asked; answer given (the
// abacus value at placing levels, the number typed at writing levels, empty
// for a typed text that is no number); the rods at placing levels as
// hundreds.tens.units (each 0 to 15; empty at writing levels); seconds from
// the question shown to the answer, one decimal; the kind of mistake or
// "juste" (exercises/erreurs.h). The record stays the authority for scores.
//
// Each series also leaves two marks among the answers, so that a series with
// no point (which the record never lists) still counts:
//
//   2026-12-15T10:31:07;debut-serie;3
//   2026-12-15T10:33:41;fin-serie;3;0;154
//
// the date-time first, as on an answer line; then "debut-serie" and the level
// played when the start picture is taken, or "fin-serie", the level, the
// points and the length in seconds when the series timer ran out (or the last
// question of a series without timer was answered). A series left another way
// (window closed, another pupil chosen, a level command, a crash) has a start
// and no end. A mark has fewer fields than an answer line and a word where
// the level stands, so a reader of answers alone skips it as an odd line.
// Journals written before the marks have none: their series are guessed from
// the pauses between answers (seriesDuJournal).
#pragma once

#include "exercises/erreurs.h"
#include "players/fiche.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace players {

inline const QString nomDossierJournal = QStringLiteral("Journal");

// The date and time a clock in the classroom showed, as the journal writes
// them. Held in UTC only so that no time zone is looked up: a date-time in
// local time asks the system for its zone each time one is made, which made
// up half the reading of a long journal.
inline QDateTime heureDuJournal(QDate jour, QTime heure) {
    return QDateTime(jour, heure, Qt::UTC);
}

struct LigneJournal {
    QDateTime quand; // the clock's date and time, to the second (heureDuJournal)
    int niveau = 1;
    int demande = 0;
    int donne = -1; // -1: a typed text that is no number
    std::optional<exercises::Tiges> tiges;
    int dixiemes = 0; // tenths of a second from the question shown
    exercises::Erreur erreur = exercises::Erreur::Autre;
    bool operator==(const LigneJournal&) const = default;
};

// A series mark. `avant` is where it sits: how many answers of the journal
// come before it (set by the reader).
struct MarqueSerie {
    QDateTime quand;
    bool fin = false; // the end of a series; otherwise its start
    int niveau = 1;
    int points = 0;   // at the end
    int secondes = 0; // at the end: how long the series lasted
    qsizetype avant = 0;
    bool operator==(const MarqueSerie&) const = default;
};

// A journal read whole: its answers and its marks.
struct JournalComplet {
    QList<LigneJournal> reponses;
    QList<MarqueSerie> marques; // in the journal's order
};

// One series as the journal tells it.
struct SerieJournal {
    int niveau = 1;
    QDateTime debut;                // its start mark, or before its first answer
    std::optional<MarqueSerie> fin; // its end mark; none when left or unmarked
    bool marquee = false;           // begun by a mark; otherwise guessed from pauses
    QList<LigneJournal> reponses;
    // Seconds played: the end mark's length; otherwise from its start to its
    // last answer.
    int secondes() const;
};

QString cheminJournal(const QString& nom);       // dossierEleves + "Journal/" + nom
QString cheminJournal(const Emplacement& eleve); // the same in the class or in its archives

// The line with its final line feed.
QByteArray formaterLigneJournal(const LigneJournal& ligne);
// One line without its line feed; none for a line that does not follow the
// format in every field (so odd bytes, a line cut short or another program's
// text are never taken for an answer).
std::optional<LigneJournal> lireLigneJournal(QByteArrayView ligne);
// Every whole line that reads; the last line is left out when no line feed
// ends it (an append cut short by a crash), and lines that do not read are
// skipped.
QList<LigneJournal> lireJournal(QByteArrayView contenu);

// The mark with its final line feed.
QByteArray formaterMarque(const MarqueSerie& marque);
// One mark line without its line feed; none for anything else.
std::optional<MarqueSerie> lireMarque(QByteArrayView ligne);
// Answers and marks, by the same rules as lireJournal.
JournalComplet lireJournalComplet(QByteArrayView contenu);
// The series: cut by the marks; the answers before the first mark (a journal
// older than the marks) by the pauses, as seriesDuJournal.
QList<SerieJournal> seriesMarquees(const JournalComplet& journal);

// A journal without series marks: answers more than this apart, or at
// another level, belong to another series (a series lasts at most 154 s).
inline constexpr qint64 pauseEntreSeriesS = 180;
// The journal's lines cut into series, oldest first.
QList<QList<LigneJournal>> seriesDuJournal(const QList<LigneJournal>& journal);
// The numbers answered wrongly in the last series played at `niveau`, each
// once, in the order first missed: what "Révision des erreurs" asks again.
QList<int> nombresAReviser(const QList<LigneJournal>& journal, int niveau);

// Appends the line to `nom`'s journal under the record's lock (players/stockage.h).
// Throws FicheError.
void ajouterAuJournal(const QString& nom, const LigneJournal& ligne);
// `nom`'s journal as it is on disk; empty when the pupil has none. Throws
// FicheError for a journal that cannot be read.
QList<LigneJournal> lireJournalDe(const QString& nom);
// The same in the class or in its archives.
QList<LigneJournal> lireJournalDe(const Emplacement& eleve);
// Answers and marks of `nom`'s journal as it is on disk.
JournalComplet lireJournalCompletDe(const QString& nom);
// Appends a series mark to `nom`'s journal, as ajouterAuJournal.
void ajouterMarque(const QString& nom, const MarqueSerie& marque);

} // namespace players
