// The real side-effect services of the program.
#pragma once

#include "app/services.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <memory>
#include <random>

class QAudioSink;
class QBuffer;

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
// the first sound, so that start-up pays nothing for it. Each sound's samples
// are read once from the program's resources; each play gets a fresh output
// stream, and the one playing is stopped and let go. (Qt 6.4's QSoundEffect,
// started again on the same object, delays or drops a sound after a few
// plays on PulseAudio, and one deleted while its sound still loads leaks it.)
// Without a sound device or server the game stays silent: no error, no wait.
class QtSounds : public SoundHook {
public:
    QtSounds();
    ~QtSounds() override;
    void play(const QString& resourceName) override;
    void stop() override;
    bool isPlaying(const QString& resourceName) const override;

    // A sound's samples as its WAV resource holds them; empty when the
    // resource is not 8-, 16- or 32-bit integer PCM.
    struct Samples {
        QByteArray data;
        int rate = 0;
        int channels = 0;
        int bits = 0;
        qint64 durationUs() const;
    };
    static Samples readWav(const QByteArray& wav);

private:
    std::map<QString, Samples> samples_; // by case-folded name
    QAudioSink* output_ = nullptr;
    QString currentName_; // case-folded
    qint64 currentDurationUs_ = 0;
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
