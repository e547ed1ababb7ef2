#include "tests/support/classefactice.h"

#include "exercises/erreurs.h"
#include "exercises/niveaux.h"
#include "players/fiche.h"
#include "players/journal.h"

#include <QDateTime>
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

// Series of a journal are told apart by a pause longer than this.
constexpr int pauseEntreSeriesFactice = static_cast<int>(players::pauseEntreSeriesS) + 1;

void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size())
        std::abort();
}

int chiffre(int n, int rang) {
    return rang == 0 ? n / 100 % 10 : rang == 1 ? n / 10 % 10 : n % 10;
}

// What a pupil who errs answers for `demande`: one of the usual slips, then
// the rods and the value they make (placing) or the number typed (writing).
players::LigneJournal faute(int demande, bool placer, QRandomGenerator& hasard) {
    exercises::Tiges tiges{chiffre(demande, 0), chiffre(demande, 1), chiffre(demande, 2)};
    // The rod changed: one that holds a digit of the number.
    const int premier = demande >= 100 ? 0 : demande >= 10 ? 1 : 2;
    const int rang = premier + static_cast<int>(hasard.bounded(3 - premier));
    int& t = tiges[static_cast<size_t>(rang)];
    int donne = -1;
    switch (hasard.bounded(8)) {
    case 0: // the upper bead counted as one, or a lower bead as five
        t = t >= 5 ? t - 4 : t + 4;
        break;
    case 1: // the upper bead up or down wrongly
        t = t >= 5 ? t - 5 : t + 5;
        break;
    case 2: // one bead too many or too few
    case 3:
        t = t == 0 || (t < 9 && hasard.bounded(2)) ? t + 1 : t - 1;
        break;
    case 4: { // the digits turned round
        const QString d = QString::number(demande);
        QString g = d;
        std::reverse(g.begin(), g.end());
        donne = g.toInt();
        break;
    }
    case 5: // one rod too far
        donne = demande < 100 ? demande * 10 : demande / 10;
        break;
    case 6: // a zero added, or the number as it is heard
        donne = QString::number(demande).insert(1, u'0').toInt();
        break;
    default: // anything, or nothing set
        donne = hasard.bounded(4) == 0 ? 0 : 1 + static_cast<int>(hasard.bounded(999));
        break;
    }
    players::LigneJournal l;
    l.demande = demande;
    if (donne < 0)
        donne = tiges[0] * 100 + tiges[1] * 10 + tiges[2];
    else if (placer && donne > 999)
        donne = demande - 1; // no rod for thousands: one bead short, say
    if (placer) {
        if (donne != tiges[0] * 100 + tiges[1] * 10 + tiges[2])
            tiges = {chiffre(donne, 0), chiffre(donne, 1), chiffre(donne, 2)};
        l.tiges = tiges;
    }
    l.donne = donne;
    return l;
}

// About `lignes` answers, series after series, the level rising with skill.
QByteArray journalFactice(int lignes, QDate jour, QRandomGenerator& hasard, bool marques) {
    QByteArray octets;
    octets.reserve(lignes * 48);
    double talent = 0.62 + hasard.bounded(25) / 100.0;
    int niveau = 1;
    QDateTime quand(jour, QTime(9, 0));
    int seriesDuJour = 0;
    for (int ecrites = 0; ecrites < lignes;) {
        // Two to four series a school day, each a few minutes after the last.
        if (seriesDuJour == 0 || seriesDuJour > 1 + static_cast<int>(hasard.bounded(3))) {
            do
                jour = jour.addDays(1);
            while (jour.dayOfWeek() == 3 || jour.dayOfWeek() >= 6);
            quand = QDateTime(jour, QTime(9 + static_cast<int>(hasard.bounded(6)), 0));
            seriesDuJour = 0;
        }
        ++seriesDuJour;
        quand = quand.addSecs(pauseEntreSeriesFactice + hasard.bounded(600));
        const exercises::LigneNiveau& n = exercises::ligneNiveau(niveau);
        const bool placer = n.modeExercice == exercises::Exercice::Placer;
        const double reussite = std::clamp(talent - niveau * 0.015, 0.4, 0.92);
        int justes = 0;
        const int questions = 20 + static_cast<int>(hasard.bounded(16));
        const QDateTime debut = quand;
        if (marques)
            octets += players::formaterMarque(
                players::MarqueSerie{debut.addMSecs(-debut.time().msec()), false, niveau, 0, 0, 0});
        for (int q = 0; q < questions && ecrites < lignes; ++q, ++ecrites) {
            const int demande =
                n.nombreMin + static_cast<int>(hasard.bounded(n.nombreMax - n.nombreMin + 1));
            players::LigneJournal l;
            if (hasard.bounded(1000) < reussite * 1000) {
                l.demande = demande;
                l.donne = demande;
                if (placer)
                    l.tiges = exercises::Tiges{chiffre(demande, 0), chiffre(demande, 1),
                                               chiffre(demande, 2)};
                ++justes;
            } else {
                l = faute(demande, placer, hasard);
            }
            l.niveau = niveau;
            l.dixiemes = 12 + static_cast<int>(hasard.bounded(60 + niveau * 3));
            quand = quand.addMSecs(l.dixiemes * 100);
            l.quand = quand.addMSecs(-quand.time().msec()); // the journal keeps seconds
            l.erreur = exercises::classer(l.demande, l.donne, l.tiges);
            octets += players::formaterLigneJournal(l);
        }
        if (marques)
            octets += players::formaterMarque(
                players::MarqueSerie{quand.addMSecs(-quand.time().msec()), true, niveau, justes,
                                     static_cast<int>(debut.secsTo(quand)), 0});
        if (justes > 20 && niveau < exercises::nbNiveaux)
            ++niveau;
        talent += 0.002;
    }
    return octets;
}

} // namespace

QStringList creerClasseFactice(const ClasseFactice& c) {
    QDir().mkpath(players::dossierParam);
    QRandomGenerator hasard(c.graine);
    // Its own draws, so that the records do not change with the journals.
    QRandomGenerator hasardJournal(c.graine + 1);
    if (c.lignesJournal > 0)
        QDir().mkpath(players::dossierEleves + players::nomDossierJournal);
    QStringList noms;
    for (int i = 0; i < c.eleves; ++i) {
        QString nom = QString::fromUtf8(prenoms[i % nombrePrenoms]);
        if (i >= nombrePrenoms)
            nom += QStringLiteral(" %1").arg(i / nombrePrenoms + 1);
        noms << nom;

        const bool special = c.casParticuliers && c.eleves >= 3;
        if (special && i == c.eleves - 3) {
            ecrire(players::cheminFiche(nom), "Ton niveau :\n\nTes r\xC3\xA9sultats :\n");
            continue;
        }
        if (special && i == c.eleves - 2) {
            ecrire(players::cheminFiche(nom), players::contenuInscription(QStringLiteral("1")));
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
        ecrire(players::cheminFiche(nom), octets);
        if (c.lignesJournal > 0)
            ecrire(players::cheminJournal(nom),
                   journalFactice(c.lignesJournal, c.rentree, hasardJournal, c.marques));
    }
    return noms;
}
