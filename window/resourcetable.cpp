/*
 * Maps resource names to their entries and serves their bytes and pictures. add() appends to
 * `entries_` and notes the position under the case-folded name; find() looks there, and require()
 * turns a miss into an exception for data() and pixmap(). Bytes are read afresh on each call,
 * while pictures are kept once decoded.
 */
#include "window/resourcetable.h"

#include "services/resourcenames.h"
#include "window/imagesnettes.h"

#include <QFile>
#include <stdexcept>

// Q_INIT_RESOURCE has to be used outside any namespace, hence this free function. It registers
// resources that a static library would otherwise leave out.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

ResourceTable ResourceTable::catalogue() {
    initResources();
    ResourceTable t;
    const QString dir = cheminCatalogue(QString());
    // The window's own entries, in catalogue order.
    t.add(res::layout, QStringLiteral("FORMDATA"), dir + res::layout);
    for (const QString& png : {res::commencerPresse, res::commencerRepos, res::megaphone,
                               res::megaphoneSurvole, res::boule})
        t.add(png, QStringLiteral("PNG"), dir + png);
    for (const QString& wav : {res::sonBien, res::sonEncore, res::sonBravo})
        t.add(wav, QStringLiteral("WAV"), dir + wav);
    for (const QString& png : {res::validerRepos, res::validerPresse})
        t.add(png, QStringLiteral("PNG"), dir + png);
    for (const QString& wav : {res::consignePlacer, res::consigneEcrire})
        t.add(wav, QStringLiteral("WAV"), dir + wav);
    // Then the program's icon.
    t.add(res::icone, QStringLiteral("ICO"), dir + res::icone);
    return t;
}

void ResourceTable::add(const QString& name, const QString& type, const QString& path) {
    const QString key = name.toCaseFolded();
    if (byFoldedName_.contains(key))
        throw std::logic_error("resource registered twice: " + name.toStdString());
    // Taken before the push, the size is the new entry's index: 0 for the first one.
    byFoldedName_.insert(key, entries_.size());
    entries_.push_back({name, type, path});
}

const ResourceEntry* ResourceTable::find(const QString& name) const {
    const auto it = byFoldedName_.constFind(name.toCaseFolded());
    // The pointer leads into the vector, so a later add() may invalidate it.
    return it == byFoldedName_.constEnd() ? nullptr : &entries_[*it];
}

const ResourceEntry& ResourceTable::require(const QString& name) const {
    const ResourceEntry* e = find(name);
    if (!e)
        throw std::runtime_error("Ressource introuvable : " + name.toStdString());
    return *e;
}

QByteArray ResourceTable::data(const QString& name) const {
    QFile f(require(name).path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("Ressource illisible : " + name.toStdString());
    return f.readAll();
}

QPixmap ResourceTable::pixmap(const QString& name) const {
    const ResourceEntry& e = require(name);
    // Keyed by the registered spelling, so that requests differing only in case share one picture.
    auto it = pixmaps_.find(e.name);
    if (it == pixmaps_.end())
        it = pixmaps_.insert(e.name, imagesnettes::charger(e.path, "PNG"));
    return *it;
}
