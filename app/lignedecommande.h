// The program's command line: which class folder to start in, or a text to
// print instead of starting (help, version, a mistake in the options).
#pragma once

#include <QString>
#include <QStringList>

struct LigneDeCommande {
    // The class folder to start in; the pupils' records are below it, in
    // Eleves/ZRKT1/. Empty: the working directory the program was started in.
    QString dossier;
    // Set: write the class sheet into this file (CSV or PDF) and end, with no window.
    QString bilan;
    // Set: register the pupils of this class list (text or CSV) and end, with no window.
    QString importer;
    // Set: erase this pupil (asking on a terminal unless `oui`) and end.
    QString effacer;
    bool oui = false;
    // Set: copy everything about this pupil into the folder `donneesDossier` and end.
    QString donnees;
    QString donneesDossier;

    // Set when the program prints `texte` and ends with `codeSortie` instead of
    // starting: --help and --version (code 0), or a wrong option (code 1).
    bool terminer = false;
    int codeSortie = 0;
    QString texte;
};

// Reads the arguments, the program's name first. Uses the application's name
// and version; Qt's French translation, when installed, applies to the texts
// of the help and of the errors that come from Qt.
LigneDeCommande lireLigneDeCommande(const QStringList& arguments);
