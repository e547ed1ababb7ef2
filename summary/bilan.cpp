/*
 * Turns the files kept for each pupil into a summary of the class, then into CSV text.
 * lireClasse() lists and sorts the names; for each one lireEleve() parses the record, merges in
 * the journal, then adds the settings. The BilanEleve so filled answers the questions about trend,
 * blocking, playing time and remark by computing them afresh from its lists, which must therefore
 * stay in order of play. csvClasse() writes one row per pupil from these answers, while
 * lireJournaux() and csvJournal() take a separate path, one row per answer given. The last
 * functions decide where a summary may be saved and explain a failed write.
 */
#include "summary/bilan.h"

#include "players/eleves.h"
#include "players/journal.h"
#include "players/stockage.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace summary {

// The records, settings and journals as players/ reads and writes them.
using namespace players;

namespace {

// Accepted by analyserEleve() as the third line of a record and nowhere else; further down it
// counts as an unrecognised line.
const QString enTeteHistorique = QStringLiteral("Tes résultats :");

// Why `prenom`'s journal could not be read, short enough for the remark.
QString pourquoiJournalNonLu(const QString& prenom) {
    // The size is asked again after the failed read. It is shown rounded up, so that a file just
    // over the limit never seems to be within it: 5 Mo and one byte gives 6.
    const qint64 taille = QFileInfo(cheminJournal(prenom)).size();
    constexpr qint64 mo = 1024 * 1024;
    if (taille > tailleFicheMax)
        return QStringLiteral("journal trop gros (%1 Mo), non lu").arg((taille + mo - 1) / mo);
    return QStringLiteral("journal illisible");
}

// One field, ready to be joined with semicolons. The apostrophe goes in before the quoting is
// decided, so it ends up inside the quotes: =1;2 becomes "'=1;2".
QByteArray champCsv(QString texte) {
    // A name such as "=1+2" must stay a name, not become a formula; a spreadsheet
    // may drop a leading tab or line end and read the formula after it.
    if (!texte.isEmpty() && QStringLiteral("=+-@\t\r\n").contains(texte.front()))
        texte.prepend(QLatin1Char('\''));
    if (texte.contains(QLatin1Char(';')) || texte.contains(QLatin1Char('"')) ||
        texte.contains(QLatin1Char('\n')) || texte.contains(QLatin1Char('\r')) ||
        texte != texte.trimmed()) {
        // Inner quotes are doubled before the outer pair is added, or the outer pair would be
        // doubled too: a"b becomes "a""b".
        texte.replace(QLatin1String("\""), QLatin1String("\"\""));
        texte = QLatin1Char('"') + texte + QLatin1Char('"');
    }
    return texte.toUtf8();
}

} // namespace

std::optional<Resultat> BilanEleve::derniere() const {
    if (series.isEmpty())
        return std::nullopt;
    return series.last();
}

// No value for a pupil without series, which keeps "never played" apart from a best score of 0.
std::optional<int> BilanEleve::meilleurScore() const {
    if (series.isEmpty())
        return std::nullopt;
    int meilleur = series.front().points;
    for (const Resultat& r : series)
        meilleur = std::max(meilleur, r.points);
    return meilleur;
}

// Judges old series by the present threshold, so changing that setting also changes which past
// levels count as passed.
QList<int> BilanEleve::niveauxPasses() const {
    QList<int> niveaux;
    for (const Resultat& r : series)
        if (exercises::seriePassee(r.points, seuil))
            niveaux.append(r.niveau);
    // std::unique() drops only neighbouring duplicates, hence the sort first: 3, 1, 3 becomes 1,
    // 3.
    std::sort(niveaux.begin(), niveaux.end());
    niveaux.erase(std::unique(niveaux.begin(), niveaux.end()), niveaux.end());
    return niveaux;
}

// Slope of the least-squares line through the points of the latest series, numbered 0, 1, 2… Three
// series of 10, 12 and 17 points give (3 × 46 - 3 × 39) / (3 × 5 - 3 × 3) = 21 / 6 = 3.5.
std::optional<double> BilanEleve::tendance() const {
    const qsizetype n = std::min<qsizetype>(series.size(), seriesTendance);
    // One point has no slope: with n = 1 the divisor below would be 0. From two on it is positive.
    if (n < 2)
        return std::nullopt;
    const qsizetype debut = series.size() - n;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double x = static_cast<double>(i);
        const double y = series[debut + i].points;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double pente = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    // Rounded to a tenth here, so that the figure shown and the word chosen from it agree: 0.46
    // becomes 0.5, which motTendance() calls progress.
    const double arrondie = std::round(pente * 10.0) / 10.0;
    return arrondie == 0.0 ? 0.0 : arrondie; // never "-0"
}

// True when the last three series were played at one level and none of them passed. A change of
// level or one success among them is enough to clear it. Series with no point count here once
// ajouterJournal() has merged them.
bool BilanEleve::bloque() const {
    if (series.size() < 3)
        return false;
    const int seuil = seuilReussite(*this);
    const int niveau = series.last().niveau;
    for (qsizetype i = series.size() - 3; i < series.size(); ++i)
        if (series[i].niveau != niveau || exercises::seriePassee(series[i].points, seuil))
            return false;
    return true;
}

int BilanEleve::tempsDeJeu(QDate aujourdhui) const {
    // Today is one of the days counted, hence the 1: a window of 7 days ending on the 20th starts
    // on the 14th. Series dated after today are left out, as a clock set back could produce.
    const QDate depuis = aujourdhui.addDays(1 - joursTempsDeJeu);
    int total = 0;
    for (const TempsSerie& t : temps) {
        const QDate jour = t.debut.date();
        if (jour >= depuis && jour <= aujourdhui)
            total += t.secondes;
    }
    return total;
}

// Walks back from the last series while the day stays the same, so it relies on `temps` being in
// order of play. A series belongs to the day it began, even if it ran past midnight.
std::optional<std::pair<QDate, int>> BilanEleve::derniereSeance() const {
    if (temps.isEmpty())
        return std::nullopt;
    const QDate jour = temps.last().debut.date();
    int total = 0;
    for (qsizetype i = temps.size() - 1; i >= 0 && temps[i].debut.date() == jour; --i)
        total += temps[i].secondes;
    return std::pair{jour, total};
}

int seuilReussite(const BilanEleve& eleve) {
    return eleve.seuil;
}

// An unreadable record gives its reason alone. Otherwise the remarks add up, the most pressing
// first; "Bloqué" and "aucune série jouée" exclude each other, since blocking takes three series.
QString BilanEleve::remarque() const {
    if (!lisible())
        return raison;
    QStringList parties;
    if (bloque())
        parties << QStringLiteral("Bloqué au niveau %1").arg(series.last().niveau);
    if (series.isEmpty())
        parties << QStringLiteral("aucune série jouée");
    if (lignesInconnues.size() == 1)
        parties << QStringLiteral("1 ligne non reconnue");
    else if (lignesInconnues.size() > 1)
        parties << QStringLiteral("%1 lignes non reconnues").arg(lignesInconnues.size());
    if (!reglagesIncompris.isEmpty())
        parties << QStringLiteral("réglage%1 non compris : %2")
                       .arg(reglagesIncompris.size() > 1 ? QStringLiteral("s") : QString(),
                            reglagesIncompris.join(QStringLiteral(", ")));
    if (!journalNonLu.isEmpty())
        parties << journalNonLu;
    return parties.join(QStringLiteral(", "));
}

BilanEleve analyserEleve(const QString& prenom, const Fiche& fiche) {
    BilanEleve eleve;
    eleve.prenom = prenom;
    eleve.niveau = fiche.niveau;
    // Room for the lines after the first three. A shorter record would make the difference
    // negative, hence the floor of 0.
    eleve.series.reserve(std::max<qsizetype>(0, fiche.lignes.size() - 3));
    // Results are looked for from the third line on. A line that cannot be parsed is kept as it
    // stands, so that remarque() can count it rather than let it vanish.
    for (qsizetype i = 2; i < fiche.lignes.size(); ++i) {
        const QString& ligne = fiche.lignes[i];
        if (const std::optional<Resultat> r = analyserResultat(ligne))
            eleve.series.append(*r);
        else if (!(i == 2 && ligne == enTeteHistorique))
            eleve.lignesInconnues.append(ligne);
    }
    return eleve;
}

namespace {

// Whether a series of the journal wrote a line in the record: ended with
// points, or left after at least one right answer (its line was written as
// it was left), or guessed from an older journal with a right answer.
bool aUneLigne(const SerieJournal& s) {
    if (s.fin)
        return s.fin->points > 0;
    for (const LigneJournal& l : s.reponses)
        if (l.erreur == exercises::Erreur::Juste)
            return true;
    return false;
}

} // namespace

// Adds what the record lacks: the grid of errors, the times, and the series ended with 0 points.
// `temps` is rebuilt but `series` is merged in place, so a second call on the same pupil would
// insert the 0-point series twice.
void ajouterJournal(BilanEleve& eleve, const JournalComplet& journal) {
    const QList<SerieJournal> series = seriesMarquees(journal);
    eleve.grille = grilleEleve(series);
    eleve.temps.clear();
    eleve.temps.reserve(series.size());
    // The series with no point, each with how many series of its day wrote a
    // record line before it: it goes after as many of that day's record lines.
    struct SansPoint {
        Resultat resultat;
        int avant = 0;
    };
    QList<SansPoint> sansPoint;
    QDate jour;
    int lignesDuJour = 0;
    for (const SerieJournal& s : series) {
        eleve.temps.append(TempsSerie{s.debut, s.secondes()});
        const QDate d = s.debut.date();
        if (d != jour) {
            jour = d;
            lignesDuJour = 0;
        }
        // A series left unfinished without a right answer takes neither branch: it wrote no line
        // to count and has no final score to insert.
        if (s.fin && s.fin->points == 0)
            sansPoint.append(SansPoint{Resultat{d, s.niveau, 0}, lignesDuJour});
        else if (aUneLigne(s))
            ++lignesDuJour;
    }
    if (sansPoint.isEmpty())
        return;
    QList<Resultat> fusion;
    fusion.reserve(eleve.series.size() + sansPoint.size());
    qsizetype z = 0;
    QDate jourLigne;
    int rang = 0; // of the record's line within its day
    for (const Resultat& r : std::as_const(eleve.series)) {
        if (r.date != jourLigne) {
            jourLigne = r.date;
            rang = 0;
        }
        // Places the waiting series by day, then by rank within the day; both lists must run in
        // date order. If the journal has 8, 0 and 5 points on one day, the 0 has `avant` = 1: it
        // waits at the line of 8 (rank 0) and goes in before the line of 5 (rank 1).
        while (z < sansPoint.size() &&
               (sansPoint[z].resultat.date < r.date ||
                (sansPoint[z].resultat.date == r.date && sansPoint[z].avant <= rang)))
            fusion.append(sansPoint[z++].resultat);
        fusion.append(r);
        ++rang;
    }
    // What remains came after the last line of the record, or the record had no line at all.
    while (z < sansPoint.size())
        fusion.append(sansPoint[z++].resultat);
    eleve.series = std::move(fusion);
}

// A FicheError never leaves this function: a bad journal costs the grid and the times, while one
// from the record or the settings costs the whole row except the name and the reason.
BilanEleve lireEleve(const QString& prenom) {
    try {
        BilanEleve eleve = analyserEleve(prenom, lireFiche(prenom));
        try {
            ajouterJournal(eleve, lireJournalCompletDe(prenom));
        } catch (const FicheError&) {
            // The record stays the authority: no grid rather than no row, and the row says why.
            eleve.journalNonLu = pourquoiJournalNonLu(prenom);
        }
        // The threshold arrives last. The merge above does not use it, but bloque() and
        // niveauxPasses() do, so they are to be asked only of a finished pupil.
        const Parametres parametres = lireParametres(prenom);
        eleve.seuil = parametres.reglages.seuil;
        eleve.reglagesIncompris = parametres.incompris();
        return eleve;
    } catch (const FicheError& e) {
        // Starts from an empty pupil, so that nothing half read is shown beside the reason.
        BilanEleve eleve;
        eleve.prenom = prenom;
        eleve.raison = e.message();
        return eleve;
    }
}

QList<BilanEleve> lireClasse() {
    QStringList noms = listerEleves(dossierEleves);
    trierNoms(noms);
    QList<BilanEleve> classe;
    classe.reserve(noms.size());
    // A pupil whose record cannot be read still gets an entry, so the class keeps its full number
    // of rows.
    for (const QString& nom : std::as_const(noms))
        classe.append(lireEleve(nom));
    return classe;
}

// Both limits are inclusive, and explicationTendance() spells them out to the reader: change the
// two together.
QString motTendance(double pente) {
    if (pente >= 0.5)
        return QStringLiteral("en progrès");
    if (pente <= -0.5)
        return QStringLiteral("en recul");
    return QStringLiteral("stable");
}

QString nombreSigne(double valeur) {
    QString texte = QLocale(QLocale::French).toString(std::abs(valeur), 'f', 1);
    if (texte.endsWith(QStringLiteral(",0")))
        texte.chop(2);
    if (valeur > 0)
        return QLatin1Char('+') + texte;
    if (valeur < 0)
        return QLatin1Char('-') + texte;
    return texte;
}

// French takes the plural from 2 on, so 0 and 1 are both singular. motPourValeur() applies the
// same rule to the size of a decimal: 1.5 stays singular.
QString nombreDe(qsizetype n, const QString& singulier, const QString& pluriel) {
    return QString::number(n) + QLatin1Char(' ') + (n >= 2 ? pluriel : singulier);
}

QString motPourValeur(double valeur, const QString& singulier, const QString& pluriel) {
    return std::abs(valeur) >= 2 ? pluriel : singulier;
}

QString explicationTendance() {
    return QStringLiteral(
               "Points gagnés ou perdus d'une série à l'autre, en moyenne sur les %1 dernières "
               "séries : « en progrès » à partir de +0,5, « en recul » à partir de -0,5, "
               "« stable » entre les deux.")
        .arg(seriesTendance);
}

// Rounds to the nearest minute before choosing the form, so 3570 seconds are 60 minutes and read
// "1 h 00", not "60 min". A negative time counts as 0.
QString texteTempsDeJeu(int secondes) {
    const int minutes = (std::max(secondes, 0) + 30) / 60;
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    return QStringLiteral("%1 h %2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString texteSeance(const std::pair<QDate, int>& seance) {
    return seance.first.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(", ") +
           texteTempsDeJeu(seance.second);
}

// csvClasse() fills its fields in this very order; a column added or moved here must be added or
// moved there, in the rows of readable and unreadable pupils alike.
QStringList titresColonnes() {
    return {QStringLiteral("Prénom"),
            QStringLiteral("Niveau actuel"),
            QStringLiteral("Séries jouées"),
            QStringLiteral("Dernière série"),
            QStringLiteral("Points (dernière)"),
            QStringLiteral("Meilleur score"),
            QStringLiteral("Niveaux passés"),
            QStringLiteral("Tendance"),
            QStringLiteral("Temps de jeu (7 jours)"),
            QStringLiteral("Dernière séance"),
            QStringLiteral("Remarque")};
}

namespace {

QStringList titresErreurs() {
    QStringList titres;
    for (exercises::Erreur e : exercises::erreursRangees)
        titres << exercises::libelleErreur(e) + QStringLiteral(" (%)");
    titres << QStringLiteral("Conseil") << QStringLiteral("Bloqué");
    return titres;
}

// Same order as titresErreurs(). A share that is not known leaves the field empty, distinct from a
// real 0; a share of 0.125 is written 13.
QList<QByteArray> champsErreurs(const BilanEleve& e) {
    QList<QByteArray> champs;
    for (exercises::Erreur k : exercises::erreursRangees) {
        const std::optional<double> part = e.grille.part(k);
        champs << (part ? QByteArray::number(std::lround(*part * 100)) : QByteArray());
    }
    champs << champCsv(e.grille.conseil()) << (e.bloque() ? QByteArray("oui") : QByteArray());
    return champs;
}

} // namespace

QByteArray csvClasse(const QList<BilanEleve>& classe, QDate aujourdhui) {
    // The UTF-8 byte order mark, by which a spreadsheet recognises the encoding and shows the
    // accents properly.
    QByteArray csv("\xEF\xBB\xBF");
    // Joins the fields as they are: whoever calls it has already passed free text through
    // champCsv().
    const auto ligne = [&csv](const QList<QByteArray>& champs) {
        for (qsizetype i = 0; i < champs.size(); ++i) {
            if (i > 0)
                csv += ';';
            csv += champs[i];
        }
        csv += "\r\n";
    };
    QList<QByteArray> titres;
    for (const QString& t : titresColonnes() + titresErreurs())
        titres << champCsv(t);
    ligne(titres);

    for (const BilanEleve& e : classe) {
        QList<QByteArray> champs{champCsv(e.prenom)};
        if (!e.lisible()) {
            // Nine blanks for the columns between the first name and the remark, so that the
            // reason falls under "Remarque".
            for (int i = 0; i < 9; ++i)
                champs << QByteArray();
            champs << champCsv(e.remarque());
            for (qsizetype i = 0; i < titresErreurs().size(); ++i)
                champs << QByteArray();
            ligne(champs);
            continue;
        }
        const std::optional<Resultat> derniere = e.derniere();
        const std::optional<int> meilleur = e.meilleurScore();
        const std::optional<double> tendance = e.tendance();
        // The trend skips champCsv() on purpose: its leading + or - would earn an apostrophe
        // there, and the number would become text.
        champs << QByteArray::number(e.niveau) << QByteArray::number(e.seriesJouees())
               << (derniere ? derniere->date.toString(QStringLiteral("dd/MM/yyyy")).toUtf8()
                            : QByteArray())
               << (derniere ? QByteArray::number(derniere->points) : QByteArray())
               << (meilleur ? QByteArray::number(*meilleur) : QByteArray())
               << QByteArray::number(e.niveauxPasses().size())
               << (tendance ? nombreSigne(*tendance).toUtf8() : QByteArray());
        const auto seance = e.derniereSeance();
        // Without any timed series the field stays empty; "0 min" is kept for a pupil who has
        // some, but hardly any time in the days counted.
        champs << (e.temps.isEmpty() ? QByteArray()
                                     : champCsv(texteTempsDeJeu(e.tempsDeJeu(aujourdhui))))
               << (seance ? champCsv(texteSeance(*seance)) : QByteArray());
        champs << champCsv(e.remarque()) << champsErreurs(e);
        ligne(champs);
    }
    return csv;
}

QList<JournalEleve> lireJournaux() {
    QStringList noms = listerEleves(dossierEleves);
    trierNoms(noms);
    QList<JournalEleve> classe;
    for (const QString& nom : std::as_const(noms)) {
        // Made before the read, so a journal that fails leaves the pupil in the list with no
        // lines, and csvJournal() then writes no row for that name.
        JournalEleve j{nom, {}};
        try {
            j.lignes = lireJournalDe(nom);
        } catch (const FicheError&) {
        }
        classe.append(j);
    }
    return classe;
}

QByteArray csvJournal(const QList<JournalEleve>& classe) {
    QByteArray csv("\xEF\xBB\xBF");
    const QStringList titres{
        QStringLiteral("Prénom"), QStringLiteral("Date"),           QStringLiteral("Heure"),
        QStringLiteral("Niveau"), QStringLiteral("Nombre demandé"), QStringLiteral("Réponse"),
        QStringLiteral("Tiges"),  QStringLiteral("Durée (s)"),      QStringLiteral("Erreur")};
    for (qsizetype i = 0; i < titres.size(); ++i)
        csv += (i ? ";" : "") + champCsv(titres[i]);
    csv += "\r\n";
    // Written by hand, field by field: a class's whole journal is a million
    // lines, and a date formatted through a pattern costs a parse each time.
    const auto deuxChiffres = [&csv](int n) {
        // Two digits with a leading zero: 7 gives "07".
        csv += char('0' + n / 10 % 10);
        csv += char('0' + n % 10);
    };
    // Labels escaped once, then picked by the numeric value of the error. This needs the values of
    // Erreur to run from 0 without a gap, one more than erreursRangees holds.
    std::array<QByteArray, exercises::erreursRangees.size() + 1> libelles; // and "juste"
    for (size_t k = 0; k < libelles.size(); ++k)
        libelles[k] = champCsv(exercises::libelleErreur(static_cast<exercises::Erreur>(k)));
    for (const JournalEleve& e : classe) {
        const QByteArray prenom = champCsv(e.prenom) + ';';
        for (const LigneJournal& l : e.lignes) {
            csv += prenom;
            const QDate jour = l.quand.date();
            const QTime heure = l.quand.time();
            deuxChiffres(jour.day());
            csv += '/';
            deuxChiffres(jour.month());
            csv += '/' + QByteArray::number(jour.year()) + ';';
            deuxChiffres(heure.hour());
            csv += ':';
            deuxChiffres(heure.minute());
            csv += ':';
            deuxChiffres(heure.second());
            csv += ';' + QByteArray::number(l.niveau) + ';' + QByteArray::number(l.demande) + ';';
            // A negative `donne` leaves the field empty, so that an answer of 0 remains visible as
            // such.
            if (l.donne >= 0)
                csv += QByteArray::number(l.donne);
            csv += ';';
            // The three numbers share one column, joined by dots: 3, 4 and 2 give "3.4.2".
            if (l.tiges)
                csv += QByteArray::number((*l.tiges)[0]) + '.' + QByteArray::number((*l.tiges)[1]) +
                       '.' + QByteArray::number((*l.tiges)[2]);
            // Tenths of a second written with whole numbers and a decimal comma: 47 gives "4,7".
            // The comma needs no quotes, as fields are separated by semicolons.
            csv += ';' + QByteArray::number(l.dixiemes / 10) + ',' +
                   QByteArray::number(l.dixiemes % 10) + ';';
            csv += libelles[static_cast<size_t>(l.erreur)] + "\r\n";
        }
    }
    return csv;
}

bool dansDossierEleves(const QString& chemin) {
    // The nearest folder of the target that exists: a folder still to be made
    // below the students directory is inside it too.
    QFileInfo dossier(QFileInfo(chemin).absolutePath());
    // Climbs to a folder that exists because canonicalFilePath() returns an empty string for a
    // missing one. The root ends the climb.
    while (!dossier.exists() && !dossier.isRoot())
        dossier = QFileInfo(dossier.absolutePath());
    // The canonical path has its symbolic links resolved, so a link leading into the students
    // directory is recognised too.
    return dansLeDossierEleves(dossier.canonicalFilePath());
}

// Called once a write has failed, to find a clearer cause than the system's. The order matters: a
// missing folder is not writable either, and would be reported as a refused access if that test
// came first.
QString pourquoiPasEcrit(const QString& chemin, const QString& erreurSysteme) {
    const QFileInfo fichier(chemin);
    const QFileInfo dossier(fichier.absolutePath());
    if (!dossier.exists())
        return QStringLiteral("le dossier « %1 » n'existe pas").arg(dossier.filePath());
    if (!dossier.isDir())
        return QStringLiteral("« %1 » n'est pas un dossier").arg(dossier.filePath());
    if (fichier.isDir())
        return QStringLiteral("c'est un dossier, pas un fichier");
    if (!dossier.isWritable() || (fichier.exists() && !fichier.isWritable()))
        return QStringLiteral("l'accès est refusé");
    return erreurSysteme;
}

QString refusDossierEleves() {
    return QStringLiteral("Le bilan ne peut pas être enregistré dans le dossier des élèves "
                          "(%1) : il y serait pris pour un élève. Choisissez un autre dossier.")
        .arg(dossierEleves);
}

QString preparerBilan(const QString& fichier) {
    // Lets the summary be made without a display, yet keeps a platform the user has set. Qt reads
    // this variable when the application object is built, so this must run before.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Named from where the program was started, whatever folder the class is in.
    return fichier.isEmpty() ? fichier : QFileInfo(fichier).absoluteFilePath();
}

} // namespace summary
