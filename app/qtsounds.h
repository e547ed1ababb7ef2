// The sounds played through Qt Multimedia: the sounds' module (see
// app/modules.h) and the tests of the real sound output.
#pragma once

#include "services/services.h"

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>

class QThread;

// Plays the embedded sounds through Qt Multimedia, on a thread of its own:
// opening an output waits on the sound server, which may hang (a stopped
// server keeps its socket and answers nothing), and the window must not wait
// with it. A call here only leaves the latest request for that thread and
// returns at once; the thread opens and feeds the output. A sound that has
// not started `delaiDepart` after it was asked for is given up, even if the
// server lets it start later: a "bien" heard seconds after its answer would
// only puzzle the pupil. Each sound opens a fresh output, so once a hung
// server answers again the next sound is heard, with no restart.
//
// Each sound's samples are read once from the program's resources; each play
// gets a fresh output stream, and the one playing is stopped and let go. (Qt
// 6.4's QSoundEffect, started again on the same object, delays or drops a
// sound after a few plays on PulseAudio, and one deleted while its sound
// still loads leaks it.) Without a sound device or server the game stays
// silent: no error, no wait.
class QtSounds : public SoundHook {
public:
    QtSounds();
    ~QtSounds() override;
    void play(const QString& resourceName) override;
    void stop() override;
    bool isPlaying(const QString& resourceName) const override;

    // How long after it is asked for a sound may still start.
    static constexpr std::chrono::milliseconds delaiDepart{500};
    // How long going waits for the sound thread, held up by a hung server.
    static constexpr std::chrono::milliseconds attenteFin{1000};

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

    struct Partage; // the requests and what became of them, shared with the thread
    class Lecteur;  // the sound thread's side

private:
    std::shared_ptr<Partage> partage_;
    QThread* fil_;
    Lecteur* lecteur_; // lives on `fil_`
};
