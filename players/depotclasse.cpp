/*
 * Gives the rest of the program one object through which to reach the class folder: the
 * DepotDisque methods pass their arguments to the free functions of players and hand back the
 * result, so the rules on names, locks and files stay in those functions. No method here keeps
 * state between calls, and a FicheError from below passes through untouched, except in the
 * clean-up of preparer, which turns it into text. The DepotClasse bodies touch no disk: they
 * answer with fixed values or refuse by throwing FicheError.
 */
#include "players/depotclasse.h"

#include "players/archivage.h"
#include "players/conservation.h"
#include "players/derniereimportation.h"
#include "players/dossierclasse.h"
#include "players/effacement.h"
#include "players/eleves.h"
#include "players/renvoi.h"
#include "players/stockage.h"

#include <QFileInfo>

namespace players {

QString DepotDisque::preparer() {
    creerDossierEleves(dossierEleves);
    // Made here so that no pupil can take its name.
    creerDossierEleves(dossierTravail());
    // Only a FicheError of the clean-up becomes the returned sentence, empty when all went well;
    // whatever the two folder creations above throw goes to the caller. The clean-up comes last,
    // once both folders have been asked for.
    try {
        nettoyerTemporaires();
    } catch (const FicheError& e) {
        return e.message();
    }
    return {};
}

QStringList DepotDisque::eleves() {
    QStringList noms = listerEleves(dossierEleves);
    // Sorted in place on a list built anew at each call, so the order shown does not depend on how
    // the folder was listed.
    trierNoms(noms);
    return noms;
}

QString DepotDisque::probleme() {
    return problemeDossierEleves();
}

QString DepotDisque::emplacement() {
    return cheminDossierEleves();
}

bool DepotDisque::ficheExiste(const QString& nom) {
    // The name is checked first, and && stops there when it is refused, so no path is built from
    // it. QFileInfo::exists follows links: a dangling one counts as no record here, whereas
    // existe() of players/deplacement.h counts it.
    return nomAutorise(nom) && QFileInfo::exists(cheminFiche(nom));
}

QByteArray DepotDisque::lireFiche(const QString& nom) {
    return lireContenuFiche(nom);
}

Emplacement DepotDisque::ouEst(const QString& nom) {
    return ouEstEleve(nom);
}

Parametres DepotDisque::parametres(const Emplacement& eleve) {
    return lireParametres(eleve);
}

QList<LigneJournal> DepotDisque::journal(const Emplacement& eleve) {
    return lireJournalDe(eleve);
}

void DepotDisque::noterReponse(const QString& nom, const LigneJournal& ligne) {
    ajouterAuJournal(nom, ligne);
}

void DepotDisque::noterMarque(const QString& nom, const MarqueSerie& marque) {
    ajouterMarque(nom, marque);
}

ResultatAjoute DepotDisque::enregistrer(const Ecriture& ecriture) {
    return ajouterResultatSuivi(ecriture);
}

NomExamine DepotDisque::inscrire(const QString& saisie) {
    return inscrireEleve(saisie);
}

void DepotDisque::fixerNiveau(const QString& nom, int niveau) {
    // The players:: prefix is needed: inside the class the bare name finds this method, which
    // hides the free function, and the call would recurse without end. The same holds for the
    // other methods below that share their name with a free function.
    players::fixerNiveau(nom, niveau);
}

void DepotDisque::modifierReglages(const QString& nom,
                                   const std::function<void(Reglages&)>& changer) {
    // `changer` receives the settings by reference and returns nothing: it edits them in place.
    players::modifierReglages(nom, changer);
}

NomExamine DepotDisque::renommer(const QString& ancien, const QString& saisie) {
    return renommerEleve(ancien, saisie);
}

void DepotDisque::archiver(const QString& nom) {
    archiverEleve(nom);
}

QStringList DepotDisque::archives() {
    return listerArchives();
}

NomExamine DepotDisque::restaurer(const QString& nom) {
    return restaurerEleve(nom);
}

ListeClasse DepotDisque::lireListe(const QString& chemin) {
    return lireFichierListe(chemin);
}

QList<EleveImporte> DepotDisque::importer(const QStringList& noms, const SuiviImport& suivi) {
    return importerEleves(noms, suivi);
}

QStringList DepotDisque::derniereImportation() {
    return lireDerniereImportation();
}

void DepotDisque::retenirImportation(const QStringList& noms) {
    players::retenirImportation(noms);
}

// The class folders of the tests that keep no pupils' data of this kind.
QString DepotClasse::questionEffacement(const Emplacement& eleve) {
    return QStringLiteral("Effacer %1 ?").arg(eleve.nom);
}

QStringList DepotClasse::effacer(const Emplacement& eleve) {
    // Throws whatever the place given, so the list of the return type is never produced here.
    throw FicheError(QStringLiteral("%1 ne peut pas être effacé ici.").arg(eleve.nom));
}

int DepotClasse::conservationJournal() {
    // 12 months, the same constant the class file's reading falls back on when its line is missing
    // or holds another value than 3, 6, 12 or 24.
    return conservationParDefaut;
}

void DepotClasse::fixerConservationJournal(int) {
    throw FicheError(QStringLiteral("La durée de conservation ne peut pas être changée ici."));
}

std::optional<QDate> DepotClasse::dateArchive(const QString&) {
    return std::nullopt;
}

DonneesEleve DepotClasse::donnees(const Emplacement& eleve) {
    // Only the place is filled in; the other fields stay empty, zero or without a value, so a
    // caller must accept data with nothing in them.
    return DonneesEleve{eleve, {}, 0, std::nullopt, std::nullopt};
}

QStringList DepotClasse::exporter(const Emplacement& eleve, const QString&,
                                  const QList<std::pair<QString, QByteArray>>&) {
    throw FicheError(
        QStringLiteral("Les données de %1 ne peuvent pas être copiées ici.").arg(eleve.nom));
}

DonneesEleve DepotDisque::donnees(const Emplacement& eleve) {
    return donneesEleve(eleve);
}

QStringList DepotDisque::exporter(const Emplacement& eleve, const QString& dossier,
                                  const QList<std::pair<QString, QByteArray>>& autres) {
    return exporterDonnees(eleve, dossier, autres);
}

QString DepotDisque::questionEffacement(const Emplacement& eleve) {
    return players::questionEffacement(eleve);
}

QStringList DepotDisque::effacer(const Emplacement& eleve) {
    return effacerEleve(eleve);
}

int DepotDisque::conservationJournal() {
    // Does not throw: a class file that cannot be read gives the default of 12 months, so the
    // caller cannot tell that case from a chosen 12.
    return lireConservationJournal();
}

void DepotDisque::fixerConservationJournal(int mois) {
    // `mois` must be one of dureesConservation; a failure to store it comes out as FicheError,
    // unlike the reading above.
    players::fixerConservationJournal(mois);
}

std::optional<QDate> DepotDisque::dateArchive(const QString& nom) {
    return players::dateArchive(nom);
}

} // namespace players
