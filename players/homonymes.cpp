#include "players/homonymes.h"

#include "players/noms.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace players {

namespace {

// Lower case, without accents: "BÉRARD" and "Bérard" as "berard".
QString replie(const QString& texte) {
    QString s;
    for (QChar c : texte.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            s += c;
    return s.toCaseFolded();
}

// The first `n` letters of a surname as a name's end: "MARTIN", 2 → "Ma.";
// the whole surname without the dot.
QString debutDe(const QString& famille, qsizetype n) {
    if (n >= famille.size())
        return famille.left(1).toUpper() + famille.mid(1).toLower();
    QString debut = famille.left(n).trimmed();
    while (debut.endsWith(QLatin1Char('-')) || debut.endsWith(QLatin1Char('\'')))
        debut = debut.chopped(1).trimmed();
    return debut.left(1).toUpper() + debut.mid(1).toLower() + QLatin1Char('.');
}

} // namespace

QStringList nomsAInscrire(const ListeClasse& liste, const QStringList& classe) {
    QStringList noms;
    noms.reserve(liste.noms.size());
    for (const QString& n : liste.noms)
        noms << n.trimmed();
    if (liste.familles.size() != liste.noms.size())
        return noms; // no surnames: nothing tells two pupils apart

    // The first names the class tells apart by a surname's letters: "Lucas"
    // of "Lucas M.".
    QStringList distingues;
    for (const QString& e : classe) {
        const qsizetype espace = e.lastIndexOf(QLatin1Char(' '));
        if (espace > 0 && e.endsWith(QLatin1Char('.')))
            distingues << e.left(espace).trimmed();
    }
    const NomsPris dejaDistingues(distingues);

    // The list's pupils by first name, compared as registrations compare names.
    NomsPris vus;
    QHash<QString, QList<qsizetype>> parPrenom;
    for (qsizetype i = 0; i < noms.size(); ++i) {
        // A name registration refuses anyway (a look-alike of mixed
        // alphabets, one too long) tells no other pupil apart.
        const RefusNom refus = examinerNom(noms[i], NomsPris()).refus;
        if (refus != RefusNom::Aucun && refus != RefusNom::Existant)
            continue;
        QString cle = vus.semblable(noms[i]);
        if (cle.isEmpty()) {
            vus.ajouter(noms[i]);
            cle = noms[i];
        }
        parPrenom[cle] << i;
    }
    for (auto groupe = parPrenom.cbegin(); groupe != parPrenom.cend(); ++groupe) {
        const QList<qsizetype>& rangs = groupe.value();
        // (NomsPris also holds the game's folders' names, which tell nobody apart.)
        if (rangs.size() < 2 && !distingues.contains(dejaDistingues.semblable(groupe.key())))
            continue;
        for (qsizetype i : rangs) {
            const QString famille = liste.familles[i].simplified();
            if (famille.isEmpty())
                continue;
            const QString replieI = replie(famille);
            // As many letters as it takes for no other surname of the group to start alike.
            qsizetype n = 1;
            for (qsizetype j : rangs) {
                const QString replieJ = replie(liste.familles[j].simplified());
                if (j == i || replieJ.isEmpty())
                    continue;
                qsizetype communs = 0;
                while (communs < replieI.size() && communs < replieJ.size() &&
                       replieI[communs] == replieJ[communs])
                    ++communs;
                n = std::max(n, communs + 1);
            }
            noms[i] += QLatin1Char(' ') + debutDe(famille, n);
        }
    }
    return noms;
}

} // namespace players
