// Where every export of the class summary ends up on disk, CSV or PDF, from
// the window or from "--bilan": never in a pupil's record, never half written.
#pragma once

#include <QByteArray>
#include <QString>

namespace summary {

// What became of an export.
struct BilanEnregistre {
    bool ecrit = false;
    // When nothing was written: the whole sentence the teacher is shown.
    QString message;
};

// Writes `octets` to `chemin`. A link is followed to the file it names, and
// an export whose file, links resolved, lies in the students directory is
// refused: it would overwrite a record or be taken for a pupil. The bytes go
// to a new file beside the target, flushed and checked, which is then renamed
// over it: a full disk leaves the previous file as it was. A file replaced
// keeps its owner and mode where the system allows it.
BilanEnregistre enregistrerBilan(const QString& chemin, const QByteArray& octets);

} // namespace summary
