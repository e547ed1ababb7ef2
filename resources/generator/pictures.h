// The pictures of the game, each drawn at its final size.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// Start button "Commencer", 269 x 150, at rest or pressed.
QImage startButton(bool pressed);
// Answer button "Valider", 120 x 100, at rest or pressed.
QImage answerButton(bool pressed);
// Instruction button: a megaphone, 100 x 100, plain or highlighted.
QImage megaphone(bool highlighted);

// One abacus bead, 90 x 62.
QImage bead();
// The abacus frame with its beam and three rods, 600 x 630.
QImage abacusFrame();
// The publisher's logo, 126 x 126, opaque.
QImage publisherLogo();

// Button glyphs and small pictures, 60 x 60.
QImage twoPeople();
QImage ballWithDoor();
QImage doorway();

// The pupils' pictures, 64 x 64, each by its key (the game's players/imageseleves.h).
QStringList pupilPictureKeys();
QImage pupilPicture(const QString& key);

// The application's icon picture: a smiling blue ball, drawn for 99 x 99 and
// scaled to the size asked.
QImage iconBall(int size = 99);
// The same ball as an SVG document, for the desktop's scalable icon.
QString iconSvg();

// Writes a Windows icon file holding the one picture as a 32-bit BGRA image with its
// 1-bit mask. Returns false when the file cannot be written.
bool writeIco(const QImage& picture, const QString& path);

// Writes the short tune of a level passed as a WAV file (PCM, mono, 44,100 Hz,
// 16 bits). Returns false when the file cannot be written.
bool writeJingle(const QString& path);
