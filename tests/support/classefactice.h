// A made-up class written into the students directory of the working
// directory, the same for a given seed: pupils who progress at their own
// pace over the school year, for screenshots and benchmarks; on demand, each
// with a journal of the answers of her series.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

struct ClasseFactice {
    int eleves = 30;
    // Result lines per pupil: a number, or spread from a few to about 60 when 0.
    int lignes = 0;
    quint32 graine = 2026;
    QDate rentree{2026, 9, 1};
    // The last three pupils are special: one record unreadable, one just
    // registered, one with a line of the teacher's in its history.
    bool casParticuliers = true;
    // Journal lines per pupil (0: no journal): series of 20 to 35 answers from
    // level 1 up, at placing and writing levels, right and wrong, every kind
    // of mistake, a few series a school day. The records are the same with or
    // without journals; the two special pupils without a record have none.
    int lignesJournal = 0;
    // Each series of the journal between its start and end marks, as the game
    // writes them now; without, a journal as written before the marks.
    bool marques = false;
};

// Writes the records (and creates the folders); returns the pupils' names.
QStringList creerClasseFactice(const ClasseFactice& c);
