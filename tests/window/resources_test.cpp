// The embedded resources: the catalogue in order, look-up without regard to
// case, and every entry a complete file of its format at the size the game needs.
#include "window/resourcetable.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Built at the first call and then shared by the tests that only read it. A test that calls add()
// makes a table of its own instead, so that the order of the tests can't matter.
const ResourceTable& table() {
    static const ResourceTable t = ResourceTable::catalogue();
    return t;
}

// One expected entry. The order test compares name and type, the picture test reads width and
// height of the PNG rows, and the sound test reads seconds of the WAV rows.
struct Entree {
    const char* name;
    const char* type;
    int width; // pictures; for sounds the number of samples
    int height;
    double seconds; // sounds only
};

// The order counts: rows are compared with the table index by index, so a resource added to the
// table needs its row here at the same place.
const Entree catalogue[] = {
    {"TForm1", "FORMDATA", 0, 0, 0},    {"commencerb", "PNG", 269, 150, 0},
    {"commencerh", "PNG", 269, 150, 0}, {"mega1", "PNG", 100, 100, 0},
    {"mega2", "PNG", 100, 100, 0},      {"boule", "PNG", 90, 62, 0},
    {"bien", "WAV", 0, 0, 1.03},        {"encore", "WAV", 0, 0, 2.97},
    {"bravo", "WAV", 0, 0, 1.27},       {"validoS", "PNG", 120, 100, 0},
    {"validbaS", "PNG", 120, 100, 0},   {"consigne1", "WAV", 0, 0, 3.59},
    {"consigne2", "WAV", 0, 0, 5.07},   {"MAINICON", "ICO", 99, 99, 0},
};

// No bounds check: the caller makes sure first that four bytes exist at `at`. RIFF and ICO fields
// are little-endian; PNG fields are big-endian and are read without this helper.
quint32 u32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 u16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

} // namespace

TEST(ResourceTable, RegistersTheCatalogueInOrder) {
    const auto& entries = table().entries();
    // Fatal, because the loop uses the table's size to index the expected array and a longer table
    // would read past its end.
    ASSERT_EQ(entries.size(), std::size(catalogue));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].name, QString::fromLatin1(catalogue[i].name));
        EXPECT_EQ(entries[i].type, QString::fromLatin1(catalogue[i].type));
    }
}

TEST(ResourceTable, FindsANameWrittenInAnyCase) {
    for (const char* name : {"boule", "BOULE", "Boule", "bOuLe"}) {
        const ResourceEntry* e = table().find(QString::fromLatin1(name));
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->name, QStringLiteral("boule"));
    }
    EXPECT_EQ(table().find(QStringLiteral("mainicon"))->name, QStringLiteral("MAINICON"));
    // A name that merely begins with "boule" must not match: the whole name is compared.
    EXPECT_EQ(table().find(QStringLiteral("bouler")), nullptr);
}

TEST(ResourceTable, NeverReplacesAnEntry) {
    ResourceTable t = ResourceTable::catalogue();
    // The name differs from "boule" in case alone, so the duplicate check has to ignore case just
    // as find() does.
    EXPECT_THROW(t.add(QStringLiteral("BOULE"), QStringLiteral("PNG"), QStringLiteral(":/x")),
                 std::logic_error);
    EXPECT_EQ(t.find(QStringLiteral("boule"))->path, table().find(QStringLiteral("boule"))->path);
}

TEST(ResourceTable, PicturesAreNonInterlacedRgbaPngsOfTheirSize) {
    for (const Entree& e : catalogue) {
        // Wrapped in QByteArray to compare the text; two plain char pointers would compare
        // addresses.
        if (QByteArray(e.type) != "PNG")
            continue;
        const QByteArray data = table().data(QString::fromLatin1(e.name));
        // The 8-byte signature, then 4 bytes of chunk length and 4 of chunk type, put the width at
        // 16 and the height at 20.
        ASSERT_TRUE(data.startsWith("\x89PNG\r\n\x1a\n")) << e.name;
        // IHDR: width, height, bit depth 8, colour type 6 (RGBA), interlace 0.
        EXPECT_EQ(qFromBigEndian<quint32>(data.constData() + 16), quint32(e.width)) << e.name;
        EXPECT_EQ(qFromBigEndian<quint32>(data.constData() + 20), quint32(e.height)) << e.name;
        EXPECT_EQ(quint8(data[24]), 8) << e.name;
        EXPECT_EQ(quint8(data[25]), 6) << e.name;
        EXPECT_EQ(quint8(data[28]), 0) << e.name;
        // The header alone can be right over damaged data; this decodes the whole picture.
        EXPECT_FALSE(table().pixmap(QString::fromLatin1(e.name)).isNull()) << e.name;
    }
}

TEST(ResourceTable, SoundsArePlainPcmWavesOfTheirLength) {
    for (const Entree& e : catalogue) {
        if (QByteArray(e.type) != "WAV")
            continue;
        const QByteArray d = table().data(QString::fromLatin1(e.name));
        // 44 bytes are 12 of RIFF header, 24 of format chunk and 8 of data chunk header; the reads
        // below rely on them.
        ASSERT_GE(d.size(), 44) << e.name;
        EXPECT_EQ(d.left(4), "RIFF") << e.name;
        EXPECT_EQ(u32(d, 4), quint32(d.size() - 8)) << e.name;
        EXPECT_EQ(d.mid(8, 8), "WAVEfmt ") << e.name;
        // A format chunk of exactly 16 bytes has no extension, which is what fixes the data chunk
        // at offset 36.
        EXPECT_EQ(u32(d, 16), 16u) << e.name;
        EXPECT_EQ(u16(d, 20), 1) << e.name; // PCM
        EXPECT_EQ(u16(d, 22), 1) << e.name; // mono
        EXPECT_EQ(u32(d, 24), 44100u) << e.name;
        EXPECT_EQ(u32(d, 28), 88200u) << e.name; // bytes per second
        EXPECT_EQ(u16(d, 32), 2) << e.name;
        EXPECT_EQ(u16(d, 34), 16) << e.name;
        EXPECT_EQ(d.mid(36, 4), "data") << e.name;
        // The samples run to the end of the file, so no other chunk may follow them.
        EXPECT_EQ(u32(d, 40), quint32(d.size() - 44)) << e.name;
        // For 1.03 s this means about 90,846 bytes of samples; the tolerance of 10 ms is 882
        // bytes.
        const double seconds = (d.size() - 44) / 88200.0;
        EXPECT_NEAR(seconds, e.seconds, 0.010) << e.name;
    }
}

TEST(ResourceTable, IconIsOne99PixelImageWithAlphaAndMask) {
    const QByteArray d = table().data(QStringLiteral("MAINICON"));
    // 6 bytes of icon header, 16 of directory entry and 40 of bitmap header, if the image follows
    // directly.
    ASSERT_GE(d.size(), 62);
    EXPECT_EQ(u16(d, 0), 0);
    EXPECT_EQ(u16(d, 2), 1); // icon
    EXPECT_EQ(u16(d, 4), 1); // one image
    EXPECT_EQ(quint8(d[6]), 99);
    EXPECT_EQ(quint8(d[7]), 99);
    EXPECT_EQ(u16(d, 12), 32);
    const quint32 offset = u32(d, 18);
    // The image's stored length must reach exactly to the end of the file.
    EXPECT_EQ(u32(d, 14), quint32(d.size()) - offset);
    EXPECT_EQ(u32(d, offset + 4), 99u);  // DIB width
    EXPECT_EQ(u32(d, offset + 8), 198u); // DIB height: colour and mask
    // At 32 bits a pixel the colour rows need no padding. A mask row of 99 bits takes 13 bytes,
    // padded to a multiple of four: 16.
    EXPECT_EQ(u16(d, offset + 14), 32);
    // 40-byte header, 99 x 99 BGRA, then 99 mask rows of 16 bytes.
    EXPECT_EQ(d.size(), int(offset) + 40 + 99 * 99 * 4 + 99 * 16);
}

TEST(ResourceTable, LayoutEntryIsTheWindowDescription) {
    const QByteArray ui = table().data(QStringLiteral("tform1"));
    EXPECT_TRUE(ui.contains("<class>TForm1</class>"));
    EXPECT_TRUE(ui.contains("name=\"Form1\""));
}

TEST(ResourceTable, IconDecodesToItsPicture) {
    QImage icon;
    ASSERT_TRUE(icon.loadFromData(table().data(QStringLiteral("MAINICON")), "ICO"));
    EXPECT_EQ(icon.size(), QSize(99, 99));
    EXPECT_TRUE(icon.hasAlphaChannel());
    // Transparent in the corner, opaque in the middle of the ball.
    EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icon.pixel(49, 49)), 255);
}
