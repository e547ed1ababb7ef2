// Registering a pupil: her record made only when no entry has her name, all
// or nothing with her parameters file, one registration at a time.
#include "players/stockage.h"

#include "players/deplacement.h"
#include "players/effacement.h"
#include "players/eleves.h"
#include "players/fichiers.h"
#include "players/noms.h"

#include "disque/systeme.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace players {

namespace {

// The record made under the folder's lock, held by the caller, who has
// compared the name with the folder's entries.
bool creerSansChercher(const QString& nom, const QByteArray& contenu, const Verrou& verrou) {
    const QString chemin = cheminFiche(nom);
    const auto echec = echecEcriture(chemin, nom);
    const QByteArray natif = cheminNatif(chemin, nom);
    verrou.verifier();
    // Exclusive: of two copies registering one name, the second finds it there.
    const int fd = ::open(natif.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST)
            return false;
        throw echec(disque::raisonSysteme(errno), false);
    }
    int err = disque::ecrireTout(fd, contenu);
    bool ok = err == 0;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        // Half a record would be a pupil that cannot be loaded.
        ::unlink(natif.constData());
        throw echec(disque::raisonSysteme(err), false);
    }
    disque::synchroniserDossier(disque::dossierDe(natif));
    // The saves of this name are the new pupil's now, not those of one who
    // had the name before and was renamed or archived.
    effacerRenvoi(nom);
    return true;
}

// Registration under the folder's lock, held by the caller.
bool creerFicheSous(const QString& nom, const QByteArray& contenu, const Verrou& verrou) {
    const QString cle = cleDeNom(nom);
    // A move a copy left unfinished first: her files are not taken for a new
    // pupil's, nor her new name given to another.
    for (const DeplacementEnPanne& panne : terminerDeplacementsSous(Attente::Oui))
        if (panne.enCours && (cleDeNom(panne.de.nom) == cle || cleDeNom(panne.vers.nom) == cle))
            throw FicheError(panne.message);
    refuserSiEffacementEnAttente(QStringLiteral("%1 n'a pas été inscrit").arg(nom),
                                 terminerEffacementsEnAttente(), nom);
    for (const QString& entree : listerEntrees(dossierEleves))
        if (cleDeNom(entree) == cle)
            return false;
    return creerSansChercher(nom, contenu, verrou);
}

// The parameters file of a record just made; when it cannot be written, the
// record goes again.
void ecrireParametresInscrit(const QString& nom) {
    try {
        ecrireFichier(cheminParametres(nom), contenuParametres(), nom);
    } catch (const FicheError& e) {
        // A pupil without parameters would be half registered: the record goes too.
        const QByteArray fiche = QFile::encodeName(cheminFiche(nom));
        QString message =
            e.message() + QStringLiteral(" L'inscription de %1 est annulée.").arg(nom);
        if (::unlink(fiche.constData()) != 0)
            message += QStringLiteral(" Sa fiche « %1 » n'a pas pu être effacée : %2.")
                           .arg(cheminFiche(nom), disque::raisonSysteme(errno));
        disque::synchroniserDossier(disque::dossierDe(fiche));
        throw FicheError(message);
    }
}

} // namespace

bool creerFiche(const QString& nom, const QByteArray& contenu) {
    // One registration at a time on the folder, so that two copies cannot
    // register "Zoé" and "zoé" at the same moment.
    const Verrou verrou(VerrouFichiers::desInscriptions(), cheminFiche(nom), nom);
    return creerFicheSous(nom, contenu, verrou);
}

bool inscrireFiche(const QString& nom, const QByteArray& contenu) {
    const Verrou verrou(VerrouFichiers::desInscriptions(), cheminFiche(nom), nom);
    if (!creerFicheSous(nom, contenu, verrou))
        return false;
    ecrireParametresInscrit(nom);
    return true;
}

bool inscrireFicheSous(const QString& nom, const QByteArray& contenu, const Verrou& verrou) {
    if (!creerSansChercher(nom, contenu, verrou))
        return false;
    ecrireParametresInscrit(nom);
    return true;
}

} // namespace players
