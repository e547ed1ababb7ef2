// What the screenshot drivers share: a pause that lets the window draw, and a
// picture of the whole virtual screen taken with ImageMagick's `import`.
#pragma once

#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QTimer>
#include <cstdio>

inline void pause(int ms) {
    QEventLoop boucle;
    QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
    boucle.exec();
}

// Nothing without a display (the driver run offscreen only writes its files).
inline void photo(const QString& fichier) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    QProcess::execute(QStringLiteral("import"),
                      {QStringLiteral("-window"), QStringLiteral("root"), fichier});
    std::printf("screenshot: %s\n", qPrintable(fichier));
}
