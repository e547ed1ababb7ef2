// Reading a class list: the first names of a text or CSV file, whatever its
// encoding, separator and line ends.
#include "players/listeclasse.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace players {

namespace {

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

// What a cell of the first line says its column holds.
enum class Titre {
    Aucun,  // no title: the line is a pupil's
    Prenom, // "Prénom", "Prénom de l'élève", "PRENOM", "Prénom(s)"…
    Nom,    // "Nom", "Nom de famille", "Nom de l'élève", "NOM D'USAGE"…
    Eleve,  // the whole name or the pupil: "Élève", "Nom et prénom", "Enfants"…
};

Titre titreDe(const QString& cellule) {
    QString cle = sansAccents(cellule.simplified());
    cle.replace(QChar(0x2019), QLatin1Char('\'')); // the typographic apostrophe
    cle.remove(QStringLiteral("(s)"));
    while (cle.endsWith(QLatin1Char(':')) || cle.endsWith(QLatin1Char(' ')) ||
           cle.endsWith(QLatin1Char('.')))
        cle.chop(1);
    static const QStringList eleves{QStringLiteral("eleve"), QStringLiteral("eleves"),
                                    QStringLiteral("enfant"), QStringLiteral("enfants")};
    if (eleves.contains(cle))
        return Titre::Eleve;
    const QStringList mots = cle.split(QRegularExpression(QStringLiteral("[ '-]+")));
    const auto estPrenom = [](const QString& m) {
        return m == QLatin1String("prenom") || m == QLatin1String("prenoms");
    };
    const auto estNom = [](const QString& m) {
        return m == QLatin1String("nom") || m == QLatin1String("noms");
    };
    const bool prenom = std::any_of(mots.begin(), mots.end(), estPrenom);
    const bool nom = std::any_of(mots.begin(), mots.end(), estNom);
    // A title starts with its word: "Nom de l'élève", "Prénom usuel".
    if (estPrenom(mots.first()))
        return nom ? Titre::Eleve : Titre::Prenom;
    if (estNom(mots.first()))
        return prenom ? Titre::Eleve : Titre::Nom;
    return Titre::Aucun;
}

// The list's names taken again from its columns.
void remplir(ListeClasse& liste) {
    liste.noms.clear();
    liste.familles.clear();
    for (const QStringList& cellules : std::as_const(liste.lignes)) {
        const QString nom = cellules.value(liste.colonne);
        if (nom.isEmpty())
            continue;
        liste.noms << nom;
        if (liste.colonneFamille >= 0)
            liste.familles << cellules.value(liste.colonneFamille);
    }
}

// Where the titles' line puts the first names and the surnames: the
// first-name column, else the whole names', else the surnames'. False when
// no cell of the line is a title.
bool lireTitres(ListeClasse& liste, const QStringList& cellules) {
    int prenom = -1, eleve = -1, nom = -1;
    for (int i = int(cellules.size()) - 1; i >= 0; --i) {
        switch (titreDe(cellules[i])) {
        case Titre::Prenom:
            prenom = i;
            break;
        case Titre::Nom:
            nom = i;
            break;
        case Titre::Eleve:
            eleve = i;
            break;
        case Titre::Aucun:
            break;
        }
    }
    if (prenom < 0 && eleve < 0 && nom < 0)
        return false;
    liste.titres = cellules;
    liste.colonne = prenom >= 0 ? prenom : eleve >= 0 ? eleve : nom;
    liste.colonneFamille = prenom >= 0 ? nom : -1;
    liste.titre = cellules[liste.colonne];
    return true;
}

// Documents that are text but no list: a word processor's, a web page, a
// spreadsheet saved as XML, a PDF without binary parts. Their markup would
// register as pupils ("{\rtf1\ansi", "<td>"). Each with what to do instead.
struct DocumentNonListe {
    QLatin1String debut; // how the text starts, case aside
    QLatin1String conseil;
};
constexpr std::array<DocumentNonListe, 6> documentsNonListes{{
    {QLatin1String("{\\rtf"),
     QLatin1String("un document .rtf s'enregistre d'abord au format texte")},
    {QLatin1String("<!doctype html"),
     QLatin1String("une page .html s'enregistre d'abord au format texte")},
    {QLatin1String("<html"), QLatin1String("une page .html s'enregistre d'abord au format texte")},
    {QLatin1String("<?xml"),
     QLatin1String("un fichier .xml s'enregistre d'abord au format CSV ou texte")},
    {QLatin1String("%pdf-"),
     QLatin1String("un document .pdf ne se lit pas : enregistrez la liste au format CSV ou "
                   "texte depuis le programme qui l'a faite")},
    {QLatin1String("%!ps"),
     QLatin1String("un document PostScript ne se lit pas : enregistrez la liste au format CSV "
                   "ou texte depuis le programme qui l'a faite")},
}};

QString pasUnFichierTexte(QLatin1String conseil) {
    return QStringLiteral("ce n'est pas un fichier texte (%1)").arg(conseil);
}

QString tropGrandePourUneListe() {
    return QStringLiteral("le fichier fait plus de %1 Mo : ce n'est pas une liste de classe")
        .arg(tailleListeMax / (1024 * 1024));
}

} // namespace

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
        liste.refus = pasUnFichierTexte(
            QLatin1String("un classeur .xlsx ou .ods s'enregistre d'abord au format CSV ou texte"));
        return liste;
    }
    const QStringView entete = QStringView(texte).trimmed();
    for (const DocumentNonListe& d : documentsNonListes)
        if (entete.startsWith(d.debut, Qt::CaseInsensitive)) {
            liste.refus = pasUnFichierTexte(d.conseil);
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
            liste.refus = QStringLiteral("le fichier a plus de %1 lignes, bien plus qu'une "
                                         "liste de classe ; pour une école entière, coupez-le "
                                         "en fichiers de %1 lignes au plus")
                              .arg(lignesListeMax);
            return liste;
        }
        if (fin + 1 < texte.size() && texte[fin] == u'\r' && texte[fin + 1] == u'\n')
            ++fin;
        debut = fin + 1;
    }
    const QChar separateur = separateurDe(lignes);
    for (QStringView ligne : std::as_const(lignes)) {
        QStringList cellulesLigne = cellules(ligne, separateur);
        for (QString& c : cellulesLigne)
            c = c.trimmed();
        if (std::all_of(cellulesLigne.begin(), cellulesLigne.end(),
                        [](const QString& c) { return c.isEmpty(); }))
            continue;
        // The first line that is not blank may name the columns.
        if (liste.lignes.isEmpty() && liste.titres.isEmpty() && lireTitres(liste, cellulesLigne))
            continue;
        liste.lignes << cellulesLigne;
    }
    remplir(liste);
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

int nombreColonnes(const ListeClasse& liste) {
    qsizetype n = 0;
    for (const QStringList& cellules : liste.lignes)
        n = std::max(n, cellules.size());
    return int(n);
}

void choisirColonne(ListeClasse& liste, int colonne) {
    liste.colonne = colonne;
    if (liste.colonneFamille == colonne)
        liste.colonneFamille = -1;
    remplir(liste);
}

} // namespace players
