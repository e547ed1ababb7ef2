// Makes a file or folder immutable, or writable again: the one way to make a
// save fail that holds even for root.
#pragma once

#include <QString>

// Sets or clears the immutable attribute; false where the file system has none.
bool immuable(const QString& chemin, bool oui);
