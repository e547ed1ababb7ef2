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
// "<machine>.<process>.": the start of the names of the files this process
// writes for a moment in the work folder, so that a copy starting later can
// tell a file left by a copy that stopped from one being written now.
QByteArray prefixeDuProcessus();
// Whether the process `pid` of the machine `machine` has stopped for sure:
// a process of this machine that no longer runs. Of another machine, no one
// can tell.
bool processusArrete(const QString& machine, qint64 pid);
// Whether the file named `nom`, "<machine>.<process>.<random>.tmp", was left
// by a process that has stopped for sure.
bool temporaireDUnProcessusArrete(const QString& nom);

} // namespace disque
