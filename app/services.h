// The narrow interfaces through which the game reaches the outside world:
// modal boxes, today's date and the clock, the random generator, the sound
// hook and the end of the program. The program passes the real ones; tests
// pass recording fakes so that nothing blocks or depends on the day.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

class QWidget;

enum class ErrorChoice { Ignore, Kill };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A modal box with one text and one OK button; returns once it is closed.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // The error box: OK resumes (Ignore), Cancel ends the program (Kill).
    virtual ErrorChoice errorBox(QWidget* parent, const QString& text) = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual qint64 currentSecs() const = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seed(quint64 value) = 0;
    // A whole number spread evenly over 0 .. bound - 1 (bound >= 1).
    virtual int bounded(int bound) = 0;
};

class SoundHook {
public:
    virtual ~SoundHook() = default;
    // Starts the named sound resource, stopping any sound still playing; never waits.
    virtual void play(const QString& resourceName) = 0;
    // Stops whatever sound is playing.
    virtual void stop() = 0;
    // Whether the named sound is playing (or about to, once loaded).
    virtual bool isPlaying(const QString& resourceName) const = 0;
};

class Lifecycle {
public:
    virtual ~Lifecycle() = default;
    // Asks the event loop to end once the running handler returns.
    virtual void quit() = 0;
    // Ends the program at once, saving nothing.
    virtual void kill() = 0;
};

struct Services {
    Dialogs& dialogs;
    Clock& clock;
    RandomSource& random;
    SoundHook& sounds;
    Lifecycle& lifecycle;
};
