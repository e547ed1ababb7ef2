/*
 * Answers dialogs, draws and disk jobs from queues that a test fills, and records what was asked.
 * askWith() and report() go through ask() and message(), so they share their queue, records and
 * hook. Disk jobs run in order in the calling thread, at once or when released.
 */
#include "tests/support/fakes.h"

void FakeDialogs::message(QWidget*, const QString& text) {
    messages << text;
    // The text is recorded first, so the callback already finds it in `messages`.
    if (whileOpen)
        whileOpen(text);
}

std::optional<QString> FakeDialogs::ask(QWidget*, const QString& question) {
    questions << question;
    if (answers.empty())
        return std::nullopt;
    QString a = answers.front();
    answers.pop_front();
    return a;
}

std::optional<QString> FakeDialogs::askWith(QWidget* parent, const QString& question,
                                            const QString& initial) {
    initials << initial;
    return ask(parent, question);
}

std::optional<QString> FakeDialogs::chooseFile(QWidget*, const QString& title, const QString&) {
    fileTitles << title;
    if (files.empty())
        return std::nullopt;
    QString f = files.front();
    files.pop_front();
    return f;
}

void FakeDialogs::report(QWidget* parent, const QString& title, const QString& text) {
    reportTitles << title;
    message(parent, text);
}

std::optional<QString> FakeDialogs::chooseFolder(QWidget*, const QString& title) {
    fileTitles << title;
    if (folders.empty())
        return std::nullopt;
    QString f = folders.front();
    folders.pop_front();
    return f;
}

bool FakeDialogs::confirm(QWidget*, const QString& text, const QString& action) {
    confirmations << text;
    confirmActions << action;
    if (confirmAnswers.empty())
        return confirmAnswer;
    const bool a = confirmAnswers.front();
    confirmAnswers.pop_front();
    return a;
}

ErrorChoice FakeDialogs::errorBox(QWidget*, const QString& text) {
    errors << text;
    return errorAnswer;
}

// A queued value is returned as it is, even outside the bound, and leaves `next` alone. With an
// empty queue, four draws below 3 give 0, 1, 2, 0; the count is shared by all bounds.
int FakeRandom::bounded(int bound) {
    bounds.push_back(bound);
    if (!queued.empty()) {
        const int v = queued.front();
        queued.pop_front();
        return v;
    }
    return next++ % bound;
}

void FakeDiskWorker::post(std::function<void()> job, std::function<void()> done) {
    pending.emplace_back(std::move(job), std::move(done));
    if (!held)
        runPending();
}

void FakeDiskWorker::runPending() {
    if (running_)
        return; // the loop below takes it
    running_ = true;
    while (!pending.empty()) {
        auto [job, done] = std::move(pending.front());
        // Taken off the queue before it runs, so whatever the job or its `done` posts lines up
        // behind the rest, and this same loop runs it, even when `held` is set.
        pending.pop_front();
        if (job)
            job();
        if (done)
            done();
    }
    running_ = false;
}

// Does not look at `held`: jobs kept back run here too.
void FakeDiskWorker::finish() {
    while (!pending.empty()) {
        auto job = std::move(pending.front().first);
        pending.pop_front();
        if (job)
            job();
    }
}
