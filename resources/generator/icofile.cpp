// Windows icon file with one 32-bit image and its 1-bit mask.
#include "pictures.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>

namespace {

void put16(QByteArray& out, std::uint16_t v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>(v >> 8));
}

void put32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.append(static_cast<char>((v >> (8 * i)) & 0xff));
    }
}

} // namespace

bool writeIco(const QImage& picture, const QString& path) {
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    if (width > 255 || height > 255) {
        return false;
    }
    const std::uint32_t colourBytes = static_cast<std::uint32_t>(width * height * 4);
    const int maskRow = ((width + 31) / 32) * 4; // mask rows are padded to 32 bits
    const std::uint32_t maskBytes = static_cast<std::uint32_t>(maskRow * height);
    const std::uint32_t headerBytes = 40;

    QByteArray out;
    // Icon directory: reserved, type 1 (icon), one image.
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    // Its one entry.
    out.append(static_cast<char>(width));
    out.append(static_cast<char>(height));
    out.append(char(0)); // no palette
    out.append(char(0)); // reserved
    put16(out, 1);       // planes
    put16(out, 32);      // bits per pixel
    put32(out, headerBytes + colourBytes + maskBytes);
    put32(out, 6 + 16);
    // Bitmap header; its height counts the colour rows and the mask rows.
    put32(out, headerBytes);
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(2 * height));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0); // no compression
    put32(out, colourBytes + maskBytes);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    // Colour rows, bottom row first, blue green red alpha.
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            out.append(static_cast<char>(qBlue(row[x])));
            out.append(static_cast<char>(qGreen(row[x])));
            out.append(static_cast<char>(qRed(row[x])));
            out.append(static_cast<char>(qAlpha(row[x])));
        }
    }
    // Mask rows, bottom row first: a set bit marks a fully transparent pixel.
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray bits(maskRow, '\0');
        for (int x = 0; x < width; ++x) {
            if (qAlpha(row[x]) == 0) {
                bits[x / 8] = static_cast<char>(bits[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(bits);
    }

    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}
