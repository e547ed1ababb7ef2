// What a pupil does with the mouse and the keys to answer, shared by the
// window tests and the driver: the number set on the beads or typed in the
// field, then validated.
#pragma once

#include <QStringList>
#include <functional>

class TForm1;

namespace gestes {

// The beads a pupil presses, in order, to set `nombre` on an abacus at rest:
// on each rod from the hundreds, one upper bead for five, then the lower beads.
QStringList boulesPour(int nombre);

// A pupil at `niveau` (a record written for the name « Essai ») chosen in the
// roster as typed, then "Jouer": the level is prepared, its start picture shown.
void jouerAuNiveau(TForm1& form, int niveau);
// Sets `nombre` on an abacus at rest with the arrow keys, as a keyboard
// player does: on each rod from the hundreds, reached with Left and Right,
// Down for five, then Up once per one. `touche` sends one key as the keyboard
// would. False when the ring cannot get to a rod.
bool placerAuClavier(TForm1& form, int nombre, const std::function<void(Qt::Key)>& touche);
// Clicks a bead, by its name, as the mouse would.
void cliquerBoule(TForm1& form, const QString& nom);
// Sets `nombre` on an abacus at rest with the mouse (boulesPour).
void placer(TForm1& form, int nombre);
// Answers `nombre` to the question asked: set on the beads at a placing level,
// typed at a writing level; then validated.
void repondre(TForm1& form, int nombre);
// Answers the number asked.
void repondreJuste(TForm1& form);
// Answers right `fois` times in a row: the score goes up as much.
void marquer(TForm1& form, int fois);

} // namespace gestes
