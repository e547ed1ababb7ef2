// A pupil's parameters file as text: the six lines every pupil gets at
// registration, kept byte for byte, then one `clé=valeur` line per setting the
// teacher moved from its default. Lines this version does not understand (an
// unknown key, a value out of range) are kept as they are and reported.
// Functions over bytes, tested without a disk; players/stockage.h does the disk.
#pragma once

#include "exercises/niveaux.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace players {

// How long a series lasts: the series timer's ticks are multiplied, or there
// is no timer and the series is a number of questions.
enum class Duree { Normale, Longue, TresLongue, SansChrono };
// Who may use "Niveau précédent" and "Niveau suivant".
enum class Commandes { Eleve, Maitre };

inline constexpr int seuilParDefaut = exercises::pointsPourPasser;
inline constexpr int seuilMin = 10;
inline constexpr int seuilMax = 30;
using exercises::questionsSansChrono;

// One pupil's settings; every member's default is what a pupil without a line gets.
struct Reglages {
    Duree duree = Duree::Normale;
    int seuil = seuilParDefaut; // points that open the next level
    Commandes commandes = Commandes::Eleve;
    bool majuscules = false; // instructions, end box and caption in capitals
    bool revision = false;   // one question in three among the last series' wrong numbers
    QString image;           // the key of her picture (players/imageseleves.h); empty: none
    bool operator==(const Reglages&) const = default;
};

// The ticks of a series at the level's interval: 100, 150, 200; 0 without a timer.
int ticsDeSerie(Duree duree);

struct Parametres {
    QList<QByteArray> anciennes; // the first six lines, as they are
    Reglages reglages;
    QList<QByteArray> gardees; // the other lines not understood, as they are, in order
    // The keys (or whole lines, for a line without "=") of the lines kept.
    QStringList incompris() const;
    bool operator==(const Parametres&) const = default;
};

// Reads a parameters file's bytes; never fails: what is not understood is kept.
Parametres analyserParametres(const QByteArray& contenu);
// The file's bytes: the six lines (the defaults for any missing), then the
// settings that differ from their default in a fixed order, then the kept lines.
// A kept line for a key whose setting is written is dropped: the new value replaces it.
QByteArray contenuParametres(const Parametres& parametres);

} // namespace players
