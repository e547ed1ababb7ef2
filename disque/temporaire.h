// The names of the files a copy of the game writes for a moment and of the
// machine it runs on, so that another copy can tell whose they are.
#pragma once

#include <QString>

namespace disque {

// This machine's name as a file name may hold it ("machine" when it has none).
QString nomMachine();

} // namespace disque
