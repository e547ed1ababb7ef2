// Registering, renaming, archiving and restoring pupils, and the report of a
// class list's import.
#include "players/gestion.h"

#include "players/archivage.h"
#include "players/deplacement.h"
#include "players/effacement.h"
#include "players/eleves.h"
#include "players/fichiers.h"
#include "players/renvoi.h"
#include "players/stockage.h"

#include "disque/systeme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace players {

// ---- Registering ----

NomExamine inscrireEleve(const QString& saisie) {
    for (const QString& dossier : {dossierEleves, dossierParam})
        if (!QFileInfo(dossier).isDir())
            QDir().mkdir(dossier);
    NomExamine examen = examinerNom(saisie, listerEntrees(dossierEleves));
    if (examen.refus != RefusNom::Aucun)
        return examen;
    if (!inscrireFiche(examen.nom, contenuInscription(QStringLiteral("1")))) {
        // Another copy was first, with this name or one equal to it but for case.
        examen.refus = RefusNom::Existant;
        const QString cle = cleDeNom(examen.nom);
        for (const QString& entree : listerEntrees(dossierEleves))
            if (cleDeNom(entree) == cle)
                examen.semblable = entree;
    }
    return examen;
}

namespace {

// Runs `travail(i)` for each i below n, each on a thread of its own, and
// waits for all. The flushes of files written together reach the disk
// together: sixteen registrations take hardly longer than one, on a local
// disk as on a share. `travail` throws nothing.
template <class Travail> void enParallele(qsizetype n, const Travail& travail) {
    std::vector<std::thread> fils;
    qsizetype i = 1;
    try {
        for (; i < n; ++i)
            fils.emplace_back([&travail, i] { travail(i); });
    } catch (const std::system_error&) {
        // No thread to be had: the rest on this one.
    }
    for (qsizetype j = i; j < n; ++j)
        travail(j);
    if (n > 0)
        travail(0);
    for (std::thread& f : fils)
        f.join();
}

// A name the examination refused: a pupil already there (named earlier in the
// list or not), or a refusal with its reason.
void classerRefus(EleveImporte& e, const NomExamine& examen, const QSet<QString>& nommes) {
    if (examen.refus == RefusNom::Existant && !examen.semblable.isEmpty() &&
        QFileInfo(cheminFiche(examen.semblable)).isFile()) {
        e.issue = Issue::DejaInscrit;
        e.nom = examen.semblable;
        e.doublon = nommes.contains(examen.semblable);
    } else if (examen.refus == RefusNom::Existant && !examen.semblable.isEmpty()) {
        // A folder of the game ("Param", "Journal"…), not a pupil.
        e.raison = texteRefus(RefusNom::NeDesignePasDeFichier);
    } else {
        e.raison = texteRefus(examen.refus);
    }
}

// The state of an import between two groups of names.
struct Import {
    const QStringList& noms;
    QList<EleveImporte> eleves;
    NomsPris pris;        // every entry seen, with its keys
    QSet<QString> nommes; // the pupils this list named so far, registered or found
    const QByteArray fiche = contenuInscription(QStringLiteral("1"));
};

// The next names, up to nomsParLot, under one hold of the registrations'
// lock: the folder listed again for what another copy registered meanwhile,
// each name examined against what is taken, those accepted registered
// together. A name taken for one accepted in this group ends the group: it
// is judged in the next one, once that one is registered or has failed.
void importerLot(Import& im) {
    const qsizetype debut = im.eleves.size();
    const QString premier = im.noms[debut].trimmed();
    std::optional<Verrou> verrou;
    try {
        verrou.emplace(VerrouFichiers::desInscriptions(), cheminFiche(premier), premier);
    } catch (const FicheError& err) {
        im.eleves << EleveImporte{im.noms[debut], {}, Issue::Refuse, err.message(), false};
        return;
    }
    // A move a copy left unfinished first (players/deplacement.h): her names
    // are not given to a pupil of the list.
    for (const DeplacementEnPanne& panne : terminerDeplacementsSous(Attente::Oui))
        if (panne.enCours)
            for (const Emplacement& nom : {panne.de, panne.vers})
                if (!nom.archive)
                    im.pris.ajouter(nom.nom);
    im.pris.ajouter(listerEntrees(dossierEleves));
    // The name of an erase still to finish: not given to a pupil of the list.
    im.pris.ajouter(terminerEffacementsEnAttente());

    struct AInscrire {
        qsizetype rang;
        QString nom;
        bool fait = false;
        QString erreur;
    };
    std::vector<AInscrire> lot;
    NomsPris duLot;
    for (qsizetype i = debut; i < im.noms.size() && i - debut < nomsParLot; ++i) {
        const NomExamine examen = examinerNom(im.noms[i], im.pris);
        EleveImporte e{im.noms[i], {}, Issue::Refuse, {}, false};
        if (examen.refus == RefusNom::Aucun) {
            if (!duLot.semblable(examen.nom).isEmpty())
                break;
            duLot.ajouter(examen.nom);
            lot.push_back({i, examen.nom, false, {}});
            e.issue = Issue::Inscrit;
            e.nom = examen.nom;
        } else {
            classerRefus(e, examen, im.nommes);
            if (!e.nom.isEmpty())
                im.nommes.insert(e.nom);
        }
        im.eleves << e;
    }

    enParallele(qsizetype(lot.size()), [&](qsizetype k) {
        AInscrire& a = lot[size_t(k)];
        try {
            a.fait = inscrireFicheSous(a.nom, im.fiche, *verrou);
        } catch (const FicheError& err) {
            a.erreur = err.message();
        } catch (const std::exception& err) {
            a.erreur = QString::fromLocal8Bit(err.what());
        }
    });

    for (const AInscrire& a : lot) {
        EleveImporte& e = im.eleves[a.rang];
        if (!a.erreur.isEmpty()) {
            e = EleveImporte{e.saisie, {}, Issue::Refuse, a.erreur, false};
            continue;
        }
        im.pris.ajouter(a.nom);
        if (!a.fait) {
            // A file of that very name, made without the lock.
            NomExamine examen{a.nom, RefusNom::Existant, a.nom};
            e = EleveImporte{e.saisie, {}, Issue::Refuse, {}, false};
            classerRefus(e, examen, im.nommes);
        }
        if (!e.nom.isEmpty())
            im.nommes.insert(e.nom);
    }
}

} // namespace

QList<EleveImporte> importerEleves(const QStringList& noms, const SuiviImport& suivi) {
    for (const QString& dossier : {dossierEleves, dossierParam})
        if (!QFileInfo(dossier).isDir())
            QDir().mkdir(dossier);
    Import im{noms, {}, NomsPris(), {}};
    im.eleves.reserve(noms.size());
    while (im.eleves.size() < noms.size()) {
        if (suivi.arreter && suivi.arreter())
            break;
        importerLot(im);
        if (suivi.avance)
            suivi.avance(int(im.eleves.size()), int(noms.size()));
    }
    return im.eleves;
}

QString rapportImport(const QString& fichier, const ListeClasse& liste,
                      const QList<EleveImporte>& eleves) {
    if (!liste.refus.isEmpty())
        return QStringLiteral("La liste « %1 » n'a pas été lue : %2. Personne n'a été inscrit.")
            .arg(fichier, liste.refus);
    const qsizetype lus = std::max(liste.noms.size(), eleves.size());
    QString lu = lus == 1 ? QStringLiteral("Liste « %1 » : 1 prénom lu").arg(fichier)
                          : QStringLiteral("Liste « %1 » : %2 prénoms lus").arg(fichier).arg(lus);
    QStringList texte;
    if (!liste.titre.isEmpty())
        lu += QStringLiteral(" ; la première ligne, « %1 », est un titre de colonne : elle a été "
                             "laissée de côté")
                  .arg(cite(liste.titre));
    texte << lu + QLatin1Char('.');

    // Stopped with "Annuler": where, and how to go on.
    if (const qsizetype restants = liste.noms.size() - eleves.size(); restants > 0) {
        QString arret;
        if (eleves.isEmpty()) {
            arret = QStringLiteral("Import arrêté avec « Annuler » avant le premier prénom : "
                                   "personne n'a été inscrit. Importez de nouveau la liste pour "
                                   "inscrire ses élèves.");
        } else {
            const QString faits = eleves.size() == 1
                                      ? QStringLiteral("1 prénom")
                                      : QStringLiteral("%1 prénoms").arg(eleves.size());
            const QString suivant = cite(liste.noms[eleves.size()].trimmed());
            arret = QStringLiteral("Import arrêté avec « Annuler » après %1 sur %2 : les élèves "
                                   "inscrits jusque-là le restent. ")
                        .arg(faits)
                        .arg(lus);
            arret += restants == 1
                         ? QStringLiteral("Le dernier prénom, « %1 », n'a pas été traité : "
                                          "importez de nouveau la liste pour l'inscrire")
                               .arg(suivant)
                         : QStringLiteral("Les %1 prénoms suivants, à partir de « %2 », n'ont "
                                          "pas été traités : importez de nouveau la liste pour "
                                          "les inscrire")
                               .arg(restants)
                               .arg(suivant);
            arret += QStringLiteral(" (les élèves déjà inscrits y seront reconnus).");
        }
        texte << QString() << arret;
    }

    // The names registered in one paragraph (forty of them fit a small screen);
    // the others each on its line, with what became of it.
    QStringList inscrits;
    for (const EleveImporte& e : eleves)
        if (e.issue == Issue::Inscrit)
            inscrits << cite(e.nom);
    if (!inscrits.isEmpty())
        texte << QString()
              << QStringLiteral("Inscrits (%1) : %2")
                         .arg(inscrits.size())
                         .arg(inscrits.join(QStringLiteral(", ")))
                     // no full stop after a name cut short, nor after an initial's
                     + (inscrits.last().endsWith(QChar(0x2026)) ||
                                inscrits.last().endsWith(QLatin1Char('.'))
                            ? QString()
                            : QStringLiteral("."));
    const auto partie = [&](Issue issue, const QString& titre, const auto& ligne) {
        QStringList lignes;
        for (const EleveImporte& e : eleves)
            if (e.issue == issue)
                lignes << QStringLiteral("  • ") + ligne(e);
        if (lignes.isEmpty())
            return;
        texte << QString() << QStringLiteral("%1 (%2) :").arg(titre).arg(lignes.size());
        texte << lignes;
    };
    partie(Issue::DejaInscrit, QStringLiteral("Déjà inscrits"), [](const EleveImporte& e) {
        QString l = cite(e.saisie.trimmed());
        if (e.doublon)
            l += QStringLiteral(" (deux fois dans la liste)");
        else if (e.nom != e.saisie.trimmed())
            l += QStringLiteral(" (inscrit sous « %1 »)").arg(cite(e.nom));
        return l;
    });
    partie(Issue::Refuse, QStringLiteral("Refusés"), [](const EleveImporte& e) {
        return QStringLiteral("%1 : %2").arg(cite(e.saisie.trimmed()), e.raison);
    });
    if (lus == 0)
        texte << QString()
              << QStringLiteral("Aucun prénom dans ce fichier : personne n'a été "
                                "inscrit.");
    return texte.join(QLatin1Char('\n'));
}

// ---- Their words for the teacher ----

QString raisonRefus(const NomExamine& examen) {
    if (examen.refus == RefusNom::Existant && !examen.semblable.isEmpty()) {
        if (QFileInfo(cheminFiche(examen.semblable)).isFile())
            return QStringLiteral("un élève s'appelle déjà « %1 »").arg(cite(examen.semblable));
        return QStringLiteral("« %1 » est un nom réservé au jeu").arg(cite(examen.semblable));
    }
    return enSuite(texteRefus(examen.refus));
}

QString bilanDeplacements(const QString& titreFaits, const QStringList& faits,
                          const QString& titreEchecs, const QStringList& echecs) {
    QStringList texte;
    if (!faits.isEmpty())
        texte << QStringLiteral("%1 (%2) : %3.")
                     .arg(titreFaits)
                     .arg(faits.size())
                     .arg(faits.join(QStringLiteral(", ")));
    if (!echecs.isEmpty()) {
        if (!texte.isEmpty())
            texte << QString();
        texte << QStringLiteral("%1 (%2) :").arg(titreEchecs).arg(echecs.size());
        for (const QString& e : echecs)
            texte << QStringLiteral("• ") + e;
    }
    return texte.join(QLatin1Char('\n'));
}

// ---- Renaming, archiving ----

// Each operation takes the registrations lock first and finishes the moves a
// copy left unfinished, so that the files it looks at are where their last
// move put them; then the pupil's locks, in the order every mover takes them.

NomExamine renommerEleve(const QString& ancien, const QString& saisie) {
    Operation op{QStringLiteral("Le prénom de %1 n'a pas été changé").arg(ancien)};
    return sousVerrous(op, [&]() -> NomExamine {
        const VerrouFichiers inscriptions(VerrouFichiers::desInscriptions(), cheminFiche(ancien),
                                          ancien);
        const QList<DeplacementEnPanne> pannes = terminerDeplacementsSous(Attente::Oui);
        refuserSiEnPanne(op, pannes, ancien);
        if (!nomAutorise(ancien) || !existe(cheminFiche(ancien)))
            refuser(op, QStringLiteral("sa fiche « %1 » n'existe plus").arg(cheminFiche(ancien)));
        QStringList entrees = listerEntrees(dossierEleves);
        entrees.removeAll(ancien);
        const NomExamine examen = examinerNom(saisie, entrees);
        if (examen.refus != RefusNom::Aucun || examen.nom == ancien)
            return examen;
        const QString& nouveau = examen.nom;
        op.echec =
            QStringLiteral("Le prénom de %1 n'a pas été changé en « %2 »").arg(ancien, nouveau);
        refuserSiEnPanne(op, pannes, nouveau);
        refuserSiEffacementEnAttente(op.echec, terminerEffacementsEnAttente(), nouveau);

        const VerrouFichiers eleve(VerrouFichiers::deEleve(ancien), cheminFiche(ancien), ancien);
        // A name changed only in case has one lock on a file system that
        // ignores case: taken twice, it would wait for itself.
        std::optional<VerrouFichiers> second;
        if (cleDeNom(nouveau) != cleDeNom(ancien))
            second.emplace(VerrouFichiers::deEleve(nouveau), cheminFiche(nouveau), nouveau);
        const Emplacement de{ancien, false};
        const Emplacement vers{nouveau, false};
        const QList<Deplacement> liste = fichiersDe(de, vers);
        verifierDossiers(op, de, vers);
        verifierCibles(op, liste);
        inscriptions.verifier();
        eleve.verifier();
        if (second)
            second->verifier();
        deplacerEleve(op, de, vers, liste);
        return examen;
    });
}

void archiverEleve(const QString& nom) {
    const Operation op{QStringLiteral("La fiche de %1 n'a pas été mise aux archives").arg(nom)};
    sousVerrous(op, [&] {
        const VerrouFichiers inscriptions(VerrouFichiers::desInscriptions(), cheminFiche(nom), nom);
        refuserSiEnPanne(op, terminerDeplacementsSous(Attente::Oui), nom);
        const VerrouFichiers eleve(VerrouFichiers::deEleve(nom), cheminFiche(nom), nom);
        if (!nomAutorise(nom) || !existe(cheminFiche(nom)))
            refuser(op, QStringLiteral("sa fiche « %1 » n'existe plus").arg(cheminFiche(nom)));
        const QString cle = cleDeNom(nom);
        for (const QString& archive : listerEleves(dossierArchives()))
            if (cleDeNom(archive) == cle)
                refuser(op, QStringLiteral("les archives ont déjà une fiche « %1 ». Pour archiver "
                                           "celle de la classe, changez d'abord son prénom (par "
                                           "exemple « %2 B. »)")
                                .arg(archive, nom));
        const Emplacement de{nom, false};
        const Emplacement vers{nom, true};
        const QList<Deplacement> liste = fichiersDe(de, vers);
        // A link would lead elsewhere once moved to another folder.
        for (const Deplacement& d : liste)
            if (estUnLien(d.de))
                refuser(op, QStringLiteral("« %1 » est un lien ; déplacez-le à la main").arg(d.de));
        verifierDossiers(op, de, vers);
        preparerDossier(op, dossierArchives());
        for (const Deplacement& d : liste)
            preparerDossier(op, QFile::decodeName(disque::dossierDe(natif(d.vers))));
        verifierCibles(op, liste);
        inscriptions.verifier();
        eleve.verifier();
        deplacerEleve(op, de, vers, liste);
        // The day, for the archives' window; she is archived without it.
        try {
            noterDateArchive(nom, QDate::currentDate());
        } catch (const FicheError&) {
        }
    });
}

QStringList listerArchives() {
    QStringList noms = listerEleves(dossierArchives());
    trierNoms(noms);
    return noms;
}

NomExamine restaurerEleve(const QString& nom) {
    const Operation op{QStringLiteral("La fiche de %1 n'a pas été sortie des archives").arg(nom)};
    return sousVerrous(op, [&]() -> NomExamine {
        const VerrouFichiers inscriptions(VerrouFichiers::desInscriptions(), cheminFiche(nom), nom);
        refuserSiEnPanne(op, terminerDeplacementsSous(Attente::Oui), nom);
        refuserSiEffacementEnAttente(op.echec, terminerEffacementsEnAttente(), nom);
        const VerrouFichiers eleve(VerrouFichiers::deEleve(nom), cheminFiche(nom), nom);
        if (!nomAutorise(nom) || !existe(cheminFiche({nom, true})))
            refuser(op,
                    QStringLiteral("sa fiche « %1 » n'existe plus").arg(cheminFiche({nom, true})));
        NomExamine examen = examinerNom(nom, listerEntrees(dossierEleves));
        if (examen.refus != RefusNom::Aucun)
            return examen;
        examen.nom = nom;
        const Emplacement de{nom, true};
        const Emplacement vers{nom, false};
        const QList<Deplacement> liste = fichiersDe(de, vers);
        verifierDossiers(op, de, vers);
        for (const Deplacement& d : liste)
            preparerDossier(op, QFile::decodeName(disque::dossierDe(natif(d.vers))));
        verifierCibles(op, liste);
        inscriptions.verifier();
        eleve.verifier();
        // Her saves go to the class again: the move leaves her no mark.
        deplacerEleve(op, de, vers, liste);
        try {
            oublierDateArchive(nom);
        } catch (const FicheError&) {
        }
        return examen;
    });
}

} // namespace players
