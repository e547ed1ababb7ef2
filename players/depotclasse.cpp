#include "players/depotclasse.h"

#include "players/dossierclasse.h"
#include "players/eleves.h"
#include "players/renvoi.h"
#include "players/stockage.h"

#include <QFileInfo>

namespace players {

QString DepotDisque::preparer() {
    creerDossierEleves(dossierEleves);
    // Made here so that no pupil can take its name.
    creerDossierEleves(dossierTravail());
    try {
        nettoyerTemporaires();
    } catch (const FicheError& e) {
        return e.message();
    }
    return {};
}

QStringList DepotDisque::eleves() {
    QStringList noms = listerEleves(dossierEleves);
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
    players::fixerNiveau(nom, niveau);
}

void DepotDisque::modifierReglages(const QString& nom,
                                   const std::function<void(Reglages&)>& changer) {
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

} // namespace players
