// The names of the files a copy of the game writes for a moment and of the
// machine it runs on, so that another copy can tell whose they are.
#pragma once

#include <QByteArray>
#include <QString>

namespace disque {

// This machine's name as a file name may hold it ("machine" when it has none).
QString nomMachine();
// `prefixe`, a random number in hexadecimal and ".tmp": the name of a file
// written for a moment, which the caller creates only if no file has it.
QByteArray nomTemporaire(const QByteArray& prefixe);

} // namespace disque
