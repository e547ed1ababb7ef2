// Reading a result line back: "5-3-24->Niveau 3 : 21 points." gives the day,
// the level and the points. The one parser of result lines; Qt Core only.
#pragma once

#include <QDate>
#include <QStringView>
#include <optional>

namespace players {

struct Resultat {
    QDate date;
    int niveau = 0;
    int points = 0;
    friend bool operator==(const Resultat&, const Resultat&) = default;
};

// The line exactly as ligneResultat writes it: day and month of one or two
// digits, a two-digit year read as 20yy, a level and points of at most six
// digits ("1 point." is read too, as French writes it). Anything else (a missing date, a day that
// does not exist, a line with more or less around it) is no result line.
std::optional<Resultat> analyserResultat(QStringView ligne);

} // namespace players
