// Crash tests of the operations that announce their steps (moves, erases):
// the work runs in a child process killed at a chosen step.
#pragma once

#include "players/deplacement.h"
#include "tests/support/processus.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <unistd.h>

// Runs `travail` in a child that kills itself (SIGKILL) just before the
// `k`-th change (from 1) it announces on the disk; returns that change's
// name, or an empty one when the work ended before it.
inline QString tuerAEtape(int k, const std::function<void()>& travail) {
    int tuyau[2];
    if (::pipe(tuyau) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    const pid_t pid = enfant([&] {
        ::close(tuyau[0]);
        int n = 0;
        players::etapeDeplacement = [&](const QString& etape) {
            if (++n < k)
                return;
            const QByteArray nom = etape.toUtf8();
            (void)!::write(tuyau[1], nom.constData(), size_t(nom.size()));
            ::kill(::getpid(), SIGKILL);
        };
        travail();
        return 0;
    });
    ::close(tuyau[1]);
    QByteArray etape;
    char tampon[256];
    for (ssize_t n; (n = ::read(tuyau[0], tampon, sizeof tampon)) > 0;)
        etape.append(tampon, n);
    ::close(tuyau[0]);
    const int statut = attendre(pid);
    if (statut == 100 + SIGKILL)
        return QString::fromUtf8(etape);
    EXPECT_EQ(statut, 0) << "the work failed in the child";
    return {};
}
