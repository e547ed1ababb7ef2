// A fresh temporary directory made the working directory for one test, since
// every path of the pupils' files is relative to the working directory.
#pragma once

#include "players/fiche.h"
#include "tests/support/dossiertravail.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// The message of the FicheError that `action` raised; empty when it raised none.
inline QString messageDe(const std::function<void()>& action) {
    try {
        action();
    } catch (const players::FicheError& e) {
        return e.message();
    }
    return QString();
}

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QByteArray& b, std::ostream* os) {
    *os << '"' << b.toStdString() << "\" (" << b.size() << " octets)";
}

inline void ecrire(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << chemin.toStdString();
    ASSERT_EQ(f.write(octets), octets.size());
}

inline QByteArray lire(const QString& chemin) {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<illisible>");
    return f.readAll();
}

// Every entry of a directory, hidden ones included, sorted.
inline QStringList entrees(const QString& dossier) {
    QStringList noms;
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        noms << it.fileName();
    }
    noms.sort();
    return noms;
}

class RepertoireTemporaire : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(racine_.valide()); }

    // The students folder as the game leaves it at start-up: with the parameters
    // folder and the work folder.
    static void creerDossiers() {
        ASSERT_TRUE(QDir().mkpath(players::dossierParam));
        ASSERT_TRUE(QDir().mkpath(players::dossierTravail()));
    }

    DossierTravail racine_;
};
