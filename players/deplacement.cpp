#include "players/deplacement.h"

#include "players/fichiers.h"
#include "players/journal.h"

#include "disque/dossier.h"
#include "disque/systeme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace players {

namespace {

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

} // namespace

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

QList<Deplacement> fichiersDe(const Emplacement& de, const Emplacement& vers) {
    QList<Deplacement> liste{{cheminFiche(de), cheminFiche(vers)}};
    for (const Deplacement& d : {Deplacement{cheminParametres(de), cheminParametres(vers)},
                                 Deplacement{cheminJournal(de), cheminJournal(vers)}})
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
                  const std::function<void()>& annuler) {
    qsizetype faits = 0;
    for (; faits < liste.size(); ++faits) {
        const Deplacement& d = liste[faits];
        if (const int err = disque::deplacerSansRemplacer(natif(d.de), natif(d.vers)); err != 0) {
            QString message = QStringLiteral("%1 : le fichier « %2 » n'a pas pu être déplacé vers "
                                             "« %3 » (%4).")
                                  .arg(op.echec, d.de, d.vers,
                                       err == EEXIST ? QStringLiteral("un fichier y est déjà")
                                                     : disque::raisonSysteme(err));
            bool intact = true;
            for (qsizetype i = faits - 1; i >= 0; --i) {
                const Deplacement& r = liste[i];
                if (const int e = disque::deplacerSansRemplacer(natif(r.vers), natif(r.de));
                    e != 0) {
                    intact = false;
                    message += QStringLiteral(" Attention : « %1 » n'a pas pu revenir à sa place "
                                              "(%2) ; il est resté « %3 ».")
                                   .arg(r.de, disque::raisonSysteme(e), r.vers);
                }
            }
            // A record left at the new place keeps the mark that leads to it.
            if (intact) {
                annuler();
                message += QStringLiteral(" Rien n'a changé.");
            }
            throw FicheError(message);
        }
    }
    for (const Deplacement& d : liste) {
        disque::synchroniserDossier(disque::dossierDe(natif(d.de)));
        disque::synchroniserDossier(disque::dossierDe(natif(d.vers)));
    }
}

} // namespace players
