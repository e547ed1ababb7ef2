/*
 * Plays the class folder from maps keyed by pupil name: records as bytes, settings and journals as
 * objects. Saves and answers go through ouEst(), which follows the marks in `renvois` to where a
 * moved pupil's files are; renaming and archiving set those marks, registering and restoring clear
 * them. The players functions check names and build and parse the records. A failure asked for is
 * thrown before any map is touched, so the class stays as it was.
 */
#include "depotfactice.h"

#include "players/eleves.h"

namespace {

players::FicheError echec(const QString& quoi) {
    return players::FicheError(quoi +
                               QStringLiteral(" ne peut pas être écrit (le disque est plein)."));
}

} // namespace

QString DepotFactice::preparer() {
    return {};
}

QStringList DepotFactice::eleves() {
    QStringList noms = fiches.keys();
    // The map's keys come in plain QString order, with É after Z, so they are sorted again by the
    // players' rule.
    players::trierNoms(noms);
    return noms;
}

bool DepotFactice::ficheExiste(const QString& nom) {
    return fiches.contains(nom);
}

QByteArray DepotFactice::lireFiche(const QString& nom) {
    // value() alone would give empty bytes, and a missing record would pass for an empty one.
    if (!fiches.contains(nom))
        throw players::FicheError(QStringLiteral("La fiche de %1 n'existe pas.").arg(nom));
    return fiches.value(nom);
}

// Follows the marks until a record, the archives or a name without a mark is reached. Léa renamed
// Lia, then archived, goes from Léa to Lia, then to Lia in the archives. A record in the class
// wins over a mark of the same name, and four steps at most keep marks that form a circle from
// looping forever. An unknown name comes back unchanged, so the result does not prove that a
// record exists.
players::Emplacement DepotFactice::ouEst(const QString& nom) {
    players::Emplacement ici{nom, false};
    for (int pas = 0; pas < 4 && !fiches.contains(ici.nom) && !ici.archive; ++pas) {
        if (!renvois.contains(ici.nom))
            break;
        ici = renvois.value(ici.nom);
    }
    return ici;
}

players::Parametres DepotFactice::parametres(const players::Emplacement& eleve) {
    players::Parametres p;
    // Looked up by name alone, archived or not, which is why archiver() can leave the settings and
    // the journal where they are.
    p.reglages = reglages.value(eleve.nom);
    return p;
}

QList<players::LigneJournal> DepotFactice::journal(const players::Emplacement& eleve) {
    return journaux.value(eleve.nom);
}

void DepotFactice::noterReponse(const QString& nom, const players::LigneJournal& ligne) {
    // Each failure uses up one count: with 2, two answers throw and the third is kept.
    if (echecsJournal > 0) {
        --echecsJournal;
        throw echec(QStringLiteral("Le journal de ") + nom);
    }
    journaux[ouEst(nom).nom].append(ligne);
}

void DepotFactice::noterMarque(const QString& nom, const players::MarqueSerie& marque) {
    players::MarqueSerie m = marque;
    // Places the mark among the answers: after three of them, `avant` is 3. Reading with value()
    // creates no journal for a pupil who has none.
    m.avant = journaux.value(ouEst(nom).nom).size();
    marques[ouEst(nom).nom].append(m);
}

// Points into the map, so writing through it changes the stored record; null when there is none.
// The test with contains() comes first because [] would create an empty record.
QByteArray* DepotFactice::fiche(const players::Emplacement& eleve) {
    QMap<QString, QByteArray>& ou = eleve.archive ? archivees : fiches;
    return ou.contains(eleve.nom) ? &ou[eleve.nom] : nullptr;
}

players::ResultatAjoute DepotFactice::enregistrer(const players::Ecriture& e) {
    if (echecsEnregistrement > 0) {
        --echecsEnregistrement;
        throw echec(QStringLiteral("La fiche de ") + e.eleve);
    }
    players::ResultatAjoute ajout;
    ajout.ecrit = ouEst(e.eleve);
    QByteArray* actuel = fiche(ajout.ecrit);
    // Stays empty without a record, so that niveauAStocker() can tell that case from a stored
    // level.
    std::optional<int> niveauDisque;
    if (actuel)
        niveauDisque = players::analyserFiche(*actuel, ajout.ecrit.nom).niveau;
    ajout.niveau = players::niveauAStocker(e, niveauDisque);
    // A save of the level alone never creates a record; only a result line does.
    if (e.ligne.isEmpty() && !actuel)
        return ajout;
    if (!actuel) {
        fiches.insert(ajout.ecrit.nom, {});
        actuel = fiche(ajout.ecrit);
    } else {
        // Must be taken before the bytes are replaced in place below. A record created just now
        // leaves `avant` unset.
        ajout.avant = players::empreinte(*actuel);
    }
    *actuel = e.ligne.isEmpty() ? players::contenuNiveau(*actuel, ajout.niveau)
                                : players::contenuAjoute(*actuel, ajout.niveau, e.ligne);
    ajout.apres = players::empreinte(*actuel);
    return ajout;
}

players::NomExamine DepotFactice::inscrire(const QString& saisie) {
    // Compared with the class's records only: an archived pupil's name is not among those given.
    players::NomExamine examen = players::examinerNom(saisie, fiches.keys());
    if (examen.refus == players::RefusNom::Aucun) {
        fiches.insert(examen.nom, players::contenuInscription(QStringLiteral("1")));
        renvois.remove(examen.nom);
    }
    return examen;
}

// Takes the name as it stands, without following marks: the old name of a renamed pupil throws.
void DepotFactice::fixerNiveau(const QString& nom, int niveau) {
    if (!fiches.contains(nom))
        throw players::FicheError(QStringLiteral("La fiche de %1 n'existe pas.").arg(nom));
    fiches[nom] = players::contenuNiveau(fiches[nom], niveau);
}

void DepotFactice::modifierReglages(const QString& nom,
                                    const std::function<void(players::Reglages&)>& changer) {
    // [] creates default settings for a pupil who has none, so `changer` can edit them in place.
    changer(reglages[nom]);
}

players::NomExamine DepotFactice::renommer(const QString& ancien, const QString& saisie) {
    players::NomExamine examen = players::examinerNom(saisie, fiches.keys());
    if (examen.refus != players::RefusNom::Aucun)
        return examen;
    // As the moves leave her: her files under the new name, a mark under the old.
    fiches.insert(examen.nom, fiches.take(ancien));
    // Without this test, take() would file empty settings under the new name.
    if (reglages.contains(ancien))
        reglages.insert(examen.nom, reglages.take(ancien));
    if (journaux.contains(ancien))
        journaux.insert(examen.nom, journaux.take(ancien));
    renvois.insert(ancien, {examen.nom, false});
    return examen;
}

void DepotFactice::archiver(const QString& nom) {
    archivees.insert(nom, fiches.take(nom));
    // The mark keeps the same name and changes only the place, so later saves reach the archived
    // record.
    renvois.insert(nom, {nom, true});
}

QStringList DepotFactice::archives() {
    return archivees.keys();
}

players::NomExamine DepotFactice::restaurer(const QString& nom) {
    players::NomExamine examen{nom, players::RefusNom::Aucun, {}};
    fiches.insert(nom, archivees.take(nom));
    renvois.remove(nom);
    return examen;
}

players::ListeClasse DepotFactice::lireListe(const QString&) {
    return liste;
}

// One name at a time, told after each.
QList<players::EleveImporte> DepotFactice::importer(const QStringList& noms,
                                                    const players::SuiviImport& suivi) {
    QList<players::EleveImporte> eleves;
    for (const QString& nom : noms) {
        if (suivi.arreter && suivi.arreter())
            break;
        // Each name is registered before the next is examined, so a name repeated in the list
        // meets the record its first occurrence made.
        const players::NomExamine examen = inscrire(nom);
        // A pupil of that name already there, as the disk tells it.
        const bool dejaLa =
            examen.refus == players::RefusNom::Existant && fiches.contains(examen.semblable);
        eleves.append({nom,
                       dejaLa ? examen.semblable : examen.nom,
                       examen.refus == players::RefusNom::Aucun ? players::Issue::Inscrit
                       : dejaLa                                 ? players::Issue::DejaInscrit
                                                                : players::Issue::Refuse,
                       {},
                       false});
        // Refused names count too: after the second of three, this tells 2 of 3.
        if (suivi.avance)
            suivi.avance(int(eleves.size()), int(noms.size()));
    }
    return eleves;
}
