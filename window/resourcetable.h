// The table of embedded resources: named entries (layout, pictures, sounds,
// icon) registered once at start-up, in catalogue order, and only read
// afterwards. Look-up by name ignores letter case. The bytes live in Qt's
// resource system; the table maps each name to its type and its bytes.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <vector>

struct ResourceEntry {
    QString name;
    QString type; // "FORMDATA", "PNG", "WAV" or "ICO"
    QString path; // in Qt's resource system
};

class ResourceTable {
public:
    // Registers the whole catalogue: the window's entries, then "MAINICON".
    static ResourceTable catalogue();
    // Where the catalogue keeps the entry of that exact name in Qt's resource
    // system (inline: the sounds' module reads its sounds there too).
    static QString cheminCatalogue(const QString& name) {
        return QStringLiteral(":/catalogue/") + name;
    }

    // Adds an entry; a name already present (in any case) is refused with an
    // exception, so that no entry is ever replaced.
    void add(const QString& name, const QString& type, const QString& path);

    const ResourceEntry* find(const QString& name) const;
    QByteArray data(const QString& name) const;
    // The picture of a "PNG" entry, decoded once and shared afterwards.
    QPixmap pixmap(const QString& name) const;
    const std::vector<ResourceEntry>& entries() const { return entries_; }

private:
    const ResourceEntry& require(const QString& name) const;

    std::vector<ResourceEntry> entries_;
    QHash<QString, size_t> byFoldedName_;
    mutable QHash<QString, QPixmap> pixmaps_;
};
