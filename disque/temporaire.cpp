/*
 * Names temporary files after the machine and process writing them, and takes such names apart
 * again to tell whether that writer has stopped.
 */
#include "disque/temporaire.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <limits>
#include <unistd.h>

namespace disque {

QString nomMachine() {
    QString machine = QSysInfo::machineHostName();
    machine.replace(QLatin1Char('/'), QLatin1Char('_'));
    return machine.isEmpty() ? QStringLiteral("machine") : machine;
}

QByteArray nomTemporaire(const QByteArray& prefixe) {
    return prefixe + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".tmp";
}

QByteArray prefixeDuProcessus() {
    return QFile::encodeName(nomMachine()) + '.' + QByteArray::number(::getpid()) + '.';
}

// Signal 0 only probes: ESRCH alone proves the process gone, while EPERM means it runs under
// another account. A pid of 0 or below would address process groups.
bool processusArrete(const QString& machine, qint64 pid) {
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() && machine == nomMachine() &&
           ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

bool temporaireDUnProcessusArrete(const QString& nom) {
    const QStringList parties = nom.split(QLatin1Char('.'));
    if (parties.size() < 4)
        return false;
    bool ok = false;
    // Counted from the end because a machine name may hold dots: "pc.local.42.a1.tmp" gives
    // process 42 on "pc.local".
    const qint64 pid = parties[parties.size() - 3].toLongLong(&ok);
    const QString machine = parties.mid(0, parties.size() - 3).join(QLatin1Char('.'));
    return ok && processusArrete(machine, pid);
}

} // namespace disque
