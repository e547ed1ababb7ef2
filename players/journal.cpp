/*
 * Writes and reads a pupil's journal, a text file with a line for an answer and a line for the
 * start or end of a series. Each formatter has a parser that accepts its layout, and a line
 * neither parser accepts is skipped, so one damaged line does not lose the rest. lireJournal keeps
 * the answers alone; lireJournalComplet also keeps the marks and their position among the answers,
 * from which seriesMarquees rebuilds the series. Where no mark helps, seriesDuJournal cuts by
 * level and pause, and nombresAReviser relies on that cut alone.
 */
#include "players/journal.h"

#include "players/fiche.h"
#include "players/stockage.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

namespace players {

namespace {

// A whole number of at most `max` digits, nothing else; -1 otherwise.
int entier(QByteArrayView s, int max = 9) {
    // Nine digits at most keep the sum within an int: 999999999 is below 2147483647. Signs and
    // spaces are refused too, so -1 can only mean a failure.
    if (s.isEmpty() || s.size() > max)
        return -1;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// "2026-12-15T10:31:07"
QDateTime lireQuand(QByteArrayView s) {
    // The length and separators are checked first, so that the fixed slices below cannot run past
    // the end.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' ||
        s[16] != ':')
        return {};
    const int a = entier(s.sliced(0, 4)), mo = entier(s.sliced(5, 2)), j = entier(s.sliced(8, 2));
    const int h = entier(s.sliced(11, 2)), mi = entier(s.sliced(14, 2)),
              se = entier(s.sliced(17, 2));
    const QDate jour(a, mo, j);
    const QTime heure(h, mi, se);
    // The sign of each part is tested as well as the date's validity: QDate accepts negative
    // years, so a year that failed to read as -1 could otherwise pass.
    if (a < 0 || mo < 0 || j < 0 || h < 0 || mi < 0 || se < 0 || !jour.isValid() ||
        !heure.isValid())
        return {};
    return heureDuJournal(jour, heure);
}

// An empty field is a valid "no value", a malformed one an error; both return nothing, and `ok`
// tells them apart. "1.2.3" gives 1, 2 and 3.
std::optional<exercises::Tiges> lireTiges(QByteArrayView s, bool& ok) {
    ok = true;
    if (s.isEmpty())
        return std::nullopt;
    exercises::Tiges t{};
    qsizetype debut = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype fin = i < 2 ? s.indexOf('.', debut) : s.size();
        if (fin < 0) {
            ok = false;
            return std::nullopt;
        }
        t[i] = entier(s.sliced(debut, fin - debut), 2);
        if (t[i] < 0 || t[i] > 15) {
            ok = false;
            return std::nullopt;
        }
        debut = fin + 1;
    }
    return t;
}

} // namespace

namespace {

const QByteArray motDebut = QByteArrayLiteral("debut-serie");
const QByteArray motFin = QByteArrayLiteral("fin-serie");

// Seconds as the clock showed them, without asking for a time zone.
qint64 secondesDe(const QDateTime& q) {
    return q.date().toJulianDay() * 86400 + q.time().msecsSinceStartOfDay() / 1000;
}

} // namespace

// The end mark's own count comes first. Without one, the time runs from the start to the last
// answer, and is held at 0 when the clock was set back in between.
int SerieJournal::secondes() const {
    if (fin)
        return fin->secondes;
    if (reponses.isEmpty())
        return 0;
    return static_cast<int>(
        std::max<qint64>(0, secondesDe(reponses.last().quand) - secondesDe(debut)));
}

QString cheminJournal(const QString& nom) {
    return dossierEleves + nomDossierJournal + QLatin1Char('/') + nom;
}

QString cheminJournal(const Emplacement& eleve) {
    return eleve.archive ? dossierArchives() + nomDossierJournal + QLatin1Char('/') + eleve.nom
                         : cheminJournal(eleve.nom);
}

// The field order and the empty fields are what lireLigneJournal expects: a negative `donne` and
// absent `tiges` each leave their field empty, with its semicolon still written.
QByteArray formaterLigneJournal(const LigneJournal& l) {
    QByteArray s = l.quand.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toLatin1();
    s += ';' + QByteArray::number(l.niveau) + ';' + QByteArray::number(l.demande) + ';';
    if (l.donne >= 0)
        s += QByteArray::number(l.donne);
    s += ';';
    if (l.tiges)
        s += QByteArray::number((*l.tiges)[0]) + '.' + QByteArray::number((*l.tiges)[1]) + '.' +
             QByteArray::number((*l.tiges)[2]);
    // Tenths are written with integer arithmetic, so no rounding or locale comes in: 47 becomes
    // "4.7", and a negative time "0.0".
    const int dixiemes = std::max(l.dixiemes, 0);
    s += ';' + QByteArray::number(dixiemes / 10) + '.' + QByteArray::number(dixiemes % 10) + ';';
    s += exercises::codeErreur(l.erreur).toLatin1();
    s += '\n';
    return s;
}

// Reads back one line, without its line feed. Exactly seven fields are required, which also keeps
// the marks out, as they have three or five.
std::optional<LigneJournal> lireLigneJournal(QByteArrayView ligne) {
    QByteArrayView champs[7];
    qsizetype debut = 0;
    for (int i = 0; i < 7; ++i) {
        const qsizetype fin = i < 6 ? ligne.indexOf(';', debut) : ligne.size();
        if (fin < 0)
            return std::nullopt;
        champs[i] = ligne.sliced(debut, fin - debut);
        debut = fin + 1;
    }
    // The last field runs to the end of the line, so a semicolon left in it means an eighth field.
    if (champs[6].contains(';'))
        return std::nullopt;
    LigneJournal l;
    l.quand = lireQuand(champs[0]);
    l.niveau = entier(champs[1], 2);
    l.demande = entier(champs[2], 4);
    // Both an empty field and an unreadable one give -1 here; the test below refuses the line only
    // when the field was not empty.
    l.donne = champs[3].isEmpty() ? -1 : entier(champs[3]);
    bool tigesLues = false;
    l.tiges = lireTiges(champs[4], tigesLues);
    const QByteArrayView temps = champs[5];
    const qsizetype point = temps.indexOf('.');
    // "4.7" gives 4 and 7, stored as 47 tenths. Six digits of seconds at most keep that product
    // well within an int.
    const int secondes = point < 0 ? -1 : entier(temps.first(point), 6);
    const int dixieme = point < 0 ? -1 : entier(temps.sliced(point + 1), 1);
    const std::optional<exercises::Erreur> erreur =
        exercises::erreurDuCode(QString::fromLatin1(champs[6]));
    if (!l.quand.isValid() || l.niveau < 1 || l.niveau > 99 || l.demande < 0 ||
        (!champs[3].isEmpty() && l.donne < 0) || !tigesLues || secondes < 0 || dixieme < 0 ||
        !erreur)
        return std::nullopt;
    l.dixiemes = secondes * 10 + dixieme;
    l.erreur = *erreur;
    return l;
}

QByteArray formaterMarque(const MarqueSerie& m) {
    QByteArray s = m.quand.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toLatin1();
    // A start has three fields, an end five, with the points and the seconds added. lireMarque
    // needs both the word and the count to match.
    s += ';' + (m.fin ? motFin : motDebut) + ';' + QByteArray::number(m.niveau);
    if (m.fin)
        s += ';' + QByteArray::number(std::max(m.points, 0)) + ';' +
             QByteArray::number(std::max(m.secondes, 0));
    s += '\n';
    return s;
}

std::optional<MarqueSerie> lireMarque(QByteArrayView ligne) {
    QList<QByteArrayView> champs;
    qsizetype debut = 0;
    for (;;) {
        const qsizetype fin = ligne.indexOf(';', debut);
        champs.append(ligne.sliced(debut, (fin < 0 ? ligne.size() : fin) - debut));
        // Stopping at a sixth field is enough to refuse the line, however many more it has.
        if (fin < 0 || champs.size() > 5)
            break;
        debut = fin + 1;
    }
    MarqueSerie m;
    if (champs.size() == 3 && champs[1] == motDebut)
        m.fin = false;
    else if (champs.size() == 5 && champs[1] == motFin)
        m.fin = true;
    else
        return std::nullopt;
    m.quand = lireQuand(champs[0]);
    m.niveau = entier(champs[2], 2);
    if (m.fin) {
        m.points = entier(champs[3], 6);
        m.secondes = entier(champs[4], 7);
    }
    if (!m.quand.isValid() || m.niveau < 1 || m.niveau > 99 || m.points < 0 || m.secondes < 0)
        return std::nullopt;
    return m;
}

JournalComplet lireJournalComplet(QByteArrayView contenu) {
    JournalComplet journal;
    qsizetype debut = 0;
    for (;;) {
        const qsizetype fin = contenu.indexOf('\n', debut);
        if (fin < 0)
            break; // a last line without its line feed was cut short
        const QByteArrayView ligne = contenu.sliced(debut, fin - debut);
        if (std::optional<LigneJournal> l = lireLigneJournal(ligne))
            journal.reponses.append(*l);
        else if (std::optional<MarqueSerie> m = lireMarque(ligne)) {
            // The mark's place is the number of answers read before it, so a skipped line does not
            // shift it. seriesMarquees shares out the answers by this count, not by comparing
            // times.
            m->avant = journal.reponses.size();
            journal.marques.append(*m);
        }
        debut = fin + 1;
    }
    return journal;
}

// Goes through the marks once, with `r` moving forward over the answers so that each lands in one
// series. With five answers, a start after two and an end of the same level after five, the first
// two are cut by pauses and the other three form the marked series.
QList<SerieJournal> seriesMarquees(const JournalComplet& journal) {
    const QList<LigneJournal>& reponses = journal.reponses;
    QList<SerieJournal> series;
    qsizetype r = 0; // the first answer not yet in a series
    // Answers outside any marked series: cut by the pauses between them.
    const auto devinees = [&](qsizetype jusqua) {
        if (jusqua <= r)
            return;
        for (const QList<LigneJournal>& s : seriesDuJournal(reponses.mid(r, jusqua - r))) {
            SerieJournal serie;
            serie.niveau = s.first().niveau;
            // An answer is dated when it was given, so the series began earlier by the time that
            // answer took, in whole seconds: 47 tenths take off 4.
            serie.debut = s.first().quand.addSecs(-(s.first().dixiemes / 10));
            serie.reponses = s;
            series.append(serie);
        }
        r = jusqua;
    };
    // Gives the series the answers from `r` up to `fin`. `fin` must not be below `r`: mid takes a
    // length of -1 as everything to the end.
    const auto jusqua = [&](SerieJournal& serie, qsizetype fin) {
        serie.reponses.append(reponses.mid(r, fin - r));
        r = std::max(r, fin);
    };
    bool ouverte = false;
    for (const MarqueSerie& m : journal.marques) {
        // Keeps the mark's place between the answers already shared out and the journal's end, so
        // the lengths computed from it are never negative.
        const qsizetype avant = std::clamp<qsizetype>(m.avant, r, reponses.size());
        if (ouverte && !m.fin) {
            // A new start: the series open until now was left without an end.
            jusqua(series.last(), avant);
            ouverte = false;
        }
        if (!m.fin) {
            devinees(avant);
            SerieJournal serie;
            serie.niveau = m.niveau;
            serie.debut = m.quand;
            serie.marquee = true;
            series.append(serie);
            ouverte = true;
            continue;
        }
        if (ouverte && series.last().niveau == m.niveau) {
            jusqua(series.last(), avant);
            series.last().fin = m;
            ouverte = false;
            continue;
        }
        // An end of another level does not close the open series properly: that one takes the
        // answers so far and stays without an end, and the end gets a series of its own, with no
        // answers.
        if (ouverte) {
            jusqua(series.last(), avant);
            ouverte = false;
        }
        // An end whose start is gone (lines cut from the journal's top): the
        // series ends here, with the answers since the last mark.
        SerieJournal serie;
        serie.niveau = m.niveau;
        // The start is worked back from the end: an end at 10:05:00 after 120 seconds gives
        // 10:03:00.
        serie.debut = m.quand.addSecs(-m.secondes);
        serie.fin = m;
        serie.marquee = true;
        series.append(serie);
        jusqua(series.last(), avant);
    }
    // A series still open at the journal's end takes the remaining answers; otherwise they are cut
    // by pauses.
    if (ouverte)
        jusqua(series.last(), reponses.size());
    else
        devinees(reponses.size());
    return series;
}

// Marks fail to parse as answers, so they are passed over here and do not separate series for the
// callers.
QList<LigneJournal> lireJournal(QByteArrayView contenu) {
    QList<LigneJournal> lignes;
    qsizetype debut = 0;
    for (;;) {
        const qsizetype fin = contenu.indexOf('\n', debut);
        if (fin < 0)
            break; // a last line without its line feed was cut short
        if (std::optional<LigneJournal> l = lireLigneJournal(contenu.sliced(debut, fin - debut)))
            lignes.append(*l);
        debut = fin + 1;
    }
    return lignes;
}

QList<QList<LigneJournal>> seriesDuJournal(const QList<LigneJournal>& journal) {
    // The pause as the clock showed it, date and time as written: no time
    // zone is asked (each conversion of a local time reads the zone from the
    // system again, which dominated reading a long journal); the two differ
    // only across a change of summer time, at night.
    const auto secondes = [](const QDateTime& q) {
        return q.date().toJulianDay() * 86400 + q.time().msecsSinceStartOfDay() / 1000;
    };
    QList<QList<LigneJournal>> series;
    qint64 avant = 0;
    for (const LigneJournal& l : journal) {
        const qint64 maintenant = secondes(l.quand);
        // The pause is counted from the previous answer, not from the series' start, and one
        // exactly at the limit does not cut. The absolute value makes a clock set far back cut
        // too. Levels 3, 3, 4, 3 give three series.
        const bool suite = !series.isEmpty() && series.last().last().niveau == l.niveau &&
                           std::abs(maintenant - avant) <= pauseEntreSeriesS;
        avant = maintenant;
        if (!suite)
            series.append(QList<LigneJournal>());
        series.last().append(l);
    }
    return series;
}

// Looks at the latest series of that level alone: if it has no mistake the list is empty, and
// older series are not searched. Mistakes on 12, 7 and 12 again give 12, 7.
QList<int> nombresAReviser(const QList<LigneJournal>& journal, int niveau) {
    const QList<QList<LigneJournal>> series = seriesDuJournal(journal);
    for (qsizetype s = series.size() - 1; s >= 0; --s) {
        if (series[s].first().niveau != niveau)
            continue;
        QList<int> nombres;
        for (const LigneJournal& l : series[s])
            if (l.erreur != exercises::Erreur::Juste && !nombres.contains(l.demande))
                nombres.append(l.demande);
        return nombres;
    }
    return {};
}

// The path is passed as a function of the pupil's place, not as a fixed string, so it can be
// worked out for the class or for the archives.
void ajouterAuJournal(const QString& nom, const LigneJournal& ligne) {
    ajouterLigneChez(
        nom, [](const Emplacement& ici) { return cheminJournal(ici); },
        formaterLigneJournal(ligne));
}

QList<LigneJournal> lireJournalDe(const QString& nom) {
    return lireJournalDe(Emplacement{nom, false});
}

QList<LigneJournal> lireJournalDe(const Emplacement& eleve) {
    return lireJournal(lireFichierAjoute(cheminJournal(eleve), eleve.nom));
}

JournalComplet lireJournalCompletDe(const QString& nom) {
    const Emplacement eleve{nom, false};
    return lireJournalComplet(lireFichierAjoute(cheminJournal(eleve), eleve.nom));
}

// Marks go to the same file as the answers, and must be added in the order things happen: their
// position there decides which answers belong to the series.
void ajouterMarque(const QString& nom, const MarqueSerie& marque) {
    ajouterLigneChez(
        nom, [](const Emplacement& ici) { return cheminJournal(ici); }, formaterMarque(marque));
}

} // namespace players
