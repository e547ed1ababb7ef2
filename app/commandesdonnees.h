// The pupils' data from the command line, for the school's IT person:
// erasing a pupil (--effacer, asking on a terminal unless --oui) and copying
// everything about her into a folder (--donnees). French messages; the exit
// code is 0 when it was done, 1 when it was refused or failed.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "players/fiche.h"

#include <QByteArray>

class QTextStream;

// Asks `question` on the terminal and returns the answer; none without a terminal.
using QuestionTerminal = std::function<std::optional<QString>(const QString& question)>;
// The standard input when it is a terminal, none otherwise.
QuestionTerminal questionSurLeTerminal();

struct LigneDeCommande;
// --effacer or --donnees as the command line asks, on the standard streams,
// in the class folder that is the working directory now.
int commandeDonnees(const LigneDeCommande& ligne);

// --donnees PRÉNOM DOSSIER: every file about her copied into DOSSIER, with
// her journal as CSV and her sheet as PDF (from `feuille`; left out when it
// gives nothing, and said).
int commandeExporter(const QString& saisie, const QString& dossier,
                     const std::function<QByteArray(const players::Emplacement&)>& feuille,
                     QTextStream& sortie, QTextStream& erreurs);

// --effacer PRÉNOM [--oui]: the pupil found as players::chercherEleve finds
// her, the confirmation asked (or taken from `oui`), then the erase.
int commandeEffacer(const QString& saisie, bool oui, const QuestionTerminal& demander,
                    QTextStream& sortie, QTextStream& erreurs);
