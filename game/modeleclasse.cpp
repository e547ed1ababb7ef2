/*
 * Imports a class list into the depot and presents the class as a table that can be changed.
 * ImportClasse works in two steps sharing its fields: lire fills the list, the roster and the
 * previous import, then executer registers the names and remembers them for undoing; refus and
 * rapport turn those fields into sentences. ModeleClasse holds one row per pupil, filled by
 * charger. A change goes to the depot first and reaches the row only if that succeeds; signals
 * then announce it.
 */
#include "game/modeleclasse.h"

#include "exercises/niveaux.h"
#include "game/seance.h"
#include "players/homonymes.h"
#include "players/imageseleves.h"

namespace game {

namespace {

using players::Commandes;
using players::Duree;

// The order matters: valeurs lists the choices in it and appliquer uses the choice as an index
// into it.
const std::array<Duree, 4> durees{Duree::Normale, Duree::Longue, Duree::TresLongue,
                                  Duree::SansChrono};

QString texteDuree(Duree d) {
    switch (d) {
    case Duree::Normale:
        return QStringLiteral("normale");
    case Duree::Longue:
        return QStringLiteral("longue (×1,5)");
    case Duree::TresLongue:
        return QStringLiteral("très longue (×2)");
    case Duree::SansChrono:
        return QStringLiteral("sans chrono");
    }
    // Reached only for a value that none of the cases names.
    return {};
}

QString texteCommandes(Commandes c) {
    return c == Commandes::Eleve ? QStringLiteral("permis")
                                 : QStringLiteral("réservé à l'enseignant");
}

QString ouiNon(bool b) {
    return b ? QStringLiteral("oui") : QStringLiteral("non");
}

} // namespace

ImportClasse::ImportClasse(players::DepotClasse& depot, const QString& chemin)
    : depot_(depot), chemin_(chemin) {}

void ImportClasse::lire() {
    // Nothing may leave a thread's function: what goes wrong is told.
    try {
        liste_ = depot_.lireListe(chemin_);
        // A refused list needs neither the roster nor the previous import, so the depot isn't
        // asked for them.
        if (liste_.refus.isEmpty()) {
            classe_ = depot_.eleves();
            // Read before the import, because executer may replace the remembered import and needs
            // the old one to merge with.
            precedents_ = depot_.derniereImportation();
        }
        aInscrire_ = players::nomsAInscrire(liste_, classe_);
    } catch (const players::FicheError& e) {
        erreur_ = e.message();
    } catch (const std::exception& e) {
        erreur_ = QString::fromLocal8Bit(e.what());
    }
    // Set even after a failure, so that executer doesn't read the file a second time and finds the
    // error in erreur_ instead.
    lue_ = true;
    // The count is that of the names in the list, not of those left to register; an error
    // announces 0.
    emit listeLue(erreur_.isEmpty() ? int(liste_.noms.size()) : 0);
}

// The names to register derive from the chosen column, so they are computed again at each change.
// This uses the roster lire stored and doesn't go back to the depot.
void ImportClasse::choisirColonne(int colonne) {
    players::choisirColonne(liste_, colonne);
    aInscrire_ = players::nomsAInscrire(liste_, classe_);
}

void ImportClasse::executer() {
    // Lets a caller run the import without calling lire first.
    if (!lue_)
        lire();
    if (!liste_.refus.isEmpty() || !erreur_.isEmpty())
        return;
    try {
        // Both callbacks use this object, which must therefore outlive the call to importer. The
        // second one hands over the current state of the cancel flag.
        const players::SuiviImport suivi{
            [this](int faits, int total) { emit avance(faits, total); },
            [this] { return annule_.load(); }};
        eleves_ = depot_.importer(aInscrire_, suivi);
        // Runs after the import because it needs the outcomes in eleves_ and a roster that already
        // holds the new pupils.
        donnerImages();
    } catch (const players::FicheError& e) {
        erreur_ = e.message();
        return;
    } catch (const std::exception& e) {
        erreur_ = QString::fromLocal8Bit(e.what());
        return;
    }
    // Kept for "Annuler cette importation": the pupils it registered, and
    // those of an earlier import of this list it found (the same list
    // imported again after "Annuler" undoes both).
    QStringList inscrits, retrouves;
    // If the remembered import was A and B, and the same list comes back with C added, A and B are
    // found again, C is registered, and all three are remembered. A pupil already in the class but
    // not in that earlier import is left out, so that undoing doesn't touch her.
    for (const players::EleveImporte& e : std::as_const(eleves_)) {
        if (e.issue == players::Issue::Inscrit)
            inscrits << e.nom;
        else if (e.issue == players::Issue::DejaInscrit && precedents_.contains(e.nom) &&
                 !retrouves.contains(e.nom))
            retrouves << e.nom;
    }
    // With nobody new, the earlier remembered import is left as it is.
    if (inscrits.isEmpty())
        return;
    try {
        depot_.retenirImportation(retrouves + inscrits);
    } catch (const players::FicheError& e) {
        // A warning and not an error: the pupils are registered by now, and rapport adds this text
        // below its own.
        avertissement_ =
            QStringLiteral("Cette importation ne pourra pas être annulée : %1").arg(e.message());
    }
}

// An empty result means there is something to register. The order of the tests matters: after an
// error or a refused list, aInscrire_ may be empty too, and the "no first name" sentences would
// hide the real cause.
QString ImportClasse::refus(const QString& fichier) const {
    if (!erreur_.isEmpty())
        return erreur_;
    if (!liste_.refus.isEmpty())
        return rapport(fichier);
    if (!aInscrire_.isEmpty())
        return {};
    if (liste_.titres.isEmpty())
        return QStringLiteral("La liste « %1 » ne contient aucun prénom : personne n'a été "
                              "inscrit.")
            .arg(fichier);
    return QStringLiteral("La liste « %1 » n'a que sa ligne de titres, sans aucun prénom "
                          "dessous : personne n'a été inscrit.")
        .arg(fichier);
}

QString ImportClasse::rapport(const QString& fichier) const {
    // Works on a copy, so that liste_ keeps all its names for a later choice of column.
    players::ListeClasse inscrite = liste_;
    inscrite.noms = aInscrire_;
    QString texte = players::rapportImport(fichier, inscrite, eleves_);
    if (!avertissement_.isEmpty())
        texte += QStringLiteral("\n\n") + avertissement_;
    return texte;
}

void ImportClasse::donnerImages() {
    QStringList nouveaux;
    for (const players::EleveImporte& e : eleves_)
        if (e.issue == players::Issue::Inscrit)
            nouveaux << e.nom;
    if (nouveaux.isEmpty())
        return;
    // The new pupils are taken out of the roster, so that the pictures counted as used are those
    // of the other pupils.
    QStringList autres = depot_.eleves();
    for (const QString& nom : nouveaux)
        autres.removeAll(nom);
    // One picture is asked for each new pupil; the loop below pairs them by position and relies on
    // getting that many.
    const QStringList images =
        players::imagesLibres(imagesDeClasse(depot_, autres), int(nouveaux.size()));
    for (qsizetype i = 0; i < nouveaux.size(); ++i) {
        try {
            // The emptiness test is made on the settings being modified, so a picture already
            // there is kept.
            depot_.modifierReglages(nouveaux[i], [&](players::Reglages& r) {
                if (r.image.isEmpty())
                    r.image = images[i];
            });
        } catch (const players::FicheError&) {
            // Registered all the same, without a picture: the teacher can give one.
        }
    }
}

ModeleClasse::ModeleClasse(players::DepotClasse& depot, QObject* parent)
    : QAbstractTableModel(parent), depot_(depot) {}

// Rebuilds all the rows from the depot. The begin and end calls must enclose the whole change:
// views drop their indexes and read the rows again.
void ModeleClasse::charger() {
    beginResetModel();
    eleves_.clear();
    const QStringList noms = depot_.eleves();
    eleves_.reserve(noms.size());
    for (const QString& nom : noms) {
        EleveClasse e;
        e.nom = nom;
        // A pupil without a record keeps an empty level, just like one whose record cannot be
        // read; the other settings are loaded in both cases.
        if (depot_.ficheExiste(nom)) {
            try {
                e.niveau = players::niveauDeFiche(depot_.lireFiche(nom), nom);
            } catch (const players::FicheError&) {
                // Shown without a level; the class summary tells what is wrong with it.
            }
        }
        const players::Parametres p = depot_.parametres({nom, false});
        e.reglages = p.reglages;
        e.incompris = p.incompris();
        eleves_.append(std::move(e));
    }
    endResetModel();
}

// The choices offered for a column. Their positions are a contract with appliquer, which receives
// only the index: a change of order here must be made there too.
QStringList ModeleClasse::valeurs(int colonne) {
    QStringList v;
    switch (colonne) {
    case Niveau:
        for (int n = 1; n <= exercises::nbNiveaux; ++n)
            v << QString::number(n);
        break;
    case Duree:
        // Duree alone names the column here, hence the qualified name for the type.
        for (players::Duree d : durees)
            v << texteDuree(d);
        break;
    case Seuil:
        for (int s = players::seuilMin; s <= players::seuilMax; ++s)
            v << QString::number(s);
        break;
    case Commandes:
        v << texteCommandes(Commandes::Eleve) << texteCommandes(Commandes::Maitre);
        break;
    case Majuscules:
    case Revision:
        v << ouiNon(false) << ouiNon(true);
        break;
    // The pupil column has no choices, so appliquer turns down any choice for it.
    default:
        break;
    }
    return v;
}

// Applies one choice to several rows. Each row stands alone: a failure adds its message and the
// loop goes on, so some rows may be changed while others are not.
QStringList ModeleClasse::appliquer(const QList<int>& lignes, int colonne, int choix) {
    QStringList echecs;
    if (choix < 0 || choix >= valeurs(colonne).size())
        return echecs;
    for (int ligne : lignes) {
        if (ligne < 0 || ligne >= eleves_.size())
            continue;
        EleveClasse& e = eleves_[ligne];
        try {
            if (colonne == Niveau) {
                // Choices count from 0 and levels from 1: choice 4 sets level 5.
                depot_.fixerNiveau(e.nom, choix + 1);
                e.niveau = choix + 1;
            } else {
                // One function makes the change both in the depot's settings and in the row's
                // copy, which keeps the two in step.
                const auto changer = [colonne, choix](players::Reglages& r) {
                    switch (colonne) {
                    case Duree:
                        r.duree = durees[choix];
                        break;
                    case Seuil:
                        r.seuil = players::seuilMin + choix;
                        break;
                    case Commandes:
                        r.commandes = choix == 0 ? Commandes::Eleve : Commandes::Maitre;
                        break;
                    case Majuscules:
                        r.majuscules = choix == 1;
                        break;
                    case Revision:
                        r.revision = choix == 1;
                        break;
                    default:
                        break;
                    }
                };
                depot_.modifierReglages(e.nom, changer);
                // Not reached when the depot throws, so the row goes on showing the stored value.
                changer(e.reglages);
            }
        } catch (const players::FicheError& err) {
            echecs << err.message();
            continue;
        }
        emit dataChanged(index(ligne, colonne), index(ligne, colonne));
        emit modifie(e.nom);
    }
    return echecs;
}

QString ModeleClasse::changerImage(int ligne, const QString& image) {
    // An unknown row or picture is ignored and gives the same empty text as a success.
    if (ligne < 0 || ligne >= eleves_.size() || !players::imageEleve(image))
        return {};
    EleveClasse& e = eleves_[ligne];
    try {
        depot_.modifierReglages(e.nom, [&image](players::Reglages& r) { r.image = image; });
    } catch (const players::FicheError& err) {
        return err.message();
    }
    e.reglages.image = image;
    // The picture belongs to the pupil column, where data returns it under RoleImage.
    emit dataChanged(index(ligne, Eleve), index(ligne, Eleve));
    emit modifie(e.nom);
    return {};
}

int ModeleClasse::rowCount(const QModelIndex& parent) const {
    // Qt asks for the children of a cell by passing it as parent; a flat table has none.
    return parent.isValid() ? 0 : int(eleves_.size());
}

int ModeleClasse::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : NbColonnes;
}

QString ModeleClasse::texte(const EleveClasse& e, int colonne) const {
    switch (colonne) {
    case Eleve:
        return e.nom;
    case Niveau:
        // The level is optional: without one the cell shows a phrase, and the sort key in data is
        // 0.
        return e.niveau ? QString::number(*e.niveau) : QStringLiteral("fiche illisible");
    case Duree:
        return texteDuree(e.reglages.duree);
    case Seuil:
        return QString::number(e.reglages.seuil);
    case Commandes:
        return texteCommandes(e.reglages.commandes);
    case Majuscules:
        return ouiNon(e.reglages.majuscules);
    case Revision:
        return ouiNon(e.reglages.revision);
    default:
        return {};
    }
}

QVariant ModeleClasse::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= eleves_.size())
        return {};
    const EleveClasse& e = eleves_[index.row()];
    if (role == Qt::DisplayRole)
        return texte(e, index.column());
    // Sorted as numbers where they are numbers.
    if (role == Qt::UserRole) {
        // The rows are read in the roster's order (French, accents and case aside).
        if (index.column() == Eleve)
            return index.row();
        // Pupils without a level get 0 and so come before level 1 in ascending order.
        if (index.column() == Niveau)
            return e.niveau.value_or(0);
        // As text, "9" would sort after "10".
        if (index.column() == Seuil)
            return e.reglages.seuil;
        // Sorts by the enum's number, not by the alphabetical order of the French labels.
        if (index.column() == Duree)
            return int(e.reglages.duree);
        // The remaining columns sort on the text they show, in lower case so that case doesn't
        // count.
        return texte(e, index.column()).toLower();
    }
    if (role == RoleImage && index.column() == Eleve)
        return e.reglages.image;
    // Must come before the plain name tooltip, which would otherwise answer for this cell and hide
    // the settings not understood.
    if (role == Qt::ToolTipRole && index.column() == Eleve && !e.incompris.isEmpty())
        return QStringLiteral("Réglages non compris dans son fichier : %1")
            .arg(e.incompris.join(QStringLiteral(", ")));
    if (role == Qt::ToolTipRole && index.column() == Eleve)
        return e.nom; // whole, where the column cuts it short
    return {};
}

QVariant ModeleClasse::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers and the other roles keep Qt's default behaviour, which numbers the rows from 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Indexed by section, so the titles must stay in the order of the column constants.
    static const std::array<const char*, NbColonnes> titres{"Élève",
                                                            "Niveau",
                                                            "Durée des séries",
                                                            "Points pour passer",
                                                            "Changer de niveau",
                                                            "Consignes en majuscules",
                                                            "Révision des erreurs"};
    return section >= 0 && section < NbColonnes ? QString::fromUtf8(titres[section]) : QVariant();
}

} // namespace game
