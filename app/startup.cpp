/*
 * Gives Qt's own texts in French, builds the application icon and centres a window. Qt asks the
 * translator installed last first, so the loaded qtbase_fr file answers before the small built-in
 * table, which fills its gaps.
 */
#include "app/startup.h"

#include "services/resourcenames.h"
#include "window/resourcetable.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPixmap>
#include <QScreen>
#include <QTranslator>
#include <QWidget>

namespace {

// Texts of Qt 6 that its French translation lacks: the kinds of entries a file
// dialog lists (a folder showed as "Folder").
class TextesQtManquants : public QTranslator {
public:
    // A QTranslator that has loaded no file reports itself empty; this one keeps its texts in
    // code, so it must say otherwise.
    bool isEmpty() const override { return false; }
    QString translate(const char* contexte, const char* source, const char*, int) const override {
        if (qstrcmp(contexte, "QAbstractFileIconProvider") != 0)
            return {};
        static const struct {
            const char* source;
            const char* texte;
        } textes[] = {
            {"Folder", "Dossier"},     {"File Folder", "Dossier"}, {"Drive", "Lecteur"},
            {"Shortcut", "Raccourci"}, {"Alias", "Alias"},
        };
        for (const auto& t : textes)
            if (qstrcmp(source, t.source) == 0)
                return QString::fromUtf8(t.texte);
        // A null string means "no translation here": Qt then asks the next translator and, failing
        // that, shows the source text.
        return {};
    }
};

} // namespace

bool installerTraductionQt(QCoreApplication& app, QTranslator& traduction) {
    // The game speaks French whatever the desktop's language.
    static TextesQtManquants manquants;
    // Installed before the load is tried, so these few texts are in French even when the function
    // returns false. Qt keeps only the pointer, hence the static object.
    app.installTranslator(&manquants);
    if (!traduction.load(QStringLiteral("qtbase_fr"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return app.installTranslator(&traduction);
}

QIcon iconeApplication(const ResourceTable& resources) {
    QPixmap pixmap;
    pixmap.loadFromData(resources.data(res::icone), "ICO");
    return QIcon(pixmap);
}

void centrerSurEcran(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}
