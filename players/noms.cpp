#include "players/noms.h"

#include "players/fiche.h"
#include "players/journal.h"

#include <memory>
#include <unicode/uchar.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>

namespace players {

namespace {

const QString invite = QStringLiteral("Inscrire nouveau joueur ici.");

const UChar* utf16(const QString& s) {
    return reinterpret_cast<const UChar*>(s.constData());
}

// Characters that are not seen, or that turn the text around: two names
// that look alike would be two pupils, and a name could hide another.
bool invisible(char32_t c) {
    // Blank but not ignorable: the braille pattern with no dot.
    if (c == 0x2800)
        return true;
    // The spaces at both ends are gone and the others are plain spaces once
    // in form KC: what is left (the ogham space mark) only looks like one.
    if (c != u' ' && u_isUWhiteSpace(UChar32(c)))
        return true;
    // Zero-width characters, joiners, variation selectors, the Hangul fillers.
    if (u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT))
        return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format: // direction marks and overrides
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

struct FermerVerificateur {
    void operator()(USpoofChecker* v) const { uspoof_close(v); }
};

// Letters of Latin mixed with Cyrillic or Greek ones ("Zoé" with a Cyrillic
// "о") make a second pupil who looks like the first; Latin with an alphabet
// that cannot be mistaken for it (Arabic, Chinese…) stays allowed, as does
// any single alphabet. Also repeated accents, seen as one.
const USpoofChecker* verificateur() {
    static const std::unique_ptr<USpoofChecker, FermerVerificateur> v = [] {
        UErrorCode erreur = U_ZERO_ERROR;
        std::unique_ptr<USpoofChecker, FermerVerificateur> p(uspoof_open(&erreur));
        uspoof_setRestrictionLevel(p.get(), USPOOF_MODERATELY_RESTRICTIVE);
        uspoof_setChecks(
            p.get(), USPOOF_RESTRICTION_LEVEL | USPOOF_INVISIBLE | USPOOF_MIXED_NUMBERS, &erreur);
        return U_SUCCESS(erreur) ? std::move(p) : nullptr;
    }();
    return v.get();
}

RefusNom refusDuVerificateur(const QString& nom) {
    UErrorCode erreur = U_ZERO_ERROR;
    const int32_t resultat =
        uspoof_check2(verificateur(), utf16(nom), int32_t(nom.size()), nullptr, &erreur);
    if (U_FAILURE(erreur))
        return RefusNom::AlphabetsMelanges;
    if (resultat & USPOOF_INVISIBLE)
        return RefusNom::CaractereInvisible;
    if (resultat & (USPOOF_RESTRICTION_LEVEL | USPOOF_MIXED_NUMBERS))
        return RefusNom::AlphabetsMelanges;
    return RefusNom::Aucun;
}

// The letters each character can be mistaken for ("а" of Cyrillic for "a"):
// names written in two alphabets that read the same are one pupil.
QString squelette(const QString& nom) {
    UErrorCode erreur = U_ZERO_ERROR;
    const int32_t n =
        uspoof_getSkeleton(verificateur(), 0, utf16(nom), int32_t(nom.size()), nullptr, 0, &erreur);
    if (erreur != U_BUFFER_OVERFLOW_ERROR)
        return nom;
    QString s(n, Qt::Uninitialized);
    erreur = U_ZERO_ERROR;
    uspoof_getSkeleton(verificateur(), 0, utf16(nom), int32_t(nom.size()),
                       reinterpret_cast<UChar*>(s.data()), n, &erreur);
    return U_SUCCESS(erreur) ? s : nom;
}

// Case folded as a reader takes it: "ß" as "ss", which the simple folding of
// QString::toCaseFolded keeps.
QString replie(const QString& nom) {
    UErrorCode erreur = U_ZERO_ERROR;
    const int32_t n =
        u_strFoldCase(nullptr, 0, utf16(nom), int32_t(nom.size()), U_FOLD_CASE_DEFAULT, &erreur);
    if (n <= 0 || erreur != U_BUFFER_OVERFLOW_ERROR)
        return nom.toCaseFolded();
    QString s(n, Qt::Uninitialized);
    erreur = U_ZERO_ERROR;
    u_strFoldCase(reinterpret_cast<UChar*>(s.data()), n, utf16(nom), int32_t(nom.size()),
                  U_FOLD_CASE_DEFAULT, &erreur);
    return U_SUCCESS(erreur) ? s : nom.toCaseFolded();
}

// The three forms a name is compared in. The same but for case and form; the
// letters it can be mistaken for once the case is folded (a Cyrillic "а" for
// "a", "ß" for "ss", a Cyrillic "АУА" for "Aya"); and those letters as it
// is written, case kept: a capital "I" reads as a small "l" only where it is
// a capital, so folding first would hide "Ilan" beside "llan".
struct Cles {
    QString cle;
    QString squeletteReplie;
    QString squeletteEcrit;
};

Cles clesDe(const QString& nom) {
    const QString kc = nom.normalized(QString::NormalizationForm_KC);
    return {cleDeNom(nom), squelette(replie(kc)), squelette(kc)};
}

void ajouterCle(QHash<QString, QString>& table, const QString& cle, const QString& entree) {
    if (!table.contains(cle))
        table.insert(cle, entree);
}

} // namespace

QString cleDeNom(const QString& nom) {
    return nom.normalized(QString::NormalizationForm_KC)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_KC);
}

NomsPris::NomsPris(const QStringList& entrees) {
    ajouter(entrees);
    ajouter(QStringList{QStringLiteral("Param"), nomDossierTravail, nomDossierJournal,
                        nomDossierArchives});
}

NomsPris::NomsPris() : NomsPris(QStringList{}) {}

void NomsPris::ajouter(const QString& entree) {
    if (entrees_.contains(entree))
        return;
    entrees_.insert(entree);
    const Cles cles = clesDe(entree);
    ajouterCle(parCle_, cles.cle, entree);
    ajouterCle(parSqueletteReplie_, cles.squeletteReplie, entree);
    ajouterCle(parSqueletteEcrit_, cles.squeletteEcrit, entree);
}

void NomsPris::ajouter(const QStringList& entrees) {
    for (const QString& entree : entrees)
        ajouter(entree);
}

QString NomsPris::semblable(const QString& nom) const {
    const Cles cles = clesDe(nom);
    QString entree = parCle_.value(cles.cle);
    if (entree.isEmpty())
        entree = parSqueletteReplie_.value(cles.squeletteReplie);
    if (entree.isEmpty())
        entree = parSqueletteEcrit_.value(cles.squeletteEcrit);
    return entree;
}

NomExamine examinerNom(const QString& saisie, const QStringList& entrees) {
    return examinerNom(saisie, NomsPris(entrees));
}

NomExamine examinerNom(const QString& saisie, const NomsPris& pris) {
    NomExamine r;
    r.nom = saisie.normalized(QString::NormalizationForm_KC).trimmed();
    if (r.nom.isEmpty()) {
        r.refus = RefusNom::Vide;
        return r;
    }
    if (r.nom == invite) {
        r.refus = RefusNom::Invite;
        return r;
    }
    if (!r.nom.isValidUtf16()) {
        r.refus = RefusNom::CaractereInvisible;
        return r;
    }
    for (char32_t c : r.nom.toUcs4())
        if (invisible(c)) {
            r.refus = RefusNom::CaractereInvisible;
            return r;
        }
    r.refus = refusDuVerificateur(r.nom);
    if (r.refus != RefusNom::Aucun)
        return r;
    if (!nomAutorise(r.nom)) {
        r.refus = RefusNom::NeDesignePasDeFichier;
        return r;
    }
    if (nomTropLong(r.nom)) {
        r.refus = RefusNom::TropLong;
        return r;
    }
    r.semblable = pris.semblable(r.nom);
    if (!r.semblable.isEmpty())
        r.refus = RefusNom::Existant;
    return r;
}

QString texteRefus(RefusNom refus) {
    switch (refus) {
    case RefusNom::Aucun:
        return {};
    case RefusNom::Vide:
        return QStringLiteral("Écris d'abord un prénom.");
    case RefusNom::Invite:
        return QStringLiteral("Écris un prénom à la place de ce texte.");
    case RefusNom::CaractereInvisible:
        return QStringLiteral("Ce prénom contient un caractère invisible.");
    case RefusNom::AlphabetsMelanges:
        return QStringLiteral("Ce prénom mélange des alphabets qui se ressemblent.");
    case RefusNom::NeDesignePasDeFichier:
        return QStringLiteral("Ce prénom est réservé ou contient « / ».");
    case RefusNom::TropLong:
        return QStringLiteral("Ce prénom est trop long.");
    case RefusNom::Existant:
        return QStringLiteral("Ce prénom existe déjà.");
    }
    return {};
}

} // namespace players
