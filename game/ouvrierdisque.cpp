#include "game/ouvrierdisque.h"

#include <QSemaphore>

namespace game {

OuvrierDisque::OuvrierDisque() : executant_(new QObject) {
    fil_.setObjectName(QStringLiteral("disque"));
    executant_->moveToThread(&fil_);
    fil_.start();
}

OuvrierDisque::~OuvrierDisque() {
    finish();
    fil_.quit();
    fil_.wait();
    delete executant_;
}

void OuvrierDisque::post(std::function<void()> job, std::function<void()> done) {
    QObject* retour = &retour_;
    // Queued calls to one object of one thread run in the order they were
    // made: the jobs, then their `done` back on the other side.
    QMetaObject::invokeMethod(
        executant_,
        [job = std::move(job), done = std::move(done), retour] {
            if (job)
                job();
            if (done)
                QMetaObject::invokeMethod(retour, done, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void OuvrierDisque::finish() {
    QSemaphore fini;
    QMetaObject::invokeMethod(
        executant_, [&fini] { fini.release(); }, Qt::QueuedConnection);
    fini.acquire();
}

} // namespace game
