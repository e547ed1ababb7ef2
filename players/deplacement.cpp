#include "players/deplacement.h"

#include "players/fichiers.h"
#include "players/journal.h"
#include "players/noms.h"

#include "disque/dossier.h"
#include "disque/systeme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace players {

namespace {

// Two names of one file: a move cut between the link that gives the file its
// new name and the removal of the old one (where the system has no rename
// that refuses to replace).
bool deuxNomsDUnFichier(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    return ::lstat(natif(a).constData(), &sa) == 0 && ::lstat(natif(b).constData(), &sb) == 0 &&
           sa.st_ino == sb.st_ino && sa.st_dev == sb.st_dev &&
           !disque::memeFichier(natif(a), natif(b));
}

// Moves the files of `aRendre` back to where they were, the last first;
// whatever cannot go back is told at the end of `message`. Whether all went.
bool rendre(const QList<Deplacement>& aRendre, QString& message) {
    bool intact = true;
    for (qsizetype i = aRendre.size() - 1; i >= 0; --i) {
        const Deplacement& r = aRendre[i];
        annoncerEtape(QStringLiteral("remettre ") + r.de);
        if (const int e = disque::deplacerSansRemplacer(natif(r.vers), natif(r.de)); e != 0) {
            intact = false;
            message += QStringLiteral(" Attention : « %1 » n'a pas pu revenir à sa place (%2) ; "
                                      "il est resté « %3 ».")
                           .arg(r.de, disque::raisonSysteme(e), r.vers);
        }
    }
    return intact;
}

// Every file back: the mark as before the move (`annuler`), and the message ends.
void conclureAnnulation(const std::function<void()>& annuler, QString& message) {
    try {
        annuler();
        message += QStringLiteral(" Rien n'a changé.");
    } catch (const FicheError& e) {
        message += QLatin1Char(' ') + e.message();
    }
}

// Why a folder of `de`'s files or of `vers`'s is not one of the class; empty when all are.
QString dossierHorsDeLaClasse(const Emplacement& de, const Emplacement& vers) {
    for (const Emplacement& ici : {de, vers})
        for (const QString& chemin :
             {cheminFiche(ici), cheminParametres(ici), cheminJournal(ici)}) {
            const QString dossier = QFile::decodeName(disque::dossierDe(natif(chemin)));
            if (const QString ailleurs = dossierHorsClasse(dossier); !ailleurs.isEmpty())
                return QStringLiteral("le dossier « %1 » mène à « %2 », hors du dossier des élèves")
                    .arg(dossier, ailleurs);
        }
    return {};
}

// The files of `plan` it moved already: at its end, no longer at its start.
QList<Deplacement> dejaDeplaces(const Renvoi& plan) {
    QList<Deplacement> faits;
    for (const Deplacement& d : tousLesFichiers(*plan.depuis, plan.vers))
        if (plan.fichiers.contains(d.sorte) && !existe(d.de) && existe(d.vers))
            faits << d;
    return faits;
}

// The mark that sends the saves of `nom` to `ici`: none when `ici` is her own
// place in the class. Throws FicheError.
void poserRenvoi(const QString& nom, const Emplacement& ici) {
    if (ici != Emplacement{nom, false}) {
        ecrireRenvoi(nom, ici);
        return;
    }
    if (const int err = effacerRenvoi(nom); err != 0)
        throw FicheError(QStringLiteral("Le renvoi « %1 » n'a pas pu être effacé (%2).")
                             .arg(cheminRenvoi(nom), disque::raisonSysteme(err)));
}

// The mark of a finished move. Left with its plan when it cannot be written:
// the plan leads to the same place, and the next access writes it.
void finir(const Renvoi& plan) {
    const Emplacement& de = *plan.depuis;
    annoncerEtape(QStringLiteral("renvoi final"));
    try {
        poserRenvoi(de.nom, plan.vers);
    } catch (const FicheError&) {
    }
    // The saves of the new name are hers now, not those of a pupil who had it
    // before (a mark beside a record changes nothing; this one goes). A name
    // changed only in case has one mark on a file system that ignores case.
    if (de.nom != plan.vers.nom && cleDeNom(de.nom) != cleDeNom(plan.vers.nom)) {
        annoncerEtape(QStringLiteral("renvoi du nouveau nom"));
        effacerRenvoi(plan.vers.nom);
    }
}

// Carries out `plan`, the locks held and every check made: the files still at
// its start go to its end, then the mark is a finished move's. Those it moved
// before a crash are at the end already; a move cut between its two steps
// (deuxNomsDUnFichier) loses its old name. When a file cannot move (one is in
// its place), every file of the plan goes back and the mark is as before.
void executer(const Operation& op, const Renvoi& plan) {
    const Emplacement& de = *plan.depuis;
    QList<Deplacement> restants;
    QList<Deplacement> faits;
    for (const Deplacement& d : tousLesFichiers(de, plan.vers)) {
        const bool prevu = plan.fichiers.contains(d.sorte);
        if (!existe(d.de)) {
            if (prevu && existe(d.vers))
                faits << d;
            continue;
        }
        if (deuxNomsDUnFichier(d.de, d.vers)) {
            annoncerEtape(QStringLiteral("retirer ") + d.de);
            if (::unlink(natif(d.de).constData()) == 0) {
                if (prevu)
                    faits << d;
                continue;
            }
        }
        restants << d;
    }
    if (plan.vers.archive)
        preparerDossier(op, dossierArchives());
    for (const Deplacement& d : std::as_const(restants))
        preparerDossier(op, QFile::decodeName(disque::dossierDe(natif(d.vers))));
    deplacerTout(op, restants, faits, [&] { poserRenvoi(de.nom, de); });
    finir(plan);
}

int delai(Attente attente) {
    return attente == Attente::Oui ? VerrouFichiers::attenteHabituelle : 0;
}

// Why a plan read in a mark may not be carried out, checked as the move that
// wrote it was: the new name one registration accepts, every folder one of
// the class. Empty when it may.
QString raisonDeRefus(const Renvoi& plan) {
    const Emplacement& de = *plan.depuis;
    if (de.nom != plan.vers.nom)
        if (const QString refus = refusDestination(plan.vers, de.nom); !refus.isEmpty())
            return QStringLiteral("« %1 » est un prénom que l'inscription refuserait (%2)")
                .arg(cite(plan.vers.nom), refus);
    return dossierHorsDeLaClasse(de, plan.vers);
}

// A plan that may not be carried out is undone: what it moved goes back, when
// its folders are the class's, and the mark is as before the move. Throws
// FicheError saying why, and whether it stays to be finished.
[[noreturn]] void annulerPlan(const Operation& op, const Renvoi& plan, const QString& pourquoi) {
    const Emplacement& de = *plan.depuis;
    QString message = QStringLiteral("%1 : %2.").arg(op.echec, pourquoi);
    if (dossierHorsDeLaClasse(de, plan.vers).isEmpty() && rendre(dejaDeplaces(plan), message))
        conclureAnnulation([&] { poserRenvoi(de.nom, de); }, message);
    else
        message += QStringLiteral(" Le déplacement de ses fichiers reste à terminer.");
    throw FicheError(message);
}

// The plan of `nom`'s mark carried out under the locks of both names, the
// registrations lock held by the caller. False when a lock was busy and
// `attente` says not to wait.
bool reprendreSous(const QString& nom, Attente attente) {
    const std::optional<Renvoi> vu = lireMarque(nom);
    if (!vu || !vu->depuis)
        return true;
    std::optional<VerrouFichiers> eleve;
    std::optional<VerrouFichiers> second;
    try {
        eleve.emplace(VerrouFichiers::deEleve(nom), cheminFiche(nom), nom, delai(attente));
        if (cleDeNom(vu->vers.nom) != cleDeNom(nom))
            second.emplace(VerrouFichiers::deEleve(vu->vers.nom), cheminFiche(vu->vers.nom),
                           vu->vers.nom, delai(attente));
    } catch (const FicheError&) {
        if (attente == Attente::Non)
            return false;
        throw;
    }
    // Read again under the locks: another copy may have finished it meanwhile.
    const std::optional<Renvoi> plan = lireMarque(nom);
    if (!plan || !plan->depuis)
        return true;
    if (plan->vers != vu->vers)
        return false; // not the names locked: the next access takes it up
    const Operation op = operationDe(*plan->depuis, plan->vers);
    eleve->verifier();
    if (second)
        second->verifier();
    if (const QString pourquoi = raisonDeRefus(*plan); !pourquoi.isEmpty())
        annulerPlan(op, *plan, pourquoi);
    executer(op, *plan);
    return true;
}

// The names whose mark holds a plan.
QStringList nomsAvecPlan() {
    const QString suffixe = QStringLiteral(".renvoi");
    QStringList noms;
    for (const QString& fichier :
         QDir(dossierTravail()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!fichier.endsWith(suffixe))
            continue;
        const QString nom = fichier.chopped(suffixe.size());
        const std::optional<Renvoi> marque = lireMarque(nom);
        if (marque && marque->depuis)
            noms << nom;
    }
    return noms;
}

} // namespace

Operation operationDe(const Emplacement& de, const Emplacement& vers) {
    if (vers.archive)
        return {QStringLiteral("La fiche de %1 n'a pas été mise aux archives").arg(de.nom)};
    if (de.archive)
        return {QStringLiteral("La fiche de %1 n'a pas été sortie des archives").arg(de.nom)};
    return {QStringLiteral("Le prénom de %1 n'a pas été changé en « %2 »").arg(de.nom, vers.nom)};
}

QByteArray natif(const QString& chemin) {
    return QFile::encodeName(chemin);
}

bool existe(const QString& chemin) {
    struct stat st {};
    return ::lstat(natif(chemin).constData(), &st) == 0;
}

bool estUnLien(const QString& chemin) {
    struct stat st {};
    return ::lstat(natif(chemin).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QList<Deplacement> tousLesFichiers(const Emplacement& de, const Emplacement& vers) {
    return {{cheminParametres(de), cheminParametres(vers), sortesDeFichiers[0]},
            {cheminJournal(de), cheminJournal(vers), sortesDeFichiers[1]},
            {cheminFiche(de), cheminFiche(vers), sortesDeFichiers[2]}};
}

QList<Deplacement> fichiersDe(const Emplacement& de, const Emplacement& vers) {
    QList<Deplacement> liste;
    for (const Deplacement& d : tousLesFichiers(de, vers))
        if (existe(d.de))
            liste << d;
    return liste;
}

[[noreturn]] void refuser(const Operation& op, const QString& pourquoi) {
    throw FicheError(QStringLiteral("%1 : %2. Rien n'a changé.").arg(op.echec, pourquoi));
}

QString enSuite(QString phrase) {
    if (phrase.endsWith(QLatin1Char('.')))
        phrase.chop(1);
    if (!phrase.isEmpty())
        phrase[0] = phrase[0].toLower();
    return phrase;
}

void verifierCibles(const Operation& op, const QList<Deplacement>& liste) {
    for (const Deplacement& d : liste)
        if (existe(d.vers) && !disque::memeFichier(natif(d.de), natif(d.vers)))
            refuser(op, QStringLiteral("le fichier « %1 » existe déjà").arg(d.vers));
}

void verifierDossiers(const Operation& op, const Emplacement& de, const Emplacement& vers) {
    if (const QString pourquoi = dossierHorsDeLaClasse(de, vers); !pourquoi.isEmpty())
        refuser(op, pourquoi);
}

void preparerDossier(const Operation& op, const QString& dossier) {
    const QByteArray entree = natif(dossier).chopped(1);
    if (const int err = disque::creerDossier(entree); err != 0)
        refuser(op, QStringLiteral("le dossier « %1 » ne peut pas être créé (%2)")
                        .arg(dossier, disque::raisonSysteme(err)));
    const QFileInfo info(QFile::decodeName(entree));
    // A pupil registered under that name before the game kept it for itself.
    if (info.isFile() && QDir::cleanPath(info.path()) == QDir::cleanPath(dossierEleves))
        refuser(op, QStringLiteral("un élève s'appelle « %1 », le nom d'un dossier du jeu : "
                                   "changez d'abord son prénom")
                        .arg(info.fileName()));
    if (!info.isDir() || !dansLeDossierEleves(info.canonicalFilePath()))
        refuser(op, QStringLiteral("« %1 » n'est pas un dossier de la classe").arg(dossier));
}

void deplacerTout(const Operation& op, const QList<Deplacement>& liste,
                  const QList<Deplacement>& avant, const std::function<void()>& annuler) {
    for (qsizetype faits = 0; faits < liste.size(); ++faits) {
        const Deplacement& d = liste[faits];
        annoncerEtape(QStringLiteral("déplacer ") + d.de);
        if (const int err = disque::deplacerSansRemplacer(natif(d.de), natif(d.vers)); err != 0) {
            QString message = QStringLiteral("%1 : le fichier « %2 » n'a pas pu être déplacé vers "
                                             "« %3 » (%4).")
                                  .arg(op.echec, d.de, d.vers,
                                       err == EEXIST ? QStringLiteral("un fichier y est déjà")
                                                     : disque::raisonSysteme(err));
            // A file left at the new place keeps the plan that leads to it, for
            // the next access to finish.
            if (rendre(avant + liste.first(faits), message))
                conclureAnnulation(annuler, message);
            throw FicheError(message);
        }
    }
    for (const QList<Deplacement>* l : {&avant, &liste})
        for (const Deplacement& d : *l) {
            disque::synchroniserDossier(disque::dossierDe(natif(d.de)));
            disque::synchroniserDossier(disque::dossierDe(natif(d.vers)));
        }
}

void deplacerEleve(const Operation& op, const Emplacement& de, const Emplacement& vers,
                   const QList<Deplacement>& liste) {
    Renvoi plan{vers, de, {}};
    for (const Deplacement& d : liste)
        plan.fichiers << d.sorte;
    // The plan first: when it cannot be written, nothing has moved.
    annoncerEtape(QStringLiteral("renvoi"));
    try {
        ecrireRenvoi(de.nom, plan);
    } catch (const FicheError& e) {
        refuser(op, enSuite(e.message()));
    }
    executer(op, plan);
}

bool terminerDeplacement(const QString& nom, Attente attente) {
    const std::optional<Renvoi> vu = lireMarque(nom);
    if (!vu || !vu->depuis)
        return true;
    std::optional<VerrouFichiers> inscriptions;
    try {
        inscriptions.emplace(VerrouFichiers::desInscriptions(), cheminFiche(nom), nom,
                             delai(attente));
    } catch (const FicheError&) {
        if (attente == Attente::Non)
            return false;
        throw;
    }
    return reprendreSous(nom, attente);
}

QList<DeplacementEnPanne> terminerDeplacementsSous(Attente attente) {
    QList<DeplacementEnPanne> pannes;
    for (const QString& nom : nomsAvecPlan()) {
        const std::optional<Renvoi> plan = lireMarque(nom);
        if (!plan || !plan->depuis)
            continue;
        try {
            reprendreSous(nom, attente);
        } catch (const FicheError& e) {
            const std::optional<Renvoi> reste = lireMarque(nom);
            pannes << DeplacementEnPanne{*plan->depuis, plan->vers, e.message(),
                                         reste && reste->depuis};
        }
    }
    return pannes;
}

QList<DeplacementEnPanne> terminerDeplacementsLaisses() {
    if (nomsAvecPlan().isEmpty())
        return {};
    try {
        const VerrouFichiers inscriptions(VerrouFichiers::desInscriptions(), dossierTravail(),
                                          QString(), 0);
        return terminerDeplacementsSous(Attente::Non);
    } catch (const FicheError&) {
        return {}; // another copy registers or moves a pupil: it finishes them itself
    }
}

void refuserSiEnPanne(const Operation& op, const QList<DeplacementEnPanne>& pannes,
                      const QString& nom) {
    const QString cle = cleDeNom(nom);
    for (const DeplacementEnPanne& p : pannes)
        if (p.enCours && (cleDeNom(p.de.nom) == cle || cleDeNom(p.vers.nom) == cle))
            refuser(op, QStringLiteral("un déplacement de ses fichiers, interrompu, n'a pas pu "
                                       "être terminé (%1)")
                            .arg(enSuite(p.message)));
}

} // namespace players
