/*
 * Turns a settings file's bytes into a Parametres and back, both ways driven by one table, cles,
 * which gives each key a reader and a writer. Reading sets the first six lines aside untouched and
 * offers each later one to the table; a line it refuses is stored whole. Writing puts out the six
 * lines, then the settings that differ from a fresh Reglages, then the stored lines, except those
 * whose key was just written.
 */
#include "players/parametres.h"

#include "players/fiche.h"
#include "players/imageseleves.h"

#include <array>
#include <optional>

namespace players {

namespace {

constexpr int nbAnciennes = 6;

// One setting of the file: its key, how its value reads and how it is written.
// A new setting is one line of this table and a member of Reglages.
struct Cle {
    const char* nom;
    // Stores the value and returns true, or returns false with the Reglages untouched. On false
    // the caller keeps the line as not understood, so a reader must not change anything before it
    // refuses.
    bool (*lire)(Reglages&, const QByteArray&);
    QByteArray (*ecrire)(const Reglages&);
};

template <class T, size_t N>
std::optional<T> choix(const std::array<std::pair<const char*, T>, N>& valeurs,
                       const QByteArray& texte) {
    for (const auto& [mot, valeur] : valeurs)
        if (texte == mot)
            return valeur;
    return std::nullopt;
}

// The reverse of choix. A value missing from its table gives empty text, which choix would refuse
// on the next read, so a new enumerator needs an entry in the table too.
template <class T, size_t N>
QByteArray mot(const std::array<std::pair<const char*, T>, N>& valeurs, T valeur) {
    for (const auto& [m, v] : valeurs)
        if (v == valeur)
            return m;
    return {};
}

constexpr std::array<std::pair<const char*, Duree>, 4> durees{{{"1", Duree::Normale},
                                                               {"1.5", Duree::Longue},
                                                               {"2", Duree::TresLongue},
                                                               {"0", Duree::SansChrono}}};
constexpr std::array<std::pair<const char*, Commandes>, 2> commandes{
    {{"eleve", Commandes::Eleve}, {"maitre", Commandes::Maitre}}};
constexpr std::array<std::pair<const char*, bool>, 2> ouiNon{{{"non", false}, {"oui", true}}};

const std::array<Cle, 6> cles{{
    {"duree",
     [](Reglages& r, const QByteArray& v) {
         const auto d = choix(durees, v);
         if (d)
             r.duree = *d;
         return d.has_value();
     },
     [](const Reglages& r) { return mot(durees, r.duree); }},
    {"seuil",
     [](Reglages& r, const QByteArray& v) {
         bool ok = false;
         // Leading zeros are accepted: "012" reads as 12 and the zero is not written back. "9" and
         // "31" fall outside the bounds and are refused.
         const int s = v.toInt(&ok);
         // Digits only: "+15" or " 15" is not how the game writes it, and stays as it is.
         ok = ok && !v.isEmpty() && v[0] >= '0' && v[0] <= '9' && s >= seuilMin && s <= seuilMax;
         if (ok)
             r.seuil = s;
         return ok;
     },
     [](const Reglages& r) { return QByteArray::number(r.seuil); }},
    {"commandes",
     [](Reglages& r, const QByteArray& v) {
         const auto c = choix(commandes, v);
         if (c)
             r.commandes = *c;
         return c.has_value();
     },
     [](const Reglages& r) { return mot(commandes, r.commandes); }},
    {"majuscules",
     [](Reglages& r, const QByteArray& v) {
         const auto m = choix(ouiNon, v);
         if (m)
             r.majuscules = *m;
         return m.has_value();
     },
     [](const Reglages& r) { return mot(ouiNon, r.majuscules); }},
    {"revision",
     [](Reglages& r, const QByteArray& v) {
         const auto m = choix(ouiNon, v);
         if (m)
             r.revision = *m;
         return m.has_value();
     },
     [](const Reglages& r) { return mot(ouiNon, r.revision); }},
    {"image",
     [](Reglages& r, const QByteArray& v) {
         // A picture this version does not draw is no picture; its line stays.
         const bool connue = imageEleve(QString::fromUtf8(v)) != nullptr;
         if (connue)
             r.image = QString::fromUtf8(v);
         return connue;
     },
     [](const Reglages& r) { return r.image.toUtf8(); }},
}};

const Cle* cle(const QByteArray& nom) {
    for (const Cle& c : cles)
        if (nom == c.nom)
            return &c;
    return nullptr;
}

QByteArray cleDeLigne(const QByteArray& ligne) {
    const qsizetype egal = ligne.indexOf('=');
    return egal < 0 ? QByteArray() : ligne.left(egal);
}

// In a file with CR LF line ends, splitting at LF leaves the CR on each piece. It is taken off for
// comparing only; the stored line keeps it.
QByteArray sansRetour(const QByteArray& ligne) {
    return ligne.endsWith('\r') ? ligne.chopped(1) : ligne;
}

} // namespace

int ticsDeSerie(Duree duree) {
    switch (duree) {
    case Duree::Normale:
        return 100;
    case Duree::Longue:
        return 150;
    case Duree::TresLongue:
        return 200;
    case Duree::SansChrono:
        return 0;
    }
    return 100;
}

QStringList Parametres::incompris() const {
    QStringList noms;
    for (const QByteArray& ligne : gardees) {
        const QByteArray c = cleDeLigne(sansRetour(ligne));
        noms << QString::fromUtf8(c.isEmpty() ? sansRetour(ligne) : c);
    }
    return noms;
}

Parametres analyserParametres(const QByteArray& contenu) {
    Parametres p;
    QList<QByteArray> lignes = contenu.split('\n');
    if (contenu.endsWith('\n') || contenu.isEmpty())
        lignes.removeLast(); // what follows the last line feed is no line
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QByteArray& ligne = lignes[i];
        // Decided by position alone: a "seuil=20" among the first six lines is not read as a
        // setting, and a shorter file ends up here entirely.
        if (i < nbAnciennes) {
            p.anciennes << ligne;
            continue;
        }
        const QByteArray texte = sansRetour(ligne);
        const qsizetype egal = texte.indexOf('=');
        const Cle* c = egal < 0 ? nullptr : cle(texte.left(egal));
        // The value is trimmed but the key is not, so "seuil =20" has an unknown key and is kept.
        // When a key comes twice, the last readable value wins.
        if (!c || !c->lire(p.reglages, texte.mid(egal + 1).trimmed()))
            p.gardees << ligne;
    }
    return p;
}

QByteArray contenuParametres(const Parametres& p) {
    const QList<QByteArray> defaut = contenuParametres().split('\n');
    QByteArray contenu;
    for (int i = 0; i < nbAnciennes; ++i) {
        contenu += i < p.anciennes.size() ? p.anciennes[i] : defaut[i];
        contenu += '\n';
    }
    const Reglages parDefaut;
    QList<QByteArray> ecrites;
    for (const Cle& c : cles) {
        const QByteArray valeur = c.ecrire(p.reglages);
        // A setting at its default gets no line, even if the file had one: "duree=1" disappears on
        // the next write.
        if (valeur == c.ecrire(parDefaut))
            continue;
        contenu += c.nom;
        contenu += '=';
        contenu += valeur;
        contenu += '\n';
        ecrites << c.nom;
    }
    for (const QByteArray& ligne : p.gardees) {
        // Take "seuil=99", kept because it is out of range. While the threshold is at its default,
        // the line goes back unchanged; once another value is written, the old line would stand
        // beside the new one, so it is left out. A line without "=" has an empty key, which is not
        // in ecrites, and stays.
        if (ecrites.contains(cleDeLigne(sansRetour(ligne))))
            continue;
        contenu += ligne;
        contenu += '\n';
    }
    return contenu;
}

} // namespace players
