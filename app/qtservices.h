// The real side-effect services of the program.
#pragma once

#include "app/services.h"

#include <QString>
#include <map>
#include <memory>
#include <random>

class QSoundEffect;

class QtDialogs : public Dialogs {
public:
    void message(QWidget* parent, const QString& text) override;
    ErrorChoice errorBox(QWidget* parent, const QString& text) override;
};

class SystemClock : public Clock {
public:
    QDate today() const override;
    qint64 currentSecs() const override;
};

class MersenneRandom : public RandomSource {
public:
    void seed(quint64 value) override { engine_.seed(value); }
    int bounded(int bound) override;

private:
    std::mt19937_64 engine_;
};

// Plays nothing: for the tools that time the game without its sounds.
class SilentSounds : public SoundHook {
public:
    void play(const QString&) override {}
    void stop() override {}
    bool isPlaying(const QString&) const override { return false; }
};

// Plays the embedded sounds through Qt Multimedia. Nothing is loaded before
// the first sound, so that start-up pays nothing for it. Each sound gets one
// player at its first play, kept and started again for the next ones: the
// sound is decoded once, and no player is deleted while Qt still decodes for
// it. Without a sound device or server the game stays silent: no error, no wait.
class QtSounds : public SoundHook {
public:
    QtSounds();
    ~QtSounds() override;
    void play(const QString& resourceName) override;
    void stop() override;
    bool isPlaying(const QString& resourceName) const override;
    // The player of the sound started last, if it is that one, else nullptr.
    QSoundEffect* effect(const QString& resourceName) const;

private:
    std::map<QString, std::unique_ptr<QSoundEffect>> players_; // by case-folded name
    QSoundEffect* current_ = nullptr;
};

class ApplicationLifecycle : public Lifecycle {
public:
    void quit() override;
    void kill() override;
};

// The program's services together, and the Services that refer to them.
struct QtServices {
    QtDialogs dialogs;
    SystemClock clock;
    MersenneRandom random;
    QtSounds sounds;
    ApplicationLifecycle lifecycle;
    Services services() { return Services{dialogs, clock, random, sounds, lifecycle}; }
};
