// Renaming, archiving and restoring a pupil by moving her files together, and
// reading and registering a class list.
#include "players/gestion.h"

#include "players/eleves.h"
#include "players/journal.h"
#include "players/renvoi.h"
#include "players/stockage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace players {

namespace {

// ---- Reading a class list ----

// Windows' letters where Latin-1 has control characters (0x80 to 0x9F); 0:
// none there, kept as Latin-1 has it.
constexpr std::array<char16_t, 32> windows1252{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString decoder(const QByteArray& octets) {
    if (octets.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(octets.mid(3));
    const bool le = octets.startsWith("\xFF\xFE");
    if (le || octets.startsWith("\xFE\xFF")) {
        QString texte;
        texte.reserve((octets.size() - 2) / 2);
        for (qsizetype i = 2; i + 1 < octets.size(); i += 2) {
            const auto a = static_cast<uchar>(octets[i]), b = static_cast<uchar>(octets[i + 1]);
            texte += QChar(static_cast<char16_t>(le ? a | b << 8 : b | a << 8));
        }
        return texte;
    }
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString enUtf8 = utf8(octets);
    if (!utf8.hasError())
        return enUtf8;
    QString texte;
    texte.reserve(octets.size());
    for (char c : octets) {
        const auto u = static_cast<uchar>(c);
        const char16_t w = u >= 0x80 && u < 0xA0 ? windows1252[u - 0x80] : 0;
        texte += QChar(w ? w : char16_t(u));
    }
    return texte;
}

// The cells of one line cut at `separateur` (none: the whole line), quotes removed.
QStringList cellules(QStringView ligne, QChar separateur) {
    QStringList resultat;
    QString cellule;
    bool entreGuillemets = false;
    bool debutCellule = true;
    for (qsizetype i = 0; i < ligne.size(); ++i) {
        const QChar c = ligne[i];
        if (entreGuillemets) {
            if (c == u'"' && i + 1 < ligne.size() && ligne[i + 1] == u'"') {
                cellule += c;
                ++i;
            } else if (c == u'"') {
                entreGuillemets = false;
            } else {
                cellule += c;
            }
            continue;
        }
        if (c == u'"' && debutCellule && cellule.trimmed().isEmpty()) {
            entreGuillemets = true;
            cellule.clear();
            debutCellule = false;
            continue;
        }
        if (!separateur.isNull() && c == separateur) {
            resultat << cellule;
            cellule.clear();
            debutCellule = true;
            continue;
        }
        cellule += c;
        if (!c.isSpace())
            debutCellule = false;
    }
    resultat << cellule;
    return resultat;
}

// How many times `c` stands outside quotes in the line.
int horsGuillemets(QStringView ligne, QChar c) {
    int n = 0;
    bool dedans = false;
    for (QChar x : ligne) {
        if (x == u'"')
            dedans = !dedans;
        else if (x == c && !dedans)
            ++n;
    }
    return n;
}

// The separator most lines hold: ";" before a tab before ",", at equal counts.
QChar separateurDe(const QList<QStringView>& lignes) {
    QChar meilleur;
    int plus = 0;
    for (QChar c : {QChar(u';'), QChar(u'\t'), QChar(u',')}) {
        int n = 0;
        for (QStringView l : lignes)
            if (horsGuillemets(l, c) > 0)
                ++n;
        if (n > plus) {
            plus = n;
            meilleur = c;
        }
    }
    return meilleur;
}

// Lower case, without accents: "Élève" as "eleve".
QString sansAccents(const QString& texte) {
    QString s;
    for (QChar c : texte.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            s += c;
    return s.toCaseFolded();
}

bool estUnTitre(const QString& cellule) {
    static const QStringList titres{QStringLiteral("prenom"),
                                    QStringLiteral("prenoms"),
                                    QStringLiteral("nom"),
                                    QStringLiteral("noms"),
                                    QStringLiteral("eleve"),
                                    QStringLiteral("eleves"),
                                    QStringLiteral("enfant"),
                                    QStringLiteral("enfants"),
                                    QStringLiteral("nom de l'eleve"),
                                    QStringLiteral("prenom de l'eleve"),
                                    QStringLiteral("nom et prenom"),
                                    QStringLiteral("prenom et nom"),
                                    QStringLiteral("nom prenom"),
                                    QStringLiteral("prenom nom")};
    QString cle = sansAccents(cellule.simplified());
    cle.replace(QChar(0x2019), QLatin1Char('\'')); // the typographic apostrophe
    while (cle.endsWith(QLatin1Char(':')) || cle.endsWith(QLatin1Char(' ')))
        cle.chop(1);
    return titres.contains(cle);
}

QString tropGrandePourUneListe() {
    return QStringLiteral("le fichier fait plus de %1 Mo : ce n'est pas une liste de classe")
        .arg(tailleListeMax / (1024 * 1024));
}

// ---- Moving a pupil's files ----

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

// Whether both paths, equal but for case, name one file: a name changed only
// in case, on a file system that ignores case.
bool memeFichier(const QByteArray& a, const QByteArray& b) {
    if (QString::compare(QFile::decodeName(a), QFile::decodeName(b), Qt::CaseInsensitive) != 0)
        return false;
    struct stat sa {};
    struct stat sb {};
    return ::lstat(a.constData(), &sa) == 0 && ::lstat(b.constData(), &sb) == 0 &&
           sa.st_ino == sb.st_ino && sa.st_dev == sb.st_dev;
}

// Moves `de` to `vers`, never over a file already there; returns 0 or the
// errno (EEXIST when `vers` exists). Where the file system has no rename
// that refuses to replace, a link (which never replaces) and the removal of
// the old name; where it has no links either (some shares), a test and a
// rename, under the locks every copy of the game takes.
int deplacerSansRemplacer(const QByteArray& de, const QByteArray& vers) {
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, vers.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    int err = errno;
    if (err == EEXIST)
        return memeFichier(de, vers) && ::rename(de.constData(), vers.constData()) == 0 ? 0
                                                                                        : EEXIST;
    if (err != EINVAL && err != ENOSYS && err != ENOTSUP && err != EOPNOTSUPP)
        return err;
    if (::link(de.constData(), vers.constData()) == 0) {
        if (::unlink(de.constData()) == 0)
            return 0;
        err = errno;
        ::unlink(vers.constData());
        return err;
    }
    err = errno;
    if (err == EEXIST)
        return memeFichier(de, vers) && ::rename(de.constData(), vers.constData()) == 0 ? 0
                                                                                        : EEXIST;
    if (err != EPERM && err != ENOSYS && err != ENOTSUP && err != EOPNOTSUPP && err != EMLINK)
        return err;
    struct stat st {};
    if (::lstat(vers.constData(), &st) == 0)
        return EEXIST;
    return ::rename(de.constData(), vers.constData()) == 0 ? 0 : errno;
}

struct Deplacement {
    QString de;
    QString vers;
};

// The files of one pupil at `de` that exist, each with where it goes at `vers`.
QList<Deplacement> fichiersDe(const Emplacement& de, const Emplacement& vers) {
    QList<Deplacement> liste{{cheminFiche(de), cheminFiche(vers)}};
    for (const Deplacement& d : {Deplacement{cheminParametres(de), cheminParametres(vers)},
                                 Deplacement{cheminJournal(de), cheminJournal(vers)}})
        if (existe(d.de))
            liste << d;
    return liste;
}

// What moving a pupil's files is for, in the first words of its messages:
// "Le prénom de Emma n'a pas été changé en « Léa »".
struct Operation {
    QString echec;
};

[[noreturn]] void refuser(const Operation& op, const QString& pourquoi) {
    throw FicheError(QStringLiteral("%1 : %2. Rien n'a changé.").arg(op.echec, pourquoi));
}

// A sentence of another message, to follow a colon: without its capital and its full stop.
QString enSuite(QString phrase) {
    if (phrase.endsWith(QLatin1Char('.')))
        phrase.chop(1);
    if (!phrase.isEmpty())
        phrase[0] = phrase[0].toLower();
    return phrase;
}

// Every file that must not be there yet is not (the same file is no other,
// for a name changed only in case).
void verifierCibles(const Operation& op, const QList<Deplacement>& liste) {
    for (const Deplacement& d : liste)
        if (existe(d.vers) && !memeFichier(natif(d.de), natif(d.vers)))
            refuser(op, QStringLiteral("le fichier « %1 » existe déjà").arg(d.vers));
}

// The folder `dossier` (ending with "/") made if missing; it must be a
// folder of the class, not a link leading out of it.
void preparerDossier(const Operation& op, const QString& dossier) {
    const QByteArray entree = natif(dossier).chopped(1);
    struct stat st {};
    if (::lstat(entree.constData(), &st) != 0 && ::mkdir(entree.constData(), 0777) != 0 &&
        errno != EEXIST)
        refuser(op, QStringLiteral("le dossier « %1 » ne peut pas être créé (%2)")
                        .arg(dossier, raisonSysteme(errno)));
    const QFileInfo info(QFile::decodeName(entree));
    // A pupil registered under that name before the game kept it for itself.
    if (info.isFile() && QDir::cleanPath(info.path()) == QDir::cleanPath(dossierEleves))
        refuser(op, QStringLiteral("un élève s'appelle « %1 », le nom d'un dossier du jeu : "
                                   "changez d'abord son prénom")
                        .arg(info.fileName()));
    if (!info.isDir() || !dansLeDossierEleves(info.canonicalFilePath()))
        refuser(op, QStringLiteral("« %1 » n'est pas un dossier de la classe").arg(dossier));
}

// Moves every file, all or nothing: when one cannot be moved, those moved
// already go back. Throws FicheError naming what happened.
void deplacerTout(const Operation& op, const QList<Deplacement>& liste,
                  const std::function<void()>& annuler) {
    qsizetype faits = 0;
    for (; faits < liste.size(); ++faits) {
        const Deplacement& d = liste[faits];
        if (const int err = deplacerSansRemplacer(natif(d.de), natif(d.vers)); err != 0) {
            QString message = QStringLiteral("%1 : le fichier « %2 » n'a pas pu être déplacé vers "
                                             "« %3 » (%4).")
                                  .arg(op.echec, d.de, d.vers,
                                       err == EEXIST ? QStringLiteral("un fichier y est déjà")
                                                     : raisonSysteme(err));
            bool intact = true;
            for (qsizetype i = faits - 1; i >= 0; --i) {
                const Deplacement& r = liste[i];
                if (const int e = deplacerSansRemplacer(natif(r.vers), natif(r.de)); e != 0) {
                    intact = false;
                    message += QStringLiteral(" Attention : « %1 » n'a pas pu revenir à sa place "
                                              "(%2) ; il est resté « %3 ».")
                                   .arg(r.de, raisonSysteme(e), r.vers);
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
        synchroniserDossier(dossierDe(natif(d.de)));
        synchroniserDossier(dossierDe(natif(d.vers)));
    }
}

// The locks an archive or a restore takes, in the order every mover takes
// them: the folder's registrations, then the pupil's files.
struct VerrousDeplacement {
    explicit VerrousDeplacement(const QString& nom)
        : inscriptions(VerrouFichiers::desInscriptions(), cheminFiche(nom), nom),
          eleve(VerrouFichiers::deEleve(nom), cheminFiche(nom), nom) {}
    void verifier() const {
        inscriptions.verifier();
        eleve.verifier();
    }
    VerrouFichiers inscriptions;
    VerrouFichiers eleve;
};

// Runs `action`, the message of a failure it did not word itself (a lock that
// cannot be had) put after the operation's.
template <class Action> auto sousVerrous(const Operation& op, const Action& action) {
    try {
        return action();
    } catch (const FicheError& e) {
        if (e.message().startsWith(op.echec))
            throw;
        throw FicheError(
            QStringLiteral("%1 : %2. Rien n'a changé.").arg(op.echec, enSuite(e.message())));
    }
}

} // namespace

// ---- A class list ----

ListeClasse lireListeClasse(const QByteArray& octets) {
    ListeClasse liste;
    if (octets.size() > tailleListeMax) {
        liste.refus = tropGrandePourUneListe();
        return liste;
    }
    const QString texte = decoder(octets);
    // A spreadsheet's own file (.xlsx, .ods), a picture or a PDF chosen by
    // mistake: its bytes would read as lines of nonsense, some of them names.
    if (texte.contains(QChar(0))) {
        liste.refus = QStringLiteral("ce n'est pas un fichier texte (un classeur .xlsx ou .ods "
                                     "s'enregistre d'abord au format CSV ou texte)");
        return liste;
    }
    QList<QStringView> lignes;
    qsizetype debut = 0;
    while (debut < texte.size()) {
        qsizetype fin = debut;
        while (fin < texte.size() && texte[fin] != u'\n' && texte[fin] != u'\r')
            ++fin;
        lignes << QStringView(texte).sliced(debut, fin - debut);
        if (lignes.size() > lignesListeMax) {
            liste.refus = QStringLiteral("le fichier a plus de %1 lignes : ce n'est pas une "
                                         "liste de classe")
                              .arg(lignesListeMax);
            return liste;
        }
        if (fin + 1 < texte.size() && texte[fin] == u'\r' && texte[fin + 1] == u'\n')
            ++fin;
        debut = fin + 1;
    }
    const QChar separateur = separateurDe(lignes);
    for (QStringView ligne : std::as_const(lignes)) {
        const QString nom = cellules(ligne, separateur).value(0).trimmed();
        if (nom.isEmpty())
            continue;
        if (liste.noms.isEmpty() && liste.titre.isEmpty() && estUnTitre(nom)) {
            liste.titre = nom;
            continue;
        }
        liste.noms << nom;
    }
    return liste;
}

ListeClasse lireFichierListe(const QString& chemin) {
    ListeClasse liste;
    const auto refus = [&](const QString& pourquoi) {
        liste.refus = pourquoi;
        return liste;
    };
    // Looked at before it is opened: opening a pipe would wait for a writer,
    // and the size the system gives tells a file far too large unread.
    const QFileInfo info(chemin);
    if (!info.exists())
        return refus(QStringLiteral("le fichier n'existe pas"));
    if (!info.isFile())
        return refus(QStringLiteral("ce n'est pas un fichier ordinaire"));
    if (info.size() > tailleListeMax)
        return refus(tropGrandePourUneListe());
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return refus(
            QStringLiteral("le fichier ne peut pas être ouvert (%1)").arg(fichier.errorString()));
    // Never more than the limit, for a file that grew meanwhile.
    const QByteArray octets = fichier.read(tailleListeMax + 1);
    if (fichier.error() != QFileDevice::NoError)
        return refus(
            QStringLiteral("le fichier ne peut pas être lu (%1)").arg(fichier.errorString()));
    return lireListeClasse(octets);
}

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

QList<EleveImporte> importerEleves(const QStringList& noms) {
    QList<EleveImporte> eleves;
    QStringList vus; // the pupils this list named so far, registered or found
    for (const QString& saisie : noms) {
        EleveImporte e{saisie, {}, Issue::Refuse, {}, false};
        try {
            const NomExamine examen = inscrireEleve(saisie);
            if (examen.refus == RefusNom::Aucun) {
                e.issue = Issue::Inscrit;
                e.nom = examen.nom;
            } else if (examen.refus == RefusNom::Existant && !examen.semblable.isEmpty() &&
                       QFileInfo(cheminFiche(examen.semblable)).isFile()) {
                e.issue = Issue::DejaInscrit;
                e.nom = examen.semblable;
                e.doublon = vus.contains(examen.semblable);
            } else if (examen.refus == RefusNom::Existant) {
                // A folder of the game ("Param", "Journal"…), not a pupil.
                e.raison = texteRefus(RefusNom::NeDesignePasDeFichier);
            } else {
                e.raison = texteRefus(examen.refus);
            }
        } catch (const FicheError& err) {
            e.raison = err.message();
        }
        if (!e.nom.isEmpty())
            vus << e.nom;
        eleves << e;
    }
    return eleves;
}

QString rapportImport(const QString& fichier, const ListeClasse& liste,
                      const QList<EleveImporte>& eleves) {
    if (!liste.refus.isEmpty())
        return QStringLiteral("La liste « %1 » n'a pas été lue : %2. Personne n'a été inscrit.")
            .arg(fichier, liste.refus);
    QString lu =
        eleves.size() == 1
            ? QStringLiteral("Liste « %1 » : 1 prénom lu").arg(fichier)
            : QStringLiteral("Liste « %1 » : %2 prénoms lus").arg(fichier).arg(eleves.size());
    QStringList texte;
    if (!liste.titre.isEmpty())
        lu += QStringLiteral(" ; la première ligne, « %1 », est un titre de colonne : elle a été "
                             "laissée de côté")
                  .arg(cite(liste.titre));
    texte << lu + QLatin1Char('.');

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
                     // no full stop after a name cut short
                     + (inscrits.last().endsWith(QChar(0x2026)) ? QString() : QStringLiteral("."));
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
    if (eleves.isEmpty())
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

NomExamine renommerEleve(const QString& ancien, const QString& saisie) {
    Operation op{QStringLiteral("Le prénom de %1 n'a pas été changé").arg(ancien)};
    return sousVerrous(op, [&]() -> NomExamine {
        const VerrouFichiers inscriptions(VerrouFichiers::desInscriptions(), cheminFiche(ancien),
                                          ancien);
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

        const VerrouFichiers eleve(VerrouFichiers::deEleve(ancien), cheminFiche(ancien), ancien);
        // A name changed only in case has one lock on a file system that
        // ignores case: taken twice, it would wait for itself.
        std::optional<VerrouFichiers> second;
        if (cleDeNom(nouveau) != cleDeNom(ancien))
            second.emplace(VerrouFichiers::deEleve(nouveau), cheminFiche(nouveau), nouveau);
        const QList<Deplacement> liste = fichiersDe({ancien, false}, {nouveau, false});
        verifierCibles(op, liste);
        inscriptions.verifier();
        eleve.verifier();
        if (second)
            second->verifier();

        // The mark first: when it cannot be written, nothing has moved.
        try {
            ecrireRenvoi(ancien, {nouveau, false});
        } catch (const FicheError& e) {
            refuser(op, enSuite(e.message()));
        }
        deplacerTout(op, liste, [&] { effacerRenvoi(ancien); });
        // The saves of the new name are hers now, not those of a pupil who had
        // it before (a mark beside a record changes nothing; this one goes).
        if (second)
            effacerRenvoi(nouveau);
        return examen;
    });
}

void archiverEleve(const QString& nom) {
    const Operation op{QStringLiteral("La fiche de %1 n'a pas été mise aux archives").arg(nom)};
    sousVerrous(op, [&] {
        const VerrousDeplacement verrous(nom);
        if (!nomAutorise(nom) || !existe(cheminFiche(nom)))
            refuser(op, QStringLiteral("sa fiche « %1 » n'existe plus").arg(cheminFiche(nom)));
        const QString cle = cleDeNom(nom);
        for (const QString& archive : listerEleves(dossierArchives()))
            if (cleDeNom(archive) == cle)
                refuser(op, QStringLiteral("les archives ont déjà une fiche « %1 ». Pour archiver "
                                           "celle de la classe, changez d'abord son prénom (par "
                                           "exemple « %2 B. »)")
                                .arg(archive, nom));
        const QList<Deplacement> liste = fichiersDe({nom, false}, {nom, true});
        // A link would lead elsewhere once moved to another folder.
        for (const Deplacement& d : liste)
            if (estUnLien(d.de))
                refuser(op, QStringLiteral("« %1 » est un lien ; déplacez-le à la main").arg(d.de));
        preparerDossier(op, dossierArchives());
        for (const Deplacement& d : liste)
            preparerDossier(op, QFile::decodeName(dossierDe(natif(d.vers))));
        verifierCibles(op, liste);
        verrous.verifier();
        try {
            ecrireRenvoi(nom, {nom, true});
        } catch (const FicheError& e) {
            refuser(op, enSuite(e.message()));
        }
        deplacerTout(op, liste, [&] { effacerRenvoi(nom); });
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
        const VerrousDeplacement verrous(nom);
        if (!nomAutorise(nom) || !existe(cheminFiche({nom, true})))
            refuser(op,
                    QStringLiteral("sa fiche « %1 » n'existe plus").arg(cheminFiche({nom, true})));
        NomExamine examen = examinerNom(nom, listerEntrees(dossierEleves));
        if (examen.refus != RefusNom::Aucun)
            return examen;
        examen.nom = nom;
        const QList<Deplacement> liste = fichiersDe({nom, true}, {nom, false});
        for (const Deplacement& d : liste)
            preparerDossier(op, QFile::decodeName(dossierDe(natif(d.vers))));
        verifierCibles(op, liste);
        verrous.verifier();
        deplacerTout(op, liste, [] {});
        // Her saves go to the class again; a mark left over would change nothing.
        effacerRenvoi(nom);
        return examen;
    });
}

} // namespace players
