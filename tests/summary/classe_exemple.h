// A small class in the students directory of the working directory: a pupil
// with series and a line that is no result line, one just registered, one
// with a pass mark reached twice, an unreadable record and a sub-folder.
#pragma once

#include "players/fiche.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

inline void ecrireEleve(const QString& nom, const QByteArray& octets) {
    QDir().mkpath(players::dossierEleves);
    QFile f(players::cheminFiche(nom));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}

inline void creerClasseExemple() {
    QDir().mkpath(players::dossierParam);
    ecrireEleve(QStringLiteral("anne"), "Ton niveau :\n2\nTes r\xC3\xA9sultats :\n"
                                        "4-3-24->Niveau 1 : 12 points.\n"
                                        "5-3-24->Niveau 1 : 22 points.\n"
                                        "note de la ma\xC3\xAEtresse\n"
                                        "6-3-24->Niveau 2 : 15 points.\n");
    ecrireEleve(QStringLiteral("Bruno"), "*_*\n1\nTes r\xC3\xA9sultats :\n");
    ecrireEleve(QStringLiteral("claire"), "Ton niveau :\n3\nTes r\xC3\xA9sultats :\n"
                                          "1-2-24->Niveau 1 : 25 points.\n"
                                          "2-2-24->Niveau 2 : 21 points.\n"
                                          "3-2-24->Niveau 3 : 9 points.\n");
    ecrireEleve(QStringLiteral("Émile"), "Ton niveau :\ndeux\nTes r\xC3\xA9sultats :\n");
    ecrireEleve(QStringLiteral("Zoé"), "Ton niveau :\n1\nTes r\xC3\xA9sultats :\n"
                                       "14-12-23->Niveau 1 : 18 points.\n"
                                       "15-12-23->Niveau 1 : 20 points.\n");
}
