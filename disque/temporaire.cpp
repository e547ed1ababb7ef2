#include "disque/temporaire.h"

#include <QRandomGenerator>
#include <QSysInfo>

namespace disque {

QString nomMachine() {
    QString machine = QSysInfo::machineHostName();
    machine.replace(QLatin1Char('/'), QLatin1Char('_'));
    return machine.isEmpty() ? QStringLiteral("machine") : machine;
}

QByteArray nomTemporaire(const QByteArray& prefixe) {
    return prefixe + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".tmp";
}

} // namespace disque
