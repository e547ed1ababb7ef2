#include "players/noms.h"

#include "players/fiche.h"

namespace players {

namespace {

const QString invite = QStringLiteral("Inscrire nouveau joueur ici.");

// Characters that are not seen, or that turn the text around: two names
// that look alike would be two pupils, and a name could hide another.
bool invisible(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format: // zero-width characters, direction marks and overrides
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

} // namespace

QString cleDeNom(const QString& nom) {
    return nom.normalized(QString::NormalizationForm_C)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_C);
}

NomExamine examinerNom(const QString& saisie, const QStringList& entrees) {
    NomExamine r;
    r.nom = saisie.normalized(QString::NormalizationForm_C).trimmed();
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
    if (!nomAutorise(r.nom)) {
        r.refus = RefusNom::NeDesignePasDeFichier;
        return r;
    }
    if (nomTropLong(r.nom)) {
        r.refus = RefusNom::TropLong;
        return r;
    }
    const QString cle = cleDeNom(r.nom);
    QStringList reserves = entrees;
    reserves << QStringLiteral("Param") << nomDossierTravail;
    for (const QString& entree : std::as_const(reserves))
        if (cleDeNom(entree) == cle) {
            r.refus = RefusNom::Existant;
            return r;
        }
    return r;
}

} // namespace players
