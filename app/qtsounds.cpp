#include "app/qtsounds.h"

#include "window/resourcetable.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>

QtSounds::QtSounds() = default;

QtSounds::~QtSounds() {
    stop();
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

void QtSounds::play(const QString& resourceName) {
    stop();
    const QString key = resourceName.toCaseFolded();
    auto it = samples_.find(key);
    if (it == samples_.end()) {
        QFile file(ResourceTable::cheminCatalogue(resourceName));
        it = samples_
                 .emplace(key, file.open(QIODevice::ReadOnly) ? readWav(file.readAll()) : Samples{})
                 .first;
    }
    const Samples& s = it->second;
    if (s.data.isEmpty())
        return;
    QAudioFormat format;
    format.setSampleRate(s.rate);
    format.setChannelCount(s.channels);
    format.setSampleFormat(s.bits == 8    ? QAudioFormat::UInt8
                           : s.bits == 16 ? QAudioFormat::Int16
                                          : QAudioFormat::Int32);
    // With no device the output stops at once, reporting its error to nobody.
    output_ = new QAudioSink(QMediaDevices::defaultAudioOutput(), format);
    auto* reader = new QBuffer(output_); // goes with its output
    reader->setData(s.data);             // shared, not copied
    reader->open(QIODevice::ReadOnly);
    output_->start(reader);
    currentName_ = key;
    currentDurationUs_ = s.durationUs();
}

void QtSounds::stop() {
    if (output_) {
        output_->stop();
        // The sound system's thread may still report to a stopped output:
        // it is let go from the event loop, as Qt lets its own go.
        output_->deleteLater();
        output_ = nullptr;
    }
    currentName_.clear();
}

// The output's own idle state comes late, or not at all, on PulseAudio: the
// sound plays for as long as it lasts from its start.
bool QtSounds::isPlaying(const QString& resourceName) const {
    return output_ && currentName_ == resourceName.toCaseFolded() &&
           output_->state() != QAudio::StoppedState && output_->elapsedUSecs() < currentDurationUs_;
}
