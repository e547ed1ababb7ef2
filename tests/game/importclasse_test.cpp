// A class list's import in the game's terms, on a class folder in memory: the
// names it registers and keeps as the class's last import, and the undoing of
// that import with an erase given to it.
#include "game/annulationimport.h"
#include "game/modeleclasse.h"
#include "tests/support/depotfactice.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// The accents are written as UTF-8 bytes. A hex escape takes in all the hex digits that follow it,
// so \xA9 ends here only because s is not one; before a letter from a to f the literal would have
// to be split.
const QByteArray inscrite("*_*\n1\nTes r\xC3\xA9sultats :\n");
// The series line below the results title is what marks this pupil as having played when an import
// is undone; inscrite has none.
const QByteArray aJoue("*_*\n2\nTes r\xC3\xA9sultats :\n5-3-24->Niveau 1 : 21 points.\n");

players::ListeClasse lucasEtLucas() {
    players::ListeClasse liste;
    liste.titres = QStringList{"Nom", "Prénom"};
    liste.colonne = 1;
    liste.colonneFamille = 0;
    liste.lignes = {{"MARTIN", "Lucas"}, {"BÉRARD", "Lucas"}, {"PETIT", "Zoé"}};
    // Called once the lines are in, and again by the test after it adds a line. The import then
    // names the pupils Lucas M., Lucas B. and Zoé: the initial from column 0 is added just where a
    // first name is shared.
    players::choisirColonne(liste, 1);
    return liste;
}

// An erase that records whom it erased, and fails for the names given.
struct EffacementFactice {
    DepotFactice& depot;
    QStringList effaces;
    QSet<QString> echecs;

    game::Effacement fonction() {
        // The lambda holds this, not a copy: the object must outlive the function, and names
        // changed in echecs later count at the next call. It throws before touching the depot, so
        // a failed pupil keeps the record and is absent from effaces.
        return [this](const QString& nom) {
            if (echecs.contains(nom))
                throw players::FicheError(
                    QStringLiteral("La fiche de %1 n'a pas pu être effacée.").arg(nom));
            depot.fiches.remove(nom);
            effaces << nom;
        };
    }
};

} // namespace

TEST(ImportClasse, RegistersNamesakesApartAndKeepsThemAsTheLastImport) {
    DepotFactice depot;
    depot.fiches.insert(QStringLiteral("Léo"), inscrite);
    depot.liste = lucasEtLucas();
    game::ImportClasse import(depot, QStringLiteral("ce1.csv"));
    import.lire();
    EXPECT_EQ(import.aInscrire(), (QStringList{"Lucas M.", "Lucas B.", "Zoé"}));
    EXPECT_TRUE(depot.importation.isEmpty()) << "nothing written by reading";
    import.executer();
    EXPECT_EQ(depot.eleves(), (QStringList{"Léo", "Lucas B.", "Lucas M.", "Zoé"}));
    EXPECT_EQ(depot.importation, (QStringList{"Lucas M.", "Lucas B.", "Zoé"}));
    EXPECT_TRUE(import.rapport(QStringLiteral("ce1.csv"))
                    .contains(QStringLiteral("Inscrits (3) : Lucas M., Lucas B., Zoé.")))
        << import.rapport(QStringLiteral("ce1.csv")).toStdString();

    // The same list with one pupil more: the first import's pupils are found,
    // and the last import is both.
    depot.liste.lignes << QStringList{"ROUX", "Inès"};
    players::choisirColonne(depot.liste, 1);
    game::ImportClasse encore(depot, QStringLiteral("ce1.csv"));
    // No lire() comes before it: executer() reads the list by itself. Three of the four names
    // already have a record, so aInscrire() gives the names of the whole list and not just the new
    // one, Inès.
    encore.executer();
    EXPECT_EQ(encore.aInscrire(), (QStringList{"Lucas M.", "Lucas B.", "Zoé", "Inès"}));
    EXPECT_EQ(depot.importation, (QStringList{"Lucas M.", "Lucas B.", "Zoé", "Inès"}));

    // A list that registers nobody keeps the last import as it was.
    game::ImportClasse rien(depot, QStringLiteral("ce1.csv"));
    rien.executer();
    EXPECT_EQ(depot.importation, (QStringList{"Lucas M.", "Lucas B.", "Zoé", "Inès"}));
}

TEST(ImportClasse, TellsWhyNothingCanBeRegistered) {
    DepotFactice depot;
    game::ImportClasse vide(depot, QStringLiteral("vide.csv"));
    vide.lire();
    EXPECT_EQ(vide.refus(QStringLiteral("vide.csv")),
              QStringLiteral("La liste « vide.csv » ne contient aucun prénom : personne n'a été "
                             "inscrit."));
    depot.liste = players::lireListeClasse("Nom;Pr\xC3\xA9nom;Date de naissance\r\n");
    game::ImportClasse titres(depot, QStringLiteral("titres.csv"));
    titres.lire();
    EXPECT_EQ(titres.refus(QStringLiteral("titres.csv")),
              QStringLiteral("La liste « titres.csv » n'a que sa ligne de titres, sans aucun "
                             "prénom dessous : personne n'a été inscrit."));
    // A single line with no titles is read as a pupil, unlike the titles alone above. An empty
    // refusal means the import can go ahead.
    depot.liste = players::lireListeClasse("Zo\xC3\xA9\n");
    game::ImportClasse bonne(depot, QStringLiteral("bonne.csv"));
    bonne.lire();
    EXPECT_EQ(bonne.refus(QStringLiteral("bonne.csv")), QString());
}

TEST(AnnulationImport, ErasesThePupilsWhoHaveNotPlayedAndForgetsTheImport) {
    DepotFactice depot;
    for (const char* nom : {"Lucas M.", "Lucas B.", "Zoé", "Inès", "Emma"})
        depot.fiches.insert(QString::fromUtf8(nom), inscrite);
    depot.fiches[QStringLiteral("Lucas B.")] = aJoue;                  // a series saved
    depot.journaux[QStringLiteral("Zoé")] = {players::LigneJournal{}}; // an answer given
    // Covers the outcomes without failure: Lucas B. has played by his record, Zoé by her journal
    // although her record has no series, Hugo has no record, and Lucas M. and Inès can be erased.
    // Emma is not in the import and must stay.
    depot.importation = QStringList{"Lucas M.", "Lucas B.", "Zoé", "Hugo", "Inès"};
    EffacementFactice effacement{depot, {}, {}};

    const game::AnnulationImport a = game::annulerImportation(depot, effacement.fonction());
    EXPECT_EQ(effacement.effaces, (QStringList{"Lucas M.", "Inès"}));
    EXPECT_EQ(a.effaces, effacement.effaces);
    EXPECT_EQ(a.gardes, (QStringList{"Lucas B.", "Zoé"}));
    EXPECT_EQ(a.absents, QStringList{"Hugo"});
    EXPECT_TRUE(a.echecs.isEmpty());
    EXPECT_EQ(depot.eleves(), (QStringList{"Emma", "Lucas B.", "Zoé"}));
    // Forgotten although two pupils were kept and one was absent: of the names imported, just the
    // failed erasures are held back for later.
    EXPECT_TRUE(depot.importation.isEmpty());
    EXPECT_EQ(game::rapportAnnulation(a),
              QStringLiteral("Effacés (2) : Lucas M., Inès.\n\n"
                             "Gardés, car ils ont déjà joué (2) : Lucas B., Zoé.\n\n"
                             "Plus dans la classe, renommés, archivés ou effacés depuis (1) : "
                             "Hugo."));
}

TEST(AnnulationImport, KeepsThePupilsItCouldNotEraseForAnotherTry) {
    DepotFactice depot;
    for (const char* nom : {"Lucas", "Zoé"})
        depot.fiches.insert(QString::fromUtf8(nom), inscrite);
    depot.importation = QStringList{"Lucas", "Zoé"};
    EffacementFactice effacement{depot, {}, {QStringLiteral("Lucas")}};

    const game::AnnulationImport a = game::annulerImportation(depot, effacement.fonction());
    EXPECT_EQ(a.effaces, QStringList{"Zoé"});
    // Holds the message of the FicheError thrown, not the pupil's name; the report prints it as it
    // is.
    EXPECT_EQ(a.echecs, QStringList{"La fiche de Lucas n'a pas pu être effacée."});
    EXPECT_EQ(depot.importation, QStringList{"Lucas"});
    EXPECT_TRUE(game::rapportAnnulation(a).endsWith(
        QStringLiteral("Non effacés (1) :\n• La fiche de Lucas n'a pas pu être effacée.")));

    // Clearing the failures makes a second undo succeed on the one name left; a third then finds
    // an empty import and reports that.
    effacement.echecs.clear();
    EXPECT_EQ(game::annulerImportation(depot, effacement.fonction()).effaces, QStringList{"Lucas"});
    EXPECT_TRUE(depot.importation.isEmpty());
    EXPECT_EQ(game::rapportAnnulation(game::annulerImportation(depot, effacement.fonction())),
              QStringLiteral("Cette importation n'avait inscrit personne."));
}
