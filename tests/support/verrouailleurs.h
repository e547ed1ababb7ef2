// A pupil's lock file as another copy of the game, running on this machine,
// leaves it while it saves: what a test or a benchmark puts in the way of a
// save to see what waiting for it does.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QSysInfo>

#include <unistd.h>

// Writes the lock file `jeton` (the work folder's "<prénom>.verrou.excl") in
// the name of this process, dated now; false when it cannot be written.
inline bool poserVerrouAilleurs(const QString& jeton) {
    QFile f(jeton);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray contenu = QStringLiteral("%1 %2 %3 5eed\n")
                                   .arg(::getpid())
                                   .arg(QSysInfo::machineHostName())
                                   .arg(QDateTime::currentSecsSinceEpoch())
                                   .toUtf8();
    return f.write(contenu) == contenu.size();
}
