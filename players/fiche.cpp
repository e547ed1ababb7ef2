#include "players/fiche.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace players {

namespace {

// Longest path, in bytes, that opening a file uses whole.
constexpr qsizetype longueurCheminMax = 255;
// Longest part of a bad line quoted back in an error message.
constexpr qsizetype citationMax = 40;

QString cite(const QString& texte) {
    if (texte.size() <= citationMax)
        return texte;
    return texte.left(citationMax) + QStringLiteral("…");
}

// The reason of a failed system call, as a French end of sentence.
QString raison(int err) {
    switch (err) {
    case ENOENT:
        return QStringLiteral("le fichier ou son dossier n'existe pas");
    case ENOTDIR:
        return QStringLiteral("une partie du chemin n'est pas un dossier");
    case EISDIR:
        return QStringLiteral("c'est un dossier, pas un fichier");
    case EACCES:
    case EPERM:
        return QStringLiteral("l'accès est refusé");
    case EROFS:
        return QStringLiteral("le disque est en lecture seule");
    case ENOSPC:
        return QStringLiteral("le disque est plein");
    case EDQUOT:
        return QStringLiteral("le quota de place sur le disque est dépassé");
    case EFBIG:
        return QStringLiteral("le fichier est trop gros");
    case ENAMETOOLONG:
        return QStringLiteral("le nom du fichier est trop long");
    case EIO:
        return QStringLiteral("le disque a signalé une erreur de lecture ou d'écriture");
    default:
        return QStringLiteral("erreur système %1 (%2)")
            .arg(err)
            .arg(QString::fromLocal8Bit(std::strerror(err)));
    }
}

QByteArray cheminNatif(const QString& chemin, const QString& nom) {
    const QByteArray natif = QFile::encodeName(chemin);
    if (natif.contains('\0'))
        throw FicheError(QStringLiteral("Le nom de %1 contient un caractère nul : il ne peut "
                                        "désigner aucun fichier.")
                             .arg(nom));
    return natif;
}

// Whole decimal number with an optional sign that fits in 32 bits; nothing else.
bool lireEntier(QStringView texte, int& valeur, bool& tropGrand) {
    tropGrand = false;
    qsizetype i = 0;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == u'+' || texte[i] == u'-')) {
        negatif = texte[i] == u'-';
        ++i;
    }
    if (i == texte.size())
        return false;
    long long v = 0;
    for (; i < texte.size(); ++i) {
        const char16_t c = texte[i].unicode();
        if (c < u'0' || c > u'9') {
            tropGrand = false;
            return false;
        }
        if (!tropGrand) {
            v = v * 10 + (c - u'0');
            if (v > static_cast<long long>(INT_MAX) + 1)
                tropGrand = true;
        }
    }
    if (tropGrand || (!negatif && v > INT_MAX)) {
        tropGrand = true;
        return false;
    }
    valeur = static_cast<int>(negatif ? -v : v);
    return true;
}

// The file being written beside the target: removed unless it was renamed into place.
class FichierTemporaire {
public:
    FichierTemporaire() = default;
    FichierTemporaire(const FichierTemporaire&) = delete;
    FichierTemporaire& operator=(const FichierTemporaire&) = delete;
    ~FichierTemporaire() {
        fermer();
        if (!chemin.isEmpty() && !mis_en_place)
            ::unlink(chemin.constData());
    }
    int fermer() {
        if (fd < 0)
            return 0;
        const int r = ::close(fd);
        fd = -1;
        return r;
    }

    int fd = -1;
    QByteArray chemin;
    bool mis_en_place = false;
};

} // namespace

FicheError::FicheError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString FicheError::message() const {
    return QString::fromUtf8(what());
}

bool nomAutorise(const QString& nom) {
    // An empty name would designate the students folder itself.
    return !nom.isEmpty() && !nom.contains(u'/') && nom != QLatin1String(".") &&
           nom != QLatin1String("..");
}

bool nomTropLong(const QString& nom) {
    return cheminFiche(nom).toUtf8().size() > longueurCheminMax ||
           cheminParametres(nom).toUtf8().size() > longueurCheminMax;
}

QString cheminFiche(const QString& nom) {
    return dossierEleves + nom;
}

QString cheminParametres(const QString& nom) {
    return dossierParam + nom + QStringLiteral(".param");
}

QString ligneResultat(const QDate& jour, int niveau, int score) {
    const int annee = ((jour.year() % 100) + 100) % 100;
    return QStringLiteral("%1-%2-%3->Niveau %4 : %5 points.")
        .arg(jour.day())
        .arg(jour.month())
        .arg(annee, 2, 10, QLatin1Char('0'))
        .arg(niveau)
        .arg(score);
}

QByteArray contenuInscription(const QString& niveauTexte) {
    return QByteArrayLiteral("*_*\n") + niveauTexte.toUtf8() + '\n' +
           QStringLiteral("Tes résultats :\n").toUtf8();
}

QByteArray contenuParametres() {
    return QByteArrayLiteral("oui\n1\nMaju\n4\n1\n26\n");
}

QByteArray contenuReecrit(int niveau, const QStringList& lignes, const QString& nouvelleLigne) {
    QByteArray contenu;
    qsizetype taille = 32 + nouvelleLigne.size() * 3;
    for (qsizetype i = 2; i < lignes.size(); ++i)
        taille += lignes[i].size() * 3 + 1;
    contenu.reserve(taille);
    contenu += "Ton niveau :\n";
    contenu += QByteArray::number(niveau);
    contenu += '\n';
    for (qsizetype i = 2; i < lignes.size(); ++i) {
        contenu += lignes[i].toUtf8();
        contenu += '\n';
    }
    contenu += nouvelleLigne.toUtf8();
    contenu += '\n';
    return contenu;
}

Fiche analyserFiche(const QByteArray& contenu, const QString& nom) {
    Fiche fiche;
    qsizetype debut = 0;
    while (debut < contenu.size()) {
        qsizetype fin = contenu.indexOf('\n', debut);
        if (fin < 0)
            fin = contenu.size();
        fiche.lignes.append(QString::fromUtf8(contenu.constData() + debut, fin - debut));
        debut = fin + 1;
    }

    const QString illisible = QStringLiteral("La fiche de %1 est illisible : ").arg(nom);
    if (fiche.lignes.isEmpty())
        throw FicheError(illisible + QStringLiteral("elle est vide, le niveau manque."));
    if (fiche.lignes.size() < 2)
        throw FicheError(illisible +
                         QStringLiteral("elle n'a qu'une ligne, la deuxième ligne qui donne le "
                                        "niveau manque."));
    const QString& ligne2 = fiche.lignes[1];
    if (ligne2.isEmpty())
        throw FicheError(illisible +
                         QStringLiteral("sa deuxième ligne est vide au lieu de donner le niveau."));
    bool tropGrand = false;
    if (!lireEntier(ligne2, fiche.niveau, tropGrand)) {
        if (tropGrand)
            throw FicheError(illisible +
                             QStringLiteral("sa deuxième ligne « %1 » est un nombre trop grand.")
                                 .arg(cite(ligne2)));
        throw FicheError(illisible +
                         QStringLiteral("sa deuxième ligne « %1 » n'est pas un nombre entier.")
                             .arg(cite(ligne2)));
    }
    return fiche;
}

Fiche lireFiche(const QString& nom) {
    const QString chemin = cheminFiche(nom);
    const QByteArray natif = cheminNatif(chemin, nom);
    const auto echec = [&](const QString& pourquoi) {
        return FicheError(QStringLiteral("La fiche de %1 (« %2 ») ne peut pas être lue : %3.")
                              .arg(nom, chemin, pourquoi));
    };

    // Non-blocking so that a pipe put in the directory cannot hang the game.
    const int fd = ::open(natif.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT)
            throw FicheError(QStringLiteral("La fiche de %1 est introuvable : le fichier « %2 » "
                                            "n'existe pas.")
                                 .arg(nom, chemin));
        throw echec(raison(err));
    }
    struct Fermeture {
        int fd;
        ~Fermeture() { ::close(fd); }
    } fermeture{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0)
        throw echec(raison(errno));
    if (S_ISDIR(st.st_mode))
        throw FicheError(QStringLiteral("%1 n'a pas de fiche : « %2 » est un dossier, pas un "
                                        "fichier.")
                             .arg(nom, chemin));
    if (!S_ISREG(st.st_mode))
        throw echec(QStringLiteral("ce n'est pas un fichier ordinaire"));

    QByteArray contenu;
    contenu.reserve(static_cast<qsizetype>(st.st_size));
    char tampon[65536];
    for (;;) {
        const ssize_t n = ::read(fd, tampon, sizeof tampon);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw echec(raison(errno));
        }
        if (n == 0)
            break;
        contenu.append(tampon, n);
    }
    return analyserFiche(contenu, nom);
}

void ecrireFiche(const QString& nom, int niveau, const QStringList& lignes,
                 const QString& nouvelleLigne) {
    ecrireFichier(cheminFiche(nom), contenuReecrit(niveau, lignes, nouvelleLigne), nom);
}

void ecrireFichier(const QString& chemin, const QByteArray& contenu, const QString& nom) {
    QByteArray cible = cheminNatif(chemin, nom);

    struct stat ancien {};
    bool existait = ::lstat(cible.constData(), &ancien) == 0;
    // A link to a pupil's file is written through, as opening it would do.
    if (existait && S_ISLNK(ancien.st_mode)) {
        const QString reel = QFileInfo(chemin).canonicalFilePath();
        if (reel.isEmpty()) {
            existait = false; // a dangling link is replaced by the new file
        } else {
            cible = QFile::encodeName(reel);
            existait = ::stat(cible.constData(), &ancien) == 0;
        }
    }

    const auto echec = [&](const QString& pourquoi) {
        QString message = QStringLiteral("Le fichier « %1 » de %2 n'a pas pu être enregistré : %3.")
                              .arg(chemin, nom, pourquoi);
        if (existait)
            message += QStringLiteral(" Son contenu précédent est resté intact.");
        return FicheError(message);
    };

    if (existait && S_ISDIR(ancien.st_mode))
        throw echec(raison(EISDIR));

    const qsizetype barre = cible.lastIndexOf('/');
    const QByteArray dossier = barre < 0 ? QByteArray("./") : cible.left(barre + 1);

    FichierTemporaire temporaire;
    for (int essai = 0; temporaire.fd < 0; ++essai) {
        temporaire.chemin =
            dossier + ".tarvelo-" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        // Created with the usual mode, as a new record file would be.
        temporaire.fd =
            ::open(temporaire.chemin.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (temporaire.fd < 0) {
            const int err = errno;
            if (err == EEXIST && essai < 100)
                continue;
            temporaire.chemin.clear();
            throw echec(raison(err));
        }
    }
    // Keep the permissions of the file replaced; where the file system has none, never mind.
    if (existait)
        (void)::fchmod(temporaire.fd, ancien.st_mode & 07777);

    const char* p = contenu.constData();
    qsizetype reste = contenu.size();
    while (reste > 0) {
        const ssize_t n = ::write(temporaire.fd, p, static_cast<size_t>(reste));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw echec(raison(errno));
        }
        p += n;
        reste -= n;
    }
    if (::fsync(temporaire.fd) != 0)
        throw echec(raison(errno));
    if (temporaire.fermer() != 0)
        throw echec(raison(errno));
    if (::rename(temporaire.chemin.constData(), cible.constData()) != 0)
        throw echec(raison(errno));
    temporaire.mis_en_place = true;

    // The directory is not flushed: after a power cut the rename may be undone,
    // which leaves the previous record, whole, and costs a second flush per save.
}

} // namespace players
