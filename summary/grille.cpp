/*
 * Reduces a pupil's journal to one grid row and words parts of it for display. grilleEleve() walks
 * the last series once, counting mistakes by kind, keeping the newest wrong answers and collecting
 * the times that become medians. The row's methods work from those counts: dominante() decides
 * whether one kind stands out, and conseil() words it. fautesGroupees() expects the row's
 * oldest-first order, and texteFaute() formats its groups.
 */
#include "summary/grille.h"

#include <QLocale>
#include <algorithm>

namespace summary {

namespace {

// A kind missing from the table gives the table's size, one past the last index, hence the range
// check in nombre().
int rang(exercises::Erreur e) {
    const auto& r = exercises::erreursRangees;
    return static_cast<int>(std::find(r.begin(), r.end(), e) - r.begin());
}

} // namespace

int GrilleEleve::nombre(exercises::Erreur e) const {
    const int i = rang(e);
    return i < static_cast<int>(nombres.size()) ? nombres[static_cast<size_t>(i)] : 0;
}

int GrilleEleve::totalFautes() const {
    int total = 0;
    for (int n : nombres)
        total += n;
    return total;
}

std::optional<double> GrilleEleve::part(exercises::Erreur e) const {
    if (reponses == 0)
        return std::nullopt;
    return static_cast<double>(nombre(e)) / reponses;
}

std::optional<exercises::Erreur> GrilleEleve::dominante() const {
    const int total = totalFautes();
    std::optional<exercises::Erreur> meilleure;
    int plus = 0;
    for (exercises::Erreur e : exercises::erreursRangees)
        if (nombre(e) > plus) {
            plus = nombre(e);
            meilleure = e;
        }
    // Doubling the count avoids fractions: 3 mistakes of 6 pass, 3 of 7 do not. Without mistakes
    // the first test returns, so `meilleure` is set when it is read below.
    if (plus < fautesPourConseil || 2 * plus < total)
        return std::nullopt;
    // Two kinds as frequent: neither dominates.
    for (exercises::Erreur e : exercises::erreursRangees)
        if (e != *meilleure && nombre(e) == plus)
            return std::nullopt;
    return meilleure;
}

QString GrilleEleve::conseil() const {
    const std::optional<exercises::Erreur> e = dominante();
    return e ? exercises::conseilErreur(*e) : QString();
}

GrilleEleve grilleEleve(const QList<LigneJournal>& journal) {
    return grilleEleve(players::seriesMarquees(players::JournalComplet{journal, {}}));
}

GrilleEleve grilleEleve(const QList<players::SerieJournal>& series) {
    GrilleEleve g;
    QMap<int, QList<int>> durees;
    // With 12 series the walk starts at index 2; with fewer than 10 the negative start is raised
    // to 0.
    for (qsizetype s = std::max<qsizetype>(0, series.size() - seriesGrille); s < series.size(); ++s)
        for (const LigneJournal& l : series[s].reponses) {
            ++g.reponses;
            // Wrong answers count in the times too, so this comes before the skip below.
            durees[l.niveau].append(l.dixiemes);
            if (l.erreur == exercises::Erreur::Juste)
                continue;
            ++g.nombres[static_cast<size_t>(rang(l.erreur))];
            g.fautes.append(l);
        }
    if (g.fautes.size() > fautesGardees)
        g.fautes = g.fautes.mid(g.fautes.size() - fautesGardees);
    for (auto it = durees.begin(); it != durees.end(); ++it) {
        QList<int>& d = it.value();
        std::sort(d.begin(), d.end());
        const qsizetype n = d.size();
        // An even count averages the two middle times and drops the remainder: 41 and 44 give 42.
        // A level enters the map with its first time, so n is at least 1.
        g.medianeParNiveau[it.key()] = n % 2 ? d[n / 2] : (d[n / 2 - 1] + d[n / 2]) / 2;
    }
    return g;
}

QList<FauteGroupee> fautesGroupees(const QList<LigneJournal>& fautes) {
    QList<FauteGroupee> groupes;
    // Going back from the newest makes the first answer met the newest of its group, and leaves
    // the groups in that order.
    for (qsizetype i = fautes.size() - 1; i >= 0; --i) {
        const LigneJournal& f = fautes[i];
        const auto meme = std::find_if(groupes.begin(), groupes.end(), [&f](const FauteGroupee& g) {
            return g.faute.demande == f.demande && g.faute.donne == f.donne &&
                   g.faute.tiges == f.tiges;
        });
        if (meme != groupes.end())
            ++meme->fois;
        else
            groupes.append(FauteGroupee{f, 1});
    }
    return groupes;
}

QString texteFaute(const FauteGroupee& f) {
    QString texte =
        QStringLiteral("%1 → %2")
            .arg(f.faute.demande)
            .arg(f.faute.donne < 0 ? QStringLiteral("?") : QString::number(f.faute.donne));
    if (f.fois > 1)
        texte += QStringLiteral(" (×%1)").arg(f.fois);
    return texte;
}

QString texteDuree(int dixiemes) {
    return QLocale(QLocale::French).toString(dixiemes / 10.0, 'f', 1) + QStringLiteral(" s");
}

} // namespace summary
