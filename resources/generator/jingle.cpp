// The short tune played when a level is passed: four rising notes of a major
// chord, bell-like (a few harmonics, a quick attack and a decay), written as
// the spoken sounds are: PCM, mono, 44,100 Hz, 16 bits, a plain 44-byte header.
#include "pictures.h"

#include <QFile>
#include <QtEndian>

#include <cmath>
#include <vector>

namespace {

constexpr int rate = 44100;

void ajouterNote(std::vector<double>& son, double debut, double duree, double frequence) {
    const int premier = int(debut * rate);
    const int n = int(duree * rate);
    if (son.size() < size_t(premier + n))
        son.resize(premier + n, 0.0);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        const double attaque = std::min(1.0, t / 0.006);
        const double fin = std::min(1.0, (duree - t) / 0.02);
        const double enveloppe = attaque * fin * std::exp(-3.2 * t);
        const double w = 2 * M_PI * frequence * t;
        son[premier + i] +=
            enveloppe * (std::sin(w) + 0.35 * std::sin(2 * w) + 0.12 * std::sin(3 * w));
    }
}

void le16(QByteArray& b, int v) {
    char c[2];
    qToLittleEndian<qint16>(qint16(v), c);
    b.append(c, 2);
}

void le32(QByteArray& b, int v) {
    char c[4];
    qToLittleEndian<qint32>(qint32(v), c);
    b.append(c, 4);
}

} // namespace

bool writeJingle(const QString& path) {
    std::vector<double> son;
    // C5, E5, G5, then C6 held.
    const double notes[][3] = {
        {0.10, 0.16, 523.25}, {0.24, 0.16, 659.26}, {0.38, 0.16, 783.99}, {0.52, 0.70, 1046.50}};
    for (const auto& n : notes)
        ajouterNote(son, n[0], n[1], n[2]);
    son.resize(son.size() + rate / 20, 0.0);
    double crete = 0;
    for (double v : son)
        crete = std::max(crete, std::abs(v));
    QByteArray data;
    for (double v : son)
        le16(data, int(std::lround(v / crete * 0.8 * 32767)));

    QByteArray wav("RIFF");
    le32(wav, 36 + int(data.size()));
    wav += "WAVEfmt ";
    le32(wav, 16);
    le16(wav, 1); // PCM
    le16(wav, 1); // mono
    le32(wav, rate);
    le32(wav, rate * 2); // bytes per second
    le16(wav, 2);        // bytes per sample frame
    le16(wav, 16);       // bits per sample
    wav += "data";
    le32(wav, int(data.size()));
    wav += data;
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(wav) == wav.size() &&
           f.flush();
}
