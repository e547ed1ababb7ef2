// Erasing a pupil wholly, crash-safe, and the erases a stopped copy left.
#include "players/effacement.h"

#include "players/archivage.h"
#include "players/deplacement.h"
#include "players/derniereimportation.h"
#include "players/eleves.h"
#include "players/fichiers.h"
#include "players/gestion.h"
#include "players/journal.h"
#include "players/noms.h"
#include "players/renvoi.h"
#include "players/stockage.h"

#include "disque/systeme.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace players {

namespace {

const QString suffixeEffacement = QStringLiteral(".effacement");
const QString suffixeRenvoi = QStringLiteral(".renvoi");

// A plan is one place: far less than this.
constexpr qsizetype tailleEffacementMax = 1024;

// The names of the work folder's files ending with `suffixe`, that end cut off.
QStringList nomsAvecSuffixe(const QString& suffixe) {
    QStringList noms;
    for (const QString& fichier :
         QDir(dossierTravail()).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (fichier.endsWith(suffixe) && fichier.size() > suffixe.size())
            noms << fichier.chopped(suffixe.size());
    return noms;
}

// Her places and the marks that lead to them. A mark leads to her when its
// first line is one of her places; the name it is the mark of is then one of
// her old names, and a place of hers while no record has it (a rename after a
// rename leaves a chain of marks). A mark of her own name in the class (left
// over beside her record) goes too. The marks come nearest her first.
struct Traces {
    QList<Emplacement> places;
    QStringList marques;
};

Traces tracesDe(const Emplacement& eleve) {
    struct Marque {
        QString nom;
        Emplacement vers;
    };
    QList<Marque> toutes;
    for (const QString& nom : nomsAvecSuffixe(suffixeRenvoi)) {
        if (!nomAutorise(nom))
            continue;
        const std::optional<Renvoi> m = lireMarque(nom);
        if (m && !m->depuis)
            toutes << Marque{nom, m->vers};
        else if (!m && !eleve.archive && nom == eleve.nom)
            toutes << Marque{nom, {}}; // her own, unreadable
    }
    Traces t{{eleve}, {}};
    for (bool encore = true; encore;) {
        encore = false;
        for (const Marque& m : std::as_const(toutes)) {
            if (t.marques.contains(m.nom))
                continue;
            const Emplacement ici{m.nom, false};
            if (!t.places.contains(m.vers) && !t.places.contains(ici))
                continue;
            t.marques << m.nom;
            encore = true;
            if (!t.places.contains(ici) && !existe(cheminFiche(ici)))
                t.places << ici;
        }
    }
    return t;
}

QList<FichierEleve> aEffacer(const Emplacement& eleve, const Traces& traces) {
    QList<FichierEleve> liste;
    const QList<FichierEleve> siens{{cheminFiche(eleve), QStringLiteral("sa fiche")},
                                    {cheminParametres(eleve), QStringLiteral("ses réglages")},
                                    {cheminJournal(eleve), QStringLiteral("son journal")}};
    for (const FichierEleve& f : siens)
        if (existe(f.chemin))
            liste << f;
    if (eleve.archive && existe(cheminDateArchive(eleve.nom)))
        liste << FichierEleve{cheminDateArchive(eleve.nom), QStringLiteral("sa date d'archivage")};
    // The farthest mark first: one cut short leaves the chain to her whole.
    for (qsizetype i = traces.marques.size() - 1; i >= 0; --i) {
        const QString& nom = traces.marques[i];
        liste << FichierEleve{
            cheminRenvoi(nom),
            nom == eleve.nom
                ? QStringLiteral("le renvoi de son prénom")
                : QStringLiteral("le renvoi de son ancien prénom « %1 »").arg(cite(nom))};
    }
    return liste;
}

QString enUneListe(const QStringList& elements) {
    if (elements.size() <= 1)
        return elements.join(QString());
    return elements.first(elements.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") +
           elements.last();
}

QString decrire(const QList<FichierEleve>& fichiers) {
    QStringList l;
    for (const FichierEleve& f : fichiers)
        l << QStringLiteral("%1 (« %2 »)").arg(f.quoi, f.chemin);
    return enUneListe(l);
}

// Her names: her own (whose lock the archives share) and the class names of
// her places, then `autres`, each once.
QStringList nomsDe(const Emplacement& eleve, const Traces& traces, const QStringList& autres = {}) {
    QStringList tous{eleve.nom};
    for (const Emplacement& p : traces.places)
        tous << p.nom;
    tous << autres;
    QSet<QString> cles;
    QStringList noms;
    for (const QString& nom : std::as_const(tous))
        if (nomAutorise(nom) && !cles.contains(cleDeNom(nom))) {
            cles.insert(cleDeNom(nom));
            noms << nom;
        }
    return noms;
}

// The locks of `noms`, in their order. Held while her files go, and let go
// after, which removes the lock files of those names a stopped copy left.
std::vector<std::unique_ptr<VerrouFichiers>> prendreVerrous(const QStringList& noms, int attente) {
    std::vector<std::unique_ptr<VerrouFichiers>> verrous;
    for (const QString& nom : noms) {
        verrous.push_back(std::make_unique<VerrouFichiers>(VerrouFichiers::deEleve(nom),
                                                           cheminFiche(nom), nom, attente));
    }
    return verrous;
}

// Her first name out of the last import's list, so that no file names her any
// more. An archived pupil's name stays while a class pupil of that name is
// there: it may be hers the list keeps for its undo. Throws FicheError.
void oublierDansImportation(const Emplacement& eleve) {
    if (eleve.archive && existe(cheminFiche(eleve.nom)))
        return;
    QStringList noms = lireDerniereImportation();
    if (noms.removeAll(eleve.nom) == 0)
        return;
    annoncerEtape(QStringLiteral("oublier dans l'importation"));
    retenirImportation(noms);
}

// Removes every file of `fichiers`, then the plan; the locks are held. A file
// that cannot go leaves the plan for the next start-up. Throws FicheError
// saying what went and what did not.
QStringList executer(const Emplacement& eleve, const QList<FichierEleve>& fichiers) {
    QList<FichierEleve> faits;
    QStringList echecs;
    QSet<QByteArray> dossiers;
    for (const FichierEleve& f : fichiers) {
        if (!existe(f.chemin))
            continue;
        annoncerEtape(QStringLiteral("effacer ") + f.chemin);
        if (::unlink(natif(f.chemin).constData()) != 0 && errno != ENOENT) {
            echecs << QStringLiteral("%1 (« %2 » : %3)")
                          .arg(f.quoi, f.chemin, disque::raisonSysteme(errno));
            continue;
        }
        faits << f;
        dossiers.insert(disque::dossierDe(natif(f.chemin)));
    }
    for (const QByteArray& d : std::as_const(dossiers))
        disque::synchroniserDossier(d);
    if (!echecs.isEmpty()) {
        QString message =
            QStringLiteral("L'effacement de %1 n'est pas terminé.").arg(texteEmplacement(eleve));
        if (!faits.isEmpty())
            message += QStringLiteral(" Effacés : %1.").arg(decrire(faits));
        message += QStringLiteral(" Pas effacés : %1. Le jeu essaiera de nouveau de les effacer "
                                  "à son prochain démarrage.")
                       .arg(enUneListe(echecs));
        throw FicheError(message);
    }
    oublierDansImportation(eleve);
    annoncerEtape(QStringLiteral("fin de l'effacement"));
    const QByteArray plan = natif(cheminEffacement(eleve.nom));
    if (::unlink(plan.constData()) == 0)
        disque::synchroniserDossier(disque::dossierDe(plan));
    QStringList chemins;
    for (const FichierEleve& f : std::as_const(faits))
        chemins << f.chemin;
    return chemins;
}

// An erase's plan: her place on its first line, then a line "nom=<name>"
// for each name whose lock the erase holds.
struct Plan {
    Emplacement eleve;
    QStringList noms;
};

QByteArray contenuPlan(const Plan& plan) {
    QByteArray contenu = texteEmplacement(plan.eleve).toUtf8() + '\n';
    for (const QString& nom : plan.noms)
        contenu += "nom=" + nom.toUtf8() + '\n';
    return contenu;
}

// The plan of `nom`'s erase; none for one that does not read.
std::optional<Plan> lirePlan(const QString& nom) {
    const QByteArray chemin = natif(cheminEffacement(nom));
    const std::optional<QByteArray> contenu =
        disque::lirePetitFichier(chemin, tailleEffacementMax + 1);
    if (!contenu || contenu->size() > tailleEffacementMax)
        return std::nullopt;
    const std::optional<Emplacement> ici = analyserRenvoi(*contenu);
    if (!ici || ici->nom != nom)
        return std::nullopt;
    Plan plan{*ici, {}};
    for (const QByteArray& ligne : contenu->split('\n'))
        if (ligne.startsWith("nom="))
            plan.noms << QString::fromUtf8(ligne.mid(4));
    return plan;
}

// The erase of `nom`'s plan carried out, the registrations' lock held.
void reprendre(const QString& nom, int attente) {
    const std::optional<Plan> plan = lirePlan(nom);
    if (!plan) {
        // Not a plan this version wrote (or one cut short before it was whole,
        // which the atomic write never leaves): nothing was erased after it.
        ::unlink(natif(cheminEffacement(nom)).constData());
        return;
    }
    const Emplacement* eleve = &plan->eleve;
    const Operation op{
        QStringLiteral("L'effacement de %1 n'a pas pu être terminé").arg(texteEmplacement(*eleve))};
    std::vector<std::unique_ptr<VerrouFichiers>> verrous;
    try {
        verrous = prendreVerrous(nomsDe(*eleve, tracesDe(*eleve), plan->noms), attente);
    } catch (const FicheError&) {
        if (attente == 0)
            return; // a copy saving for her now: the next start-up finishes it
        throw;
    }
    if (!lirePlan(nom))
        return; // finished by another copy meanwhile
    verifierDossiers(op, *eleve, *eleve);
    for (const auto& v : verrous)
        v->verifier();
    executer(*eleve, aEffacer(*eleve, tracesDe(*eleve)));
}

// Every erase left unfinished, the registrations' lock held; a sentence for
// each one that could not be finished.
QStringList terminerEffacementsSous(int attente) {
    QStringList messages;
    for (const QString& nom : nomsAvecSuffixe(suffixeEffacement)) {
        try {
            reprendre(nom, attente);
        } catch (const FicheError& e) {
            messages << e.message();
        }
    }
    return messages;
}

} // namespace

QString cheminEffacement(const QString& nom) {
    return dossierTravail() + nom + suffixeEffacement;
}

QList<FichierEleve> fichiersAEffacer(const Emplacement& eleve) {
    if (!nomAutorise(eleve.nom))
        return {};
    return aEffacer(eleve, tracesDe(eleve));
}

QString questionEffacement(const Emplacement& eleve) {
    QStringList quoi;
    QStringList renvois;
    for (const FichierEleve& f : fichiersAEffacer(eleve)) {
        if (f.chemin.endsWith(suffixeRenvoi))
            renvois << f.quoi;
        else
            quoi << f.quoi;
    }
    if (renvois.size() == 1)
        quoi << renvois.first();
    else if (renvois.size() > 1)
        quoi
            << QStringLiteral("les %1 renvois qui gardent ses anciens prénoms").arg(renvois.size());
    QString texte = eleve.archive ? QStringLiteral("Effacer %1 des archives ?").arg(eleve.nom)
                                  : QStringLiteral("Effacer %1 ?").arg(eleve.nom);
    if (quoi.isEmpty())
        return texte + QStringLiteral(" Aucun fichier de cet élève n'a été trouvé.");
    QString liste = enUneListe(quoi);
    liste[0] = liste[0].toUpper();
    return texte + QLatin1Char(' ') + liste +
           (quoi.size() == 1 && !quoi.first().startsWith(QLatin1String("ses"))
                ? QStringLiteral(" sera effacé")
                : QStringLiteral(" seront effacés")) +
           QStringLiteral(" définitivement, sans aucun moyen de les retrouver.");
}

namespace {

// An erase stopped midway: its message says what went and what did not,
// which no "nothing changed" may follow.
struct EffacementPartiel {
    QString message;
};

QStringList effacerSousVerrous(const Operation& op, const Emplacement& eleve);

} // namespace

QStringList effacerEleve(const Emplacement& eleve) {
    const Operation op{
        QStringLiteral("L'effacement de %1 n'a pas été fait").arg(texteEmplacement(eleve))};
    try {
        return effacerSousVerrous(op, eleve);
    } catch (const EffacementPartiel& e) {
        throw FicheError(e.message);
    }
}

namespace {

QStringList effacerSousVerrous(const Operation& op, const Emplacement& eleve) {
    return sousVerrous(op, [&]() -> QStringList {
        if (!nomAutorise(eleve.nom))
            refuser(op, QStringLiteral("« %1 » ne désigne aucun élève").arg(cite(eleve.nom)));
        const VerrouFichiers inscriptions(VerrouFichiers::desInscriptions(), cheminFiche(eleve),
                                          eleve.nom);
        refuserSiEnPanne(op, terminerDeplacementsSous(Attente::Oui), eleve.nom);
        terminerEffacementsSous(VerrouFichiers::attenteHabituelle);
        const QStringList noms = nomsDe(eleve, tracesDe(eleve));
        const auto verrous = prendreVerrous(noms, VerrouFichiers::attenteHabituelle);
        const QList<FichierEleve> fichiers = aEffacer(eleve, tracesDe(eleve));
        if (std::none_of(fichiers.begin(), fichiers.end(),
                         [](const FichierEleve& f) { return !f.chemin.endsWith(suffixeRenvoi); }))
            refuser(op, QStringLiteral("aucun fichier de %1 n'a été trouvé (sa fiche serait "
                                       "« %2 »)")
                            .arg(eleve.nom, cheminFiche(eleve)));
        verifierDossiers(op, eleve, eleve);
        inscriptions.verifier();
        for (const auto& v : verrous)
            v->verifier();
        // The plan first: when it cannot be written, nothing is erased.
        annoncerEtape(QStringLiteral("plan de l'effacement"));
        try {
            ecrireDansTravail(cheminEffacement(eleve.nom), contenuPlan({eleve, noms}), eleve.nom);
        } catch (const FicheError& e) {
            refuser(op, enSuite(e.message()));
        }
        try {
            return executer(eleve, fichiers);
        } catch (const FicheError& e) {
            throw EffacementPartiel{e.message()}; // worded already: what went, what did not
        }
    });
}

} // namespace

QStringList effacerEleve(const QString& nom) {
    return effacerEleve(Emplacement{nom, false});
}

EleveCherche chercherEleve(const QString& saisie) {
    QString nom = saisie.trimmed();
    bool seulementArchives = false;
    const QString prefixe = nomDossierArchives + QLatin1Char('/');
    if (nom.startsWith(prefixe)) {
        nom = nom.mid(prefixe.size());
        seulementArchives = true;
    }
    const auto decrire = [](const Emplacement& e) {
        return QStringLiteral("%1 (%2)").arg(e.nom, e.archive ? QStringLiteral("archives")
                                                              : QStringLiteral("classe"));
    };
    QList<Emplacement> tous;
    QList<Emplacement> candidats;
    for (const bool archive : {false, true}) {
        if (archive == false && seulementArchives)
            continue;
        QStringList noms = archive ? listerArchives() : listerEleves(dossierEleves);
        trierNoms(noms);
        for (const QString& n : std::as_const(noms)) {
            if (!nomAutorise(n))
                continue;
            tous << Emplacement{n, archive};
            if (n == nom || NomsPris(QStringList{n}).semblable(nom) == n)
                candidats << Emplacement{n, archive};
        }
    }
    // The very name typed wins over names only like it.
    QList<Emplacement> memes;
    for (const Emplacement& e : std::as_const(candidats))
        if (e.nom == nom)
            memes << e;
    if (memes.size() == 1)
        return {memes.first(), {}};
    if (memes.isEmpty() && candidats.size() == 1)
        return {candidats.first(), {}};
    QStringList liste;
    for (const Emplacement& e : std::as_const(memes.isEmpty() ? candidats : memes))
        liste << decrire(e);
    if (!liste.isEmpty())
        return {std::nullopt,
                QStringLiteral("« %1 » peut désigner plusieurs élèves : %2. Écrivez le prénom "
                               "exact, ou Archives/PRÉNOM pour un élève archivé.")
                    .arg(cite(saisie), liste.join(QStringLiteral(", ")))};
    for (const Emplacement& e : std::as_const(tous))
        liste << decrire(e);
    return {std::nullopt,
            liste.isEmpty()
                ? QStringLiteral("Aucun élève ne s'appelle « %1 » : la classe n'a aucun élève.")
                      .arg(cite(saisie))
                : QStringLiteral("Aucun élève ne s'appelle « %1 ». Les élèves sont : %2.")
                      .arg(cite(saisie), liste.join(QStringLiteral(", ")))};
}

QStringList terminerEffacementsEnAttente() {
    terminerEffacementsSous(VerrouFichiers::attenteHabituelle);
    return nomsAvecSuffixe(suffixeEffacement);
}

void refuserSiEffacementEnAttente(const QString& echec, const QStringList& enAttente,
                                  const QString& nom) {
    const QString cle = cleDeNom(nom);
    for (const QString& n : enAttente)
        if (cleDeNom(n) == cle)
            throw FicheError(QStringLiteral("%1 : l'effacement d'un élève nommé %2 n'est pas "
                                            "terminé (le jeu le termine au prochain démarrage) ; "
                                            "ce prénom ne peut pas être pris avant.")
                                 .arg(echec, n));
}

QStringList terminerEffacementsLaisses() {
    if (nomsAvecSuffixe(suffixeEffacement).isEmpty())
        return {};
    try {
        const VerrouFichiers inscriptions(VerrouFichiers::desInscriptions(), dossierTravail(),
                                          QString(), 0);
        return terminerEffacementsSous(0);
    } catch (const FicheError&) {
        return {}; // another copy registers, moves or erases: it finishes them itself
    }
}

} // namespace players
