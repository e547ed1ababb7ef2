// Recording fakes of the side-effect interfaces: they never block, and they
// keep what they were asked so that a test can check it.
#pragma once

#include "services/services.h"

#include <QDate>
#include <QStringList>
#include <deque>
#include <functional>
#include <random>

class FakeDialogs : public Dialogs {
public:
    void message(QWidget* parent, const QString& text) override;
    ErrorChoice errorBox(QWidget* parent, const QString& text) override;
    // Hands out the queued answers, then none (cancelled).
    std::optional<QString> ask(QWidget* parent, const QString& question) override;
    QStringList questions;
    std::deque<QString> answers;
    // As ask(); the text the field held is kept.
    std::optional<QString> askWith(QWidget* parent, const QString& question,
                                   const QString& initial) override;
    QStringList initials;
    // Hands out the queued files, then none (cancelled); the titles asked are kept.
    std::optional<QString> chooseFile(QWidget* parent, const QString& title,
                                      const QString& filter) override;
    QStringList fileTitles;
    std::deque<QString> files;
    // Reports are messages here, their titles kept apart.
    void report(QWidget* parent, const QString& title, const QString& text) override;
    QStringList reportTitles;
    // Hands out the queued answers, then `confirmAnswer`; the texts asked and
    // the buttons they offered are kept.
    bool confirm(QWidget* parent, const QString& text, const QString& action) override;
    QStringList confirmations;
    QStringList confirmActions;
    std::deque<bool> confirmAnswers;
    bool confirmAnswer = true;
    // Hands out the queued folders, then none (cancelled).
    std::optional<QString> chooseFolder(QWidget* parent, const QString& title) override;
    std::deque<QString> folders;

    QStringList messages;
    QStringList errors;
    ErrorChoice errorAnswer = ErrorChoice::Ignore;
    // Runs while a message box is "open", as the real modal loop would let a timer fire.
    std::function<void(const QString&)> whileOpen;
};

class FakeClock : public Clock {
public:
    QDate today() const override { return day; }
    qint64 currentSecs() const override { return secs; }
    qint64 currentMSecs() const override { return secs * 1000 + ms; }
    QDate day{2024, 3, 5};
    qint64 secs = 1'700'000'000;
    qint64 ms = 0; // the milliseconds past `secs`
};

// Hands out the queued values first, then counts up from 0 modulo the bound.
class FakeRandom : public RandomSource {
public:
    void seed(quint64 value) override { seeds.push_back(value); }
    int bounded(int bound) override;

    std::deque<int> queued;
    std::vector<quint64> seeds;
    std::vector<int> bounds;
    int next = 0;
};

// A generator with a fixed seed, for long runs of questions.
class GraineFixe : public RandomSource {
public:
    void seed(quint64) override {}
    int bounded(int bound) override {
        return std::uniform_int_distribution<int>(0, bound - 1)(generateur);
    }
    std::mt19937 generateur{20240305};
};

// Records the sounds asked for. A sound counts as playing only while a test
// says so (`enCours`), as a real one would until it ends.
class FakeSounds : public SoundHook {
public:
    void play(const QString& name) override { played << name; }
    void stop() override {
        ++stops;
        enCours.clear();
    }
    bool isPlaying(const QString& name) const override { return name == enCours; }
    QStringList played;
    int stops = 0;
    QString enCours;
};

class FakeLifecycle : public Lifecycle {
public:
    void quit() override { ++quits; }
    void kill() override { ++kills; }
    void restart(const QStringList& arguments) override { restarts << arguments.join('|'); }
    QStringList restarts; // each one's arguments, joined by "|"
    int quits = 0;
    int kills = 0;
};

// Opens and writes nothing; a test that needs the real class summary gives it
// as `real`, and the calls go on to it.
class FakeClassSummary : public ClassSummary {
public:
    void open(QWidget* parent, Dialogs& dialogs, const Clock& clock,
              const OuvrirParametres& parametres) override {
        ++ouvertures;
        ouvrirParametres = parametres;
        if (real)
            real->open(parent, dialogs, clock, parametres);
    }
    void classeModifiee(QWidget* parent) override {
        ++modifications;
        if (real)
            real->classeModifiee(parent);
    }
    int write(const QString& file) override { return real ? real->write(file) : 0; }
    ClassSummary* real = nullptr;
    int ouvertures = 0;
    int modifications = 0;             // classeModifiee() calls
    OuvrirParametres ouvrirParametres; // as the last open() gave it
};

// Runs each job and then its `done` at once, in the caller's thread, as the
// disk worker would with nothing else to do. With `held`, keeps them until
// the test runs them (runPending), to show what the game does while a write
// is still on its way. A job posted by a `done` runs after it.
class FakeDiskWorker : public DiskWorker {
public:
    void post(std::function<void()> job, std::function<void()> done) override;
    // The jobs run; their `done` are dropped, as the program's end drops them.
    void finish() override;
    void runPending();
    bool held = false;
    std::deque<std::pair<std::function<void()>, std::function<void()>>> pending;

private:
    bool running_ = false;
};

// All fakes together, and the Services that refer to them.
struct FakeServices {
    FakeDialogs dialogs;
    FakeClock clock;
    FakeRandom random;
    FakeSounds sounds;
    FakeLifecycle lifecycle;
    FakeClassSummary classSummary;
    FakeDiskWorker disk;
    DiskWorker* disque = &disk; // another worker for the window made next
    Services services() { return avec(sounds); }
    // The same with other sounds.
    Services avec(SoundHook& s) {
        return Services{dialogs, clock, random, s, lifecycle, classSummary, *disque};
    }
};
