// The record files' formats over text: the paths, the name rule, the bytes
// a record holds, parsing one, and the level a save stores. No disk here.
#include "players/fiche.h"

#include <QHashFunctions>

#include <algorithm>
#include <climits>

namespace players {

namespace {

// Longest path, in bytes, that opening a file uses whole.
constexpr qsizetype longueurCheminMax = 255;
// Longest part of a bad line quoted back in an error message.
constexpr qsizetype citationMax = 40;

// Whole decimal number with an optional sign that fits in 32 bits; nothing else.
bool lireEntier(QStringView texte, int& valeur, bool& tropGrand) {
    // Only success writes valeur, so the caller's own value survives a refusal; tropGrand then
    // tells a number out of range from text that is not a number.
    tropGrand = false;
    qsizetype i = 0;
    bool negatif = false;
    if (i < texte.size() && (texte[i] == u'+' || texte[i] == u'-')) {
        negatif = texte[i] == u'-';
        ++i;
    }
    // An empty text or a lone sign has no digit, and is refused as not a number.
    if (i == texte.size())
        return false;
    long long v = 0;
    for (; i < texte.size(); ++i) {
        const char16_t c = texte[i].unicode();
        if (c < u'0' || c > u'9') {
            // A stray character outweighs size: "99999999999x" is reported as not a number, which
            // is why the loop goes on reading after the value has grown too large.
            tropGrand = false;
            return false;
        }
        if (!tropGrand) {
            v = v * 10 + (c - u'0');
            // The bound is one past INT_MAX because -2147483648 fits in an int; the same digits
            // without a minus are refused after the loop. Once past the bound, v stops growing, so
            // no length of digits can overflow it.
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

// The record with `niveau` as its level, its history kept, and room for `place` more bytes.
QByteArray recordAuNiveau(const QByteArray& actuel, int niveau, qsizetype place) {
    QByteArray contenu;
    // The 32 bytes cover the new head: 13 for the title line, at most 11 for the level, one line
    // feed, and one more that an unterminated last line may gain.
    contenu.reserve(actuel.size() + place + 32);
    contenu += "Ton niveau :\n";
    contenu += QByteArray::number(niveau);
    contenu += '\n';
    qsizetype debut = 0;
    for (int numero = 1; debut < actuel.size(); ++numero) {
        qsizetype fin = actuel.indexOf('\n', debut);
        if (fin < 0)
            fin = actuel.size();
        if (numero >= 3) {
            const qsizetype finTexte = fin > debut && actuel[fin - 1] == '\r' ? fin - 1 : fin;
            contenu.append(actuel.constData() + debut, finTexte - debut);
            contenu += '\n';
        }
        debut = fin + 1;
    }
    return contenu;
}

} // namespace

// what() is a C string, which message() reads back up to its first NUL; the replacement therefore
// has to come before the text reaches runtime_error.
FicheError::FicheError(const QString& message)
    : std::runtime_error(QString(message).replace(QChar(0), QChar(0x2400)).toStdString()) {}

QString montrerInvisibles(const QString& texte) {
    QString visible;
    visible.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        char32_t c = texte[i].unicode();
        // A surrogate pair is joined first, so that the category is that of the whole character; a
        // surrogate left alone falls into the switch and is shown by its number.
        if (QChar::isHighSurrogate(c) && i + 1 < texte.size() &&
            QChar::isLowSurrogate(texte[i + 1].unicode())) {
            c = QChar::surrogateToUcs4(texte[i].unicode(), texte[i + 1].unicode());
            ++i;
        }
        if (c < 0x20) {
            // The signs from U+2400 follow the order of the control codes: a tab, 0x09, gives
            // U+2409.
            visible += QChar(static_cast<char16_t>(0x2400 + c)); // ␀ ... ␟
            continue;
        }
        if (c == 0x7F) {
            visible += QChar(0x2421); // ␡
            continue;
        }
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            visible += QStringLiteral("<U+%1>")
                           .arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'))
                           .toUpper();
            break;
        case QChar::Separator_Space:
            // Only the ordinary space is shown as it is; a no-break space, which looks just like
            // it, becomes <U+00A0>.
            if (c != u' ') {
                visible += QStringLiteral("<U+%1>")
                               .arg(static_cast<uint>(c), 4, 16, QLatin1Char('0'))
                               .toUpper();
                break;
            }
            [[fallthrough]];
        default:
            visible += QString::fromUcs4(&c, 1);
        }
    }
    return visible;
}

QString cite(const QString& texte) {
    const QString visible = montrerInvisibles(texte);
    // The length is measured once the signs are expanded: six zero-width spaces take 48 characters
    // as <U+200B>, and are cut.
    if (visible.size() <= citationMax)
        return visible;
    return visible.left(citationMax) + QStringLiteral("…");
}

QString FicheError::message() const {
    return QString::fromUtf8(what());
}

bool nomAutorise(const QString& nom) {
    // An empty name would designate the students folder itself.
    return !nom.isEmpty() && !nom.contains(u'/') && nom != QLatin1String(".") &&
           nom != QLatin1String("..") && nom != nomDossierTravail;
}

bool nomTropLong(const QString& nom) {
    // Bytes are counted, not characters: "é" takes two. The parameters path is the longer, with 27
    // bytes around the name, so a name passes up to 228 bytes.
    return cheminFiche(nom).toUtf8().size() > longueurCheminMax ||
           cheminParametres(nom).toUtf8().size() > longueurCheminMax;
}

QString dossierTravail() {
    return dossierEleves + nomDossierTravail + QLatin1Char('/');
}

QString dossierArchives() {
    return dossierEleves + nomDossierArchives + QLatin1Char('/');
}

QString cheminFiche(const QString& nom) {
    return dossierEleves + nom;
}

QString cheminParametres(const QString& nom) {
    return dossierParam + nom + QStringLiteral(".param");
}

QString cheminFiche(const Emplacement& eleve) {
    return eleve.archive ? dossierArchives() + eleve.nom : cheminFiche(eleve.nom);
}

QString cheminParametres(const Emplacement& eleve) {
    return eleve.archive
               ? dossierArchives() + QStringLiteral("Param/") + eleve.nom + QStringLiteral(".param")
               : cheminParametres(eleve.nom);
}

QString ligneResultat(const QDate& jour, int niveau, int score) {
    // The remainder of a negative year is negative in C++; adding 100 before the second remainder
    // keeps the result between 0 and 99. 2005 gives 5, then "05" by the padding; day and month are
    // not padded.
    const int annee = ((jour.year() % 100) + 100) % 100;
    return QStringLiteral("%1-%2-%3->Niveau %4 : %5 points.")
        .arg(jour.day())
        .arg(jour.month())
        .arg(annee, 2, 10, QLatin1Char('0'))
        .arg(niveau)
        .arg(score);
}

// The first save through contenuAjoute or contenuReecrit replaces "*_*" with "Ton niveau :"; "Tes
// résultats :", being the third line, stays at the head of the history.
QByteArray contenuInscription(const QString& niveauTexte) {
    return QByteArrayLiteral("*_*\n") + niveauTexte.toUtf8() + '\n' +
           QStringLiteral("Tes résultats :\n").toUtf8();
}

QByteArray contenuParametres() {
    return QByteArrayLiteral("oui\n1\nMaju\n4\n1\n26\n");
}

QByteArray contenuReecrit(int niveau, const QStringList& lignes, const QString& nouvelleLigne) {
    QByteArray contenu;
    // One UTF-16 unit takes at most three bytes in UTF-8, so this size is an upper bound and the
    // appends need no reallocation.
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

namespace {

// The record's first `nombre` lines (all of them for -1), without line feeds.
QStringList lignesDe(const QByteArray& contenu, qsizetype nombre) {
    QStringList lignes;
    lignes.reserve(nombre < 0 ? contenu.count('\n') + 1 : nombre);
    qsizetype debut = 0;
    // With -1 the size never equals nombre, so reading goes to the end. A final line feed opens no
    // extra line: "a\n" gives one line, "a\n\n" two.
    while (debut < contenu.size() && lignes.size() != nombre) {
        qsizetype fin = contenu.indexOf('\n', debut);
        if (fin < 0)
            fin = contenu.size();
        // A record edited on Windows: its lines end with CR LF.
        const qsizetype finTexte = fin > debut && contenu[fin - 1] == '\r' ? fin - 1 : fin;
        lignes.append(QString::fromUtf8(contenu.constData() + debut, finTexte - debut));
        debut = fin + 1;
    }
    return lignes;
}

// The level that line 2 gives; throws FicheError naming `nom` otherwise.
int niveauDesLignes(const QStringList& lignes, const QString& nom) {
    const QString illisible = QStringLiteral("La fiche de %1 est illisible : ").arg(nom);
    // These two checks must come before lignes[1] is read.
    if (lignes.isEmpty())
        throw FicheError(illisible + QStringLiteral("elle est vide, le niveau manque."));
    if (lignes.size() < 2)
        throw FicheError(illisible +
                         QStringLiteral("elle n'a qu'une ligne, la deuxième ligne qui donne le "
                                        "niveau manque."));
    const QString& ligne2 = lignes[1];
    if (ligne2.isEmpty())
        throw FicheError(illisible +
                         QStringLiteral("sa deuxième ligne est vide au lieu de donner le niveau."));
    int niveau = 0;
    bool tropGrand = false;
    // "+3" is accepted, " 3" is not: no space is trimmed. The carriage return of a CR LF ending is
    // already gone.
    if (!lireEntier(ligne2, niveau, tropGrand)) {
        if (tropGrand)
            throw FicheError(illisible +
                             QStringLiteral("sa deuxième ligne « %1 » est un nombre trop grand.")
                                 .arg(cite(ligne2)));
        throw FicheError(illisible +
                         QStringLiteral("sa deuxième ligne « %1 » n'est pas un nombre entier.")
                             .arg(cite(ligne2)));
    }
    return niveau;
}

} // namespace

Fiche analyserFiche(const QByteArray& contenu, const QString& nom) {
    Fiche fiche;
    fiche.lignes = lignesDe(contenu, -1);
    fiche.niveau = niveauDesLignes(fiche.lignes, nom);
    return fiche;
}

int niveauDeFiche(const QByteArray& contenu, const QString& nom) {
    // Two lines are enough for the level and for each error niveauDesLignes can raise, so a long
    // history costs nothing here.
    return niveauDesLignes(lignesDe(contenu, 2), nom);
}

size_t empreinte(const QByteArray& contenu) {
    // Different bytes may, rarely, share a hash, and Qt does not promise the same value from one
    // version to another: it is no value to keep on disk.
    return qHash(contenu);
}

int niveauAStocker(const Ecriture& e, std::optional<int> niveauDisque) {
    if (e.impose || !niveauDisque || *niveauDisque == e.niveauLu)
        return e.niveau;
    // Another copy stored a level since this one read the record.
    return e.reussie ? std::max(e.niveau, *niveauDisque) : *niveauDisque;
}

QByteArray contenuAjoute(const QByteArray& actuel, int niveau, const QString& ligne) {
    // recordAuNiveau ends its result with a line feed, even for an empty record, so the new line
    // never joins the one before it.
    QByteArray contenu = recordAuNiveau(actuel, niveau, ligne.size() * 3 + 1);
    contenu += ligne.toUtf8();
    contenu += '\n';
    return contenu;
}

QByteArray contenuNiveau(const QByteArray& actuel, int niveau) {
    return recordAuNiveau(actuel, niveau, 0);
}

} // namespace players
