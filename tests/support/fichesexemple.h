// Records as a class folder holds them, for the tests of saving a series.
#pragma once

#include <QByteArray>

// A record rewritten once already, with one line of history.
inline QByteArray ficheAuNiveau(int niveau) {
    return "Ton niveau :\n" + QByteArray::number(niveau) +
           "\nTes r\xC3\xA9sultats :\n1-3-24->Niveau 2 : 22 points.\n";
}

// The record of ficheAuNiveau once saved: the level stored, the same history and
// one more line.
inline QByteArray ficheEnregistree(int niveau, const char* ligne) {
    return "Ton niveau :\n" + QByteArray::number(niveau) +
           "\nTes r\xC3\xA9sultats :\n1-3-24->Niveau 2 : 22 points.\n" + ligne + '\n';
}
