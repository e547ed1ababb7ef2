#include "disque/temporaire.h"

#include <QSysInfo>

namespace disque {

QString nomMachine() {
    QString machine = QSysInfo::machineHostName();
    machine.replace(QLatin1Char('/'), QLatin1Char('_'));
    return machine.isEmpty() ? QStringLiteral("machine") : machine;
}

} // namespace disque
