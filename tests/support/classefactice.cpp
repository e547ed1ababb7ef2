#include "tests/support/classefactice.h"

#include "players/fiche.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdlib>

namespace {

const char* const prenoms[] = {"Adèle",  "Arthur", "Chloé",  "Éloïse", "Emma",  "Gabriel",
                               "Hugo",   "Inès",   "Jade",   "Jules",  "Léa",   "Léon",
                               "Lina",   "Louis",  "Louise", "Lucas",  "Maël",  "Manon",
                               "Maëlys", "Noé",    "Noah",   "Rose",   "Sacha", "Théo",
                               "Zoé",    "Célia",  "Anaïs",  "Mathis", "Nora",  "Raphaël"};
constexpr int nombrePrenoms = sizeof prenoms / sizeof prenoms[0];

void ecrire(const QString& nom, const QByteArray& octets) {
    QFile f(players::cheminFiche(nom));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size())
        std::abort();
}

} // namespace

QStringList creerClasseFactice(const ClasseFactice& c) {
    QDir().mkpath(players::dossierParam);
    QRandomGenerator hasard(c.graine);
    QStringList noms;
    for (int i = 0; i < c.eleves; ++i) {
        QString nom = QString::fromUtf8(prenoms[i % nombrePrenoms]);
        if (i >= nombrePrenoms)
            nom += QStringLiteral(" %1").arg(i / nombrePrenoms + 1);
        noms << nom;

        const bool special = c.casParticuliers && c.eleves >= 3;
        if (special && i == c.eleves - 3) {
            ecrire(nom, "Ton niveau :\n\nTes r\xC3\xA9sultats :\n");
            continue;
        }
        if (special && i == c.eleves - 2) {
            ecrire(nom, players::contenuInscription(QStringLiteral("1")));
            continue;
        }

        // Each pupil has a skill that grows with practice and some luck per series.
        const int lignes = c.lignes > 0 ? c.lignes : 3 + static_cast<int>(hasard.bounded(58));
        double talent = 12.0 + hasard.bounded(70) / 10.0;
        const double progres = 0.05 + hasard.bounded(30) / 100.0;
        int niveau = 1;
        QDate jour = c.rentree;
        QByteArray octets = "Ton niveau :\n";
        QByteArray historique = "Tes r\xC3\xA9sultats :\n";
        historique.reserve(lignes * 34);
        for (int s = 0; s < lignes; ++s) {
            // A few series a week, on school days.
            if (hasard.bounded(3) == 0 || s == 0) {
                jour = jour.addDays(1 + hasard.bounded(3));
                while (jour.dayOfWeek() == 3 || jour.dayOfWeek() >= 6)
                    jour = jour.addDays(1);
            }
            const int points =
                std::clamp(static_cast<int>(talent - niveau * 1.5 + hasard.bounded(9) - 4), 0, 35);
            historique += players::ligneResultat(jour, niveau, points).toUtf8() + '\n';
            if (special && i == c.eleves - 1 && s == lignes / 2)
                historique += "Vu avec les parents le 12/10.\n";
            if (points > 20 && niveau < 24)
                ++niveau;
            talent += progres;
        }
        octets += QByteArray::number(niveau) + '\n' + historique;
        ecrire(nom, octets);
    }
    return noms;
}
