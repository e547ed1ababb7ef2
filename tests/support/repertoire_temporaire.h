// A fresh temporary directory made the working directory for one test, since
// every path of the pupils' files is relative to the working directory.
#pragma once

#include "players/fiche.h"
#include "tests/support/dossiertravail.h"
#include "tests/support/fichierstest.h"

#include <QDir>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

// The message of the FicheError that `action` raised; empty when it raised none.
inline QString messageDe(const std::function<void()>& action) {
    try {
        action();
    } catch (const players::FicheError& e) {
        return e.message();
    }
    return QString();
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
