// French names for assistive technology: each bead says its rod, its number,
// its worth and whether it counts; the gauge says the time elapsed and the
// score, and gives the time as its value. The other widgets carry an
// accessible name set by the window; those that show a value (the number
// asked, the abacus's value) carry it in their name, told to the reader
// whenever it changes. What the pupil must hear at once (an answer judged, a
// series' result, the next question) goes through an Annonce.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace abacus {
class Boulier;
}

namespace accessibilite {

// Makes QAccessible ask this module for the beads, the gauge, the
// announcements and the containers of the play area. Idempotent.
void installer();
// The property that makes a picture a bead: the rod it stands on (an
// abacus::Tige); its tag is its number on that rod.
inline constexpr char proprieteTige[] = "tigeDeLaBoule";
// The bead's state (an abacus::Etat), as the game's model gives it; the
// window sets it whenever the bead moves.
inline constexpr char proprieteEtat[] = "etatDeLaBoule";
// The name of a bead widget from its rod, its number and its state; empty
// for a widget that is not a bead.
QString nomBoule(const QWidget& bead);
// "Temps écoulé : 37 %, score : 12 points."
QString nomJauge(int tics, int score);
// "Nombre à placer : 347": a label's caption and the value it shows.
QString nomValeur(const QString& libelle, const QString& valeur);
// The beads that count on each rod, hundreds first, without their sum:
// "centaines : aucune boule ; dizaines : 1 boule de 5 et 2 boules de 1 ;
// unités : 3 boules de 1".
QString lireBoulier(const abacus::Boulier& boulier);
// The name of the list of a setting's values for the pupils chosen:
// "Durée des séries de Zoé", "Niveau d'Anaïs et de Léo", "Niveau des
// 5 élèves choisis", "Niveau (aucun élève choisi)".
QString nomReglage(const QString& reglage, const QStringList& eleves);
// Gives `w` the accessible name `nom` and tells the reader, only when it
// differs from the name it has.
void nommer(QWidget* w, const QString& nom);
// Whether a reader leaves `w` out: hidden, or under a sibling shown in front
// of it that paints all of itself over the whole of it (the big screens, the
// welcome screen), or inside such a widget.
bool estCache(const QWidget& w);

// An announcement a screen reader speaks at once, whatever has the focus:
// a widget of the notification role, seen by nobody (it paints nothing and
// takes no click), whose name is the last sentence said. Each sentence shows
// it anew, the event by which a reader presents a notification, and is also
// sent as an alert for the platforms that listen to alerts.
class Annonce : public QWidget {
    Q_OBJECT
public:
    explicit Annonce(QWidget* parent);
    void dire(const QString& texte);
    // `avant` is said just before the next sentence, in the same announcement.
    void preparer(const QString& avant) { avant_ = avant; }
    QString texte() const { return accessibleName(); }

private:
    QString avant_;
};

} // namespace accessibilite
