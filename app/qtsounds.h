// The sounds played through Qt Multimedia: the sounds' module (see
// app/modules.h) and the tests of the real sound output.
#pragma once

#include "services/services.h"

#include <QByteArray>
#include <QString>
#include <map>

class QAudioSink;

// Plays the embedded sounds through Qt Multimedia. Each sound's samples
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
