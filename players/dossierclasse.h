// The class folder: the working directory, below which the pupils' records
// live in Eleves/ZRKT1/. Every path of the game stays relative to it, so that
// a class folder given on the command line only changes the working directory.
#pragma once

#include <QString>

// Makes `dossier` (created if needed) the working directory; does nothing for
// an empty text. Returns a French sentence naming the full path when that
// fails, or an empty text.
QString entrerDansDossier(const QString& dossier);

// The full path of the pupils' folder, ending with "/".
QString cheminDossierEleves();

// When the pupils' folder (or its parameters folder, once it exists) is
// missing or cannot be written, a French sentence for the teacher naming the
// full path; otherwise an empty text.
QString problemeDossierEleves();
