/*
 * Provides the canvases, colour ramps, blur and PNG output that the picture drawings build on. One
 * file-level render scale ties them together: setRenderScale must run before a picture is drawn,
 * since newCanvas and newOpaqueCanvas read it to size the image and set its pixel ratio, after
 * which painting code keeps using design coordinates. paintSoftShape draws into a second canvas of
 * the same kind, blurs it and lays it on the picture, so it belongs before the shape it shades. A
 * missing font or a failed save ends the process with status 1 instead of returning an error.
 */
#include "paint.h"

#include <QFontInfo>
#include <QPainter>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
int gRenderScale = 1;
} // namespace

void setRenderScale(int scale) {
    gRenderScale = scale;
}

int renderScale() {
    return gRenderScale;
}

QImage newCanvas(int width, int height) {
    // At scale 3 a 64 x 64 canvas holds 192 x 192 pixels, and the pixel ratio of 3 lets a painter
    // still address it as 64 x 64.
    QImage image(width * gRenderScale, height * gRenderScale, QImage::Format_ARGB32_Premultiplied);
    if (gRenderScale != 1)
        image.setDevicePixelRatio(gRenderScale);
    // A new QImage holds uninitialised memory, so this fill is what makes it transparent.
    image.fill(Qt::transparent);
    return image;
}

QImage newOpaqueCanvas(int width, int height, const QColor& fill) {
    QImage image(width * gRenderScale, height * gRenderScale, QImage::Format_RGB32);
    if (gRenderScale != 1)
        image.setDevicePixelRatio(gRenderScale);
    image.fill(fill);
    return image;
}

void savePng(const QImage& image, const QString& path) {
    const QImage out = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                     : QImage::Format_RGB32);
    if (!out.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QFont requireFont(const QString& family, int pixelSize, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    // QFontInfo reports the font actually matched, while QFont only repeats the name requested.
    const QFontInfo info(font);
    if (info.family() != family) {
        std::fprintf(stderr, "font \"%s\" is missing (got \"%s\")\n", qPrintable(family),
                     qPrintable(info.family()));
        std::exit(1);
    }
    return font;
}

QColor mix(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(
        a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QGradientStops tubeStops(const QColor& base) {
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    return {
        {0.00, mix(base, black, 0.45)}, {0.12, mix(base, black, 0.18)}, {0.32, base},
        {0.46, mix(base, white, 0.55)}, {0.54, mix(base, white, 0.55)}, {0.70, base},
        {0.88, mix(base, black, 0.22)}, {1.00, mix(base, black, 0.50)},
    };
}

QGradientStops remapStops(const QGradientStops& stops, qreal from, qreal to) {
    QGradientStops out;
    // The first colour is held from 0 up to from, so stops must not be empty here. With from 0.6
    // and to 1.0, a stop at 0.5 lands on 0.8.
    if (from > 0.0) {
        out.append({0.0, stops.first().second});
    }
    for (const auto& stop : stops) {
        out.append({from + stop.first * (to - from), stop.second});
    }
    return out;
}

namespace {

// One horizontal or vertical pass of a running-sum box blur over the four channels.
void boxPass(std::vector<int>& data, int width, int height, int radius, bool horizontal) {
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const int window = 2 * radius + 1;
    std::vector<int> line(static_cast<size_t>(length) * 4);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> int* {
            const int x = horizontal ? i : l;
            const int y = horizontal ? l : i;
            return &data[(static_cast<size_t>(y) * width + x) * 4];
        };
        for (int c = 0; c < 4; ++c) {
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) {
                if (i >= 0 && i < length) {
                    sum += at(i)[c];
                }
            }
            for (int i = 0; i < length; ++i) {
                // Results go to a separate line because the running sum must still subtract the
                // unblurred values it added earlier.
                line[static_cast<size_t>(i) * 4 + c] = sum / window;
                const int out = i - radius;
                const int in = i + radius + 1;
                if (out >= 0) {
                    sum -= at(out)[c];
                }
                if (in < length) {
                    sum += at(in)[c];
                }
            }
        }
        for (int i = 0; i < length; ++i) {
            std::copy_n(&line[static_cast<size_t>(i) * 4], 4, at(i));
        }
    }
}

} // namespace

// The radius is in device pixels, and the result has a pixel ratio of 1 whatever the source had,
// so the caller sets it again.
QImage blurred(const QImage& image, int radius) {
    const QImage src = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int width = src.width();
    const int height = src.height();
    std::vector<int> data(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            int* px = &data[(static_cast<size_t>(y) * width + x) * 4];
            px[0] = qAlpha(row[x]);
            px[1] = qRed(row[x]);
            px[2] = qGreen(row[x]);
            px[3] = qBlue(row[x]);
        }
    }
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(data, width, height, radius, true);
        boxPass(data, width, height, radius, false);
    }
    QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int* px = &data[(static_cast<size_t>(y) * width + x) * 4];
            row[x] = qRgba(px[1], px[2], px[3], px[0]);
        }
    }
    return out;
}

void paintSoftShape(QPainter& painter, const QPainterPath& shape, QPointF offset, int radius,
                    const QColor& color) {
    // The device's size in the pictures' own pixels; the blur spreads as far
    // on the picture whatever its render scale.
    const int scale = qRound(painter.device()->devicePixelRatio());
    // The layer is sized by the global render scale, which must therefore equal the pixel ratio of
    // the painter's device.
    QImage layer = newCanvas(painter.device()->width() / scale, painter.device()->height() / scale);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        // With the painter's transform copied first, the offset is scaled and turned like the
        // shape; the blur radius is not.
        p.setTransform(painter.transform());
        p.translate(offset);
        p.fillPath(shape, color);
    }
    painter.save();
    // The layer already contains the transform, so it is drawn without one to avoid applying it
    // twice.
    painter.resetTransform();
    QImage shadow = blurred(layer, radius * scale);
    if (scale != 1)
        shadow.setDevicePixelRatio(scale);
    painter.drawImage(0, 0, shadow);
    painter.restore();
}
