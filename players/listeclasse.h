// Reading a class list: the first names of a text or CSV file, as a
// spreadsheet or a word processor saves it. A function over bytes, and the
// reading of the file itself.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace players {

// A class list larger than this is no class list: refused without being read.
inline constexpr qint64 tailleListeMax = 1024 * 1024;
inline constexpr int lignesListeMax = 5000;

struct ListeClasse {
    QStringList noms; // in the file's order, spaces trimmed, empty lines left out
    QString titre;    // the first line, left out as a column's title; empty if none
    QString refus;    // why the whole file was refused; empty when it was read
};

// One first name per line, or the first column of a table (cells separated by
// ";", "," or a tab, the one most lines use; a cell in double quotes may hold
// any of them, a quote doubled inside). UTF-8 with or without its mark,
// UTF-16 with its mark (a spreadsheet's "Unicode text"), otherwise Windows'
// Latin-1 (bytes that are no UTF-8); lines ending with CR LF, CR or LF.
ListeClasse lireListeClasse(const QByteArray& octets);
// The file at `chemin` read so; a file that cannot be read or is too large
// is refused with the reason, its size checked before anything is read.
ListeClasse lireFichierListe(const QString& chemin);

} // namespace players
