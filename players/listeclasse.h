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
// A class has about thirty pupils; the largest elementary school, about five
// hundred. A longer file is refused with a sentence saying so, rather than
// holding the teacher for minutes over what is likely not a list of pupils.
inline constexpr int lignesListeMax = 500;

struct ListeClasse {
    QStringList noms; // in the file's order, spaces trimmed, empty lines left out
    QString titre;    // the first line, left out as a column's title; empty if none
    QString refus;    // why the whole file was refused; empty when it was read

    // The table behind `noms`: each line that is not blank, cut into its
    // cells (spaces trimmed), the titles' line left out.
    QList<QStringList> lignes;
    // The titles' line, cut into cells, when the first line names its columns.
    QStringList titres;
    int colonne = 0;         // the column `noms` come from
    int colonneFamille = -1; // the surnames' column; -1 when the titles name none
    // The surname beside each of `noms`, in the same order; empty when the
    // titles name no surname column.
    QStringList familles;
};

// One first name per line, or a column of a table: the first line may name
// the columns ("Nom;Prénom;Date de naissance", accents and case aside), and
// the first names are then read in the first-name column wherever it stands,
// with the surname column beside them; without such a line, in the first
// column. Cells are separated by ";", "," or a tab, the one most lines use
// (a cell in double quotes may hold any of them, a quote doubled inside). UTF-8 with or without its
// mark, UTF-16 with its mark (a spreadsheet's "Unicode text"), otherwise Windows' Latin-1 (bytes
// that are no UTF-8); lines ending with CR LF, CR or LF. Refused whole: the file of a spreadsheet,
// a word processor or a browser (bytes that are no text, an RTF, HTML or XML document, a PDF),
// whose lines are no names; more than lignesListeMax lines.
ListeClasse lireListeClasse(const QByteArray& octets);
// The file at `chemin` read so; a file that cannot be read or is too large
// is refused with the reason, its size checked before anything is read.
ListeClasse lireFichierListe(const QString& chemin);

// How many columns the widest line of the list has.
int nombreColonnes(const ListeClasse& liste);
// The list read again in column `colonne` (counted from 0): the teacher's
// choice for a list without titles. Surnames are known only from titles.
void choisirColonne(ListeClasse& liste, int colonne);

} // namespace players
