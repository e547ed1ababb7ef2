// "tarvelo --bilan FICHIER": the class sheet written as CSV or PDF, chosen by
// the file's extension, with no window, then the program ends; a name ending
// in "-journal.csv" gets every answer of every pupil's journal instead.
#pragma once

#include <QString>

namespace summary {

// Reads the students directory and writes the sheet; says what it did on
// the standard output and what failed on the standard error. Needs the
// application object. Returns the program's exit code, as the manual page
// gives it: 0 written; 1 refused (no file, an extension other than .csv or
// .pdf, a file in the pupils' folder), no class found, or the file not written.
int ecrireBilan(const QString& fichier);

} // namespace summary
