#include "app/qtsounds.h"

#include "window/resourcetable.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdlib.h> // on_exit
#include <unistd.h> // _exit
#include <vector>

using Horloge = std::chrono::steady_clock;

// The window writes the requests; the sound thread reads them and says what
// became of the latest. Shared, so that a thread left behind at the end (see
// ~QtSounds) never reads freed memory.
struct QtSounds::Partage {
    mutable QMutex mutex;
    quint64 numero = 0; // of the latest request, play or stop
    QString nom;        // as asked for; empty after a stop
    Horloge::time_point demande;
    enum class Etat { Attente, Joue, Fini } etat = Etat::Fini;
    Horloge::time_point debut; // when the output started
    std::chrono::microseconds duree{};
    bool fin = false; // the sounds are going
};

class QtSounds::Lecteur : public QObject {
public:
    explicit Lecteur(std::shared_ptr<Partage> partage) : partage_(std::move(partage)) {}
    ~Lecteur() override { arreter(); }

    // Serves the latest request, once: older ones are left.
    void servir();

private:
    void arreter();
    const Samples& samples(const QString& nom);
    // Request `numero` given up, unless a later one came.
    void abandonner(quint64 numero);

    const std::shared_ptr<Partage> partage_;
    std::map<QString, Samples> samples_; // by case-folded name
    QAudioSink* sortie_ = nullptr;
    quint64 servi_ = 0;
};

QtSounds::QtSounds()
    : partage_(std::make_shared<Partage>()), fil_(new QThread), lecteur_(new Lecteur(partage_)) {
    fil_->setObjectName(QStringLiteral("sons"));
    lecteur_->moveToThread(fil_);
    // The outputs go with the thread, on it.
    QObject::connect(fil_, &QThread::finished, lecteur_, &QObject::deleteLater);
    fil_->start();
}

QtSounds::~QtSounds() {
    {
        QMutexLocker verrou(&partage_->mutex);
        partage_->fin = true;
    }
    fil_->quit();
    if (fil_->wait(QDeadlineTimer(attenteFin))) {
        delete fil_;
        return;
    }
    // The thread is held up by a hung server, inside the sound library,
    // and nothing can call it back. Waiting would freeze the game as it
    // closes; a running QThread must not be deleted. It is left to end by
    // itself if the server answers (it then lets its output go and stops).
    // Its QThread stays reachable from here, so that the leak checker does
    // not count it as lost.
    static auto* laisses = new std::vector<QThread*>;
    static QMutex mutexLaisses;
    QMutexLocker verrou(&mutexLaisses);
    laisses->push_back(fil_);
    if (laisses->size() > 1)
        return;
    // Should the process end while the thread still waits, the sound
    // library's own clean-up, run at exit, would wait on the lock the thread
    // holds, or pull the connection from under it and abort. The process
    // then ends at once with its exit code, its output flushed, as soon as
    // the handlers registered after this one have run: the game's work is
    // done by then, and only the libraries' clean-up (and, in the tests,
    // the leak checker's report) is left out.
    on_exit(
        [](int code, void*) {
            bool attend = false;
            {
                QMutexLocker verrou(&mutexLaisses);
                for (QThread* fil : *laisses)
                    attend = attend || fil->isRunning();
            }
            if (!attend)
                return;
            std::fflush(nullptr);
            _exit(code);
        },
        nullptr);
}

void QtSounds::play(const QString& resourceName) {
    {
        QMutexLocker verrou(&partage_->mutex);
        ++partage_->numero;
        partage_->nom = resourceName;
        partage_->demande = Horloge::now();
        partage_->etat = Partage::Etat::Attente;
    }
    QMetaObject::invokeMethod(
        lecteur_, [l = lecteur_] { l->servir(); }, Qt::QueuedConnection);
}

void QtSounds::stop() {
    {
        QMutexLocker verrou(&partage_->mutex);
        ++partage_->numero;
        partage_->nom.clear();
        partage_->etat = Partage::Etat::Fini;
    }
    QMetaObject::invokeMethod(
        lecteur_, [l = lecteur_] { l->servir(); }, Qt::QueuedConnection);
}

// The output's own idle state comes late, or not at all, on PulseAudio: the
// sound plays for as long as it lasts from its start. One asked for is
// playing until it is given up.
bool QtSounds::isPlaying(const QString& resourceName) const {
    const Partage& p = *partage_;
    QMutexLocker verrou(&p.mutex);
    if (p.nom.isEmpty() || p.nom.toCaseFolded() != resourceName.toCaseFolded())
        return false;
    const auto maintenant = Horloge::now();
    switch (p.etat) {
    case Partage::Etat::Attente:
        return maintenant - p.demande < delaiDepart;
    case Partage::Etat::Joue:
        return maintenant - p.debut < p.duree;
    case Partage::Etat::Fini:
        break;
    }
    return false;
}

void QtSounds::Lecteur::servir() {
    quint64 numero;
    QString nom;
    Horloge::time_point demande;
    {
        QMutexLocker verrou(&partage_->mutex);
        if (partage_->fin || partage_->numero == servi_)
            return;
        numero = servi_ = partage_->numero;
        nom = partage_->nom;
        demande = partage_->demande;
    }
    arreter();
    if (nom.isEmpty())
        return;
    // Asked for while this thread waited on the server: too late now.
    const Samples& s = samples(nom);
    if (s.data.isEmpty() || Horloge::now() - demande >= delaiDepart) {
        abandonner(numero);
        return;
    }
    QAudioFormat format;
    format.setSampleRate(s.rate);
    format.setChannelCount(s.channels);
    format.setSampleFormat(s.bits == 8    ? QAudioFormat::UInt8
                           : s.bits == 16 ? QAudioFormat::Int16
                                          : QAudioFormat::Int32);
    // With no device the output stops at once, reporting its error to nobody.
    // A hung server holds this thread here until it answers again.
    sortie_ = new QAudioSink(QMediaDevices::defaultAudioOutput(), format);
    auto* lecture = new QBuffer(sortie_); // goes with its output
    lecture->setData(s.data);             // shared, not copied
    lecture->open(QIODevice::ReadOnly);
    sortie_->start(lecture);
    const bool demarre = sortie_->state() != QAudio::StoppedState;
    {
        QMutexLocker verrou(&partage_->mutex);
        const bool attendu = !partage_->fin && partage_->numero == numero;
        if (demarre && attendu && Horloge::now() - demande < delaiDepart) {
            partage_->etat = Partage::Etat::Joue;
            partage_->debut = Horloge::now();
            partage_->duree = std::chrono::microseconds(s.durationUs());
            return;
        }
        if (attendu)
            partage_->etat = Partage::Etat::Fini;
    }
    // Given up, stopped or replaced while it started: not a sample of it is heard.
    arreter();
}

void QtSounds::Lecteur::abandonner(quint64 numero) {
    QMutexLocker verrou(&partage_->mutex);
    if (partage_->numero == numero)
        partage_->etat = Partage::Etat::Fini;
}

void QtSounds::Lecteur::arreter() {
    if (sortie_) {
        sortie_->stop();
        // The sound system's thread may still report to a stopped output:
        // it is let go from the event loop, as Qt lets its own go.
        sortie_->deleteLater();
        sortie_ = nullptr;
    }
}

const QtSounds::Samples& QtSounds::Lecteur::samples(const QString& nom) {
    const QString cle = nom.toCaseFolded();
    auto it = samples_.find(cle);
    if (it == samples_.end()) {
        QFile file(ResourceTable::cheminCatalogue(nom));
        it = samples_
                 .emplace(cle, file.open(QIODevice::ReadOnly) ? readWav(file.readAll()) : Samples{})
                 .first;
    }
    return it->second;
}

qint64 QtSounds::Samples::durationUs() const {
    const qint64 bytesPerSecond = qint64(rate) * channels * (bits / 8);
    return bytesPerSecond > 0 ? data.size() * 1000000 / bytesPerSecond : 0;
}
QtSounds::Samples QtSounds::readWav(const QByteArray& wav) {
    auto le = [&](qsizetype at, int bytes) {
        quint32 v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | quint8(wav[at + i]);
        return v;
    };
    Samples s;
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return {};
    bool format = false;
    // Chunks follow the RIFF header, each padded to an even size.
    for (qsizetype at = 12; at + 8 <= wav.size();) {
        const QByteArray id = wav.mid(at, 4);
        const qsizetype size = le(at + 4, 4);
        const qsizetype body = at + 8;
        if (size > wav.size() - body)
            return {};
        if (id == "fmt " && size >= 16) {
            if (le(body, 2) != 1) // integer PCM only
                return {};
            s.channels = int(le(body + 2, 2));
            s.rate = int(le(body + 4, 4));
            s.bits = int(le(body + 14, 2));
            format = true;
        } else if (id == "data") {
            s.data = wav.mid(body, size);
        }
        at = body + size + (size & 1);
    }
    const bool known = s.bits == 8 || s.bits == 16 || s.bits == 32;
    if (!format || !known || s.channels < 1 || s.rate <= 0 || s.data.isEmpty())
        return {};
    return s;
}
