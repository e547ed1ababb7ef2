// The program's disk worker: one thread of its own that runs the writes that
// may wait on the disk (a pupil's lock held by another copy, a slow share),
// so that the window never stops while they wait.
#pragma once

#include "services/services.h"

#include <QObject>
#include <QThread>

namespace game {

class OuvrierDisque : public DiskWorker {
public:
    OuvrierDisque();
    // Runs the jobs still waiting, then stops the thread.
    ~OuvrierDisque() override;
    OuvrierDisque(const OuvrierDisque&) = delete;
    OuvrierDisque& operator=(const OuvrierDisque&) = delete;

    // `done` runs on the thread that made the worker (the window's).
    void post(std::function<void()> job, std::function<void()> done) override;
    void finish() override;

private:
    QThread fil_;
    QObject* executant_; // lives in fil_
    QObject retour_;     // lives in the thread that made the worker
};

} // namespace game
