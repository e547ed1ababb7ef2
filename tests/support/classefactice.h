// A made-up class written into the students directory of the working
// directory, the same for a given seed: pupils who progress at their own
// pace over the school year, for screenshots and benchmarks.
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
};

// Writes the records (and creates the folders); returns the pupils' names.
QStringList creerClasseFactice(const ClasseFactice& c);
