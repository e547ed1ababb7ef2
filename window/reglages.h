// The user's settings file (the sounds' choice, the window's size), opened
// only when reading it cannot wait forever.
#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace reglages {

// Where QSettings keeps the game's settings for this user.
QString fichier();
// The user's settings. When something other than a regular file stands at
// their place (a pipe, a device, a folder), it is neither read nor written:
// opening a pipe waits for a writer that never comes. The settings then live
// in memory for this run only.
std::unique_ptr<QSettings> ouvrir();

} // namespace reglages
