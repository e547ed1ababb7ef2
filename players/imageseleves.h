// The pictures a pupil is known by, for the children who do not read their
// name yet: an animal or an object each, named in French. The key is what the
// parameters file stores (`image=chat`) and names the picture's resource
// (`:/eleves/chat.png`); the name is what a screen reader says and what a
// name card prints. Qt Core only.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <span>

namespace players {

struct ImageEleve {
    const char* cle; // ASCII, lower case: the parameters file and the resource
    const char* nom; // in French, UTF-8
    QString cleTexte() const { return QString::fromLatin1(cle); }
    QString nomTexte() const { return QString::fromUtf8(nom); }
};

// Every picture, in the order registration offers them.
std::span<const ImageEleve> imagesEleves();
// The picture of that key; nothing for an unknown key.
const ImageEleve* imageEleve(const QString& cle);
// The picture a new pupil gets, given those her class already has (keys, one
// per pupil, unknown or empty ones ignored): the first one nobody has, and once
// each is taken, the first of those taken the fewest times.
QString imageLibre(const QStringList& prises);
// One picture for each of `nombre` new pupils, in turn, as imageLibre gives
// them, each counted as taken for the next.
QStringList imagesLibres(QStringList prises, int nombre);

} // namespace players
