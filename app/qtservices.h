// The real side-effect services of the program.
#pragma once

#include "app/modules.h"
#include "game/ouvrierdisque.h"
#include "services/services.h"

#include <QString>
#include <random>

class QtDialogs : public Dialogs {
public:
    void message(QWidget* parent, const QString& text) override;
    std::optional<QString> ask(QWidget* parent, const QString& question) override;
    std::optional<QString> askWith(QWidget* parent, const QString& question,
                                   const QString& initial) override;
    std::optional<QString> chooseFile(QWidget* parent, const QString& title,
                                      const QString& filter) override;
    void report(QWidget* parent, const QString& title, const QString& text) override;
    ErrorChoice errorBox(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text, const QString& action) override;
    std::optional<QString> chooseFolder(QWidget* parent, const QString& title) override;
};

// Reads the wall clock, which may be set back while the game runs, so the difference between two
// readings can be negative. The date follows the local time zone; the seconds and milliseconds
// count from the epoch.
class SystemClock : public Clock {
public:
    QDate today() const override;
    qint64 currentSecs() const override;
    qint64 currentMSecs() const override;
};

class MersenneRandom : public RandomSource {
public:
    void seed(quint64 value) override { engine_.seed(value); }
    int bounded(int bound) override;

private:
    // Until seed() is called it holds the standard's fixed default seed, so each run would draw
    // the same sequence.
    std::mt19937_64 engine_;
};

// Plays nothing: for the tools that time the game without its sounds.
class SilentSounds : public SoundHook {
public:
    void play(const QString&) override {}
    void stop() override {}
    bool isPlaying(const QString&) const override { return false; }
};

// quit() and restart() only ask the event loop to end and then return, so the caller's remaining
// code still runs; kill() does not return.
class ApplicationLifecycle : public Lifecycle {
public:
    void quit() override;
    void kill() override;
    void restart(const QStringList& arguments) override;
};

// The program's services together, and the Services that refer to them. The
// sounds and the class summary come from the modules in `dossiers`.
struct QtServices {
    // Building this loads no module: both wrappers merely store the folders.
    explicit QtServices(const QStringList& dossiers = modules::dossiers())
        : sounds(dossiers), classSummary(dossiers) {}
    QtDialogs dialogs;
    SystemClock clock;
    MersenneRandom random;
    LazySounds sounds;
    ApplicationLifecycle lifecycle;
    LazyClassSummary classSummary;
    game::OuvrierDisque disk;
    Services services() {
        // The values are matched by position, so their order must follow the fields of Services.
        // It refers to the members above, so this object must outlive every copy of it.
        return Services{dialogs, clock, random, sounds, lifecycle, classSummary, disk};
    }
};
