// "tarvelo --bilan FICHIER": the class sheet written as CSV or PDF, chosen by
// the file's extension, with no window, then the program ends.
#pragma once

#include <QString>

namespace players {

// Readies "--bilan FICHIER" before the application object and before any
// change of folder: returns the file made absolute from the working directory
// the program was started in, and chooses the offscreen platform (unless one
// is set) so that no display is needed.
QString preparerBilan(const QString& fichier);

// Reads the students directory and writes the sheet; says what it did on
// the standard output and what failed on the standard error. Needs the
// application object. Returns the program's exit code: 0 written, 1 the file
// could not be written, 2 a wrong request.
int ecrireBilan(const QString& fichier);

} // namespace players
