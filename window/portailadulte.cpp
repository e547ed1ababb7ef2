#include "window/portailadulte.h"

QString PortailAdulte::question(int a, int b) {
    return QStringLiteral("Pour continuer, écris le résultat de %1 × %2.").arg(a).arg(b);
}

bool PortailAdulte::demander(QWidget* parent, Dialogs& dialogs, RandomSource& random) {
    if (ouvert_)
        return true;
    const int a = 6 + random.bounded(4);
    const int b = 6 + random.bounded(4);
    const std::optional<QString> reponse = dialogs.ask(parent, question(a, b));
    bool ok = false;
    const int n = reponse ? reponse->trimmed().toInt(&ok) : 0;
    ouvert_ = ok && n == a * b;
    return ouvert_;
}
