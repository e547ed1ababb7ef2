#include "tests/support/formfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

const ResourceTable& FormFixture::ressources() {
    static const ResourceTable table = ResourceTable::catalogue();
    return table;
}

void FormFixture::SetUp() {
    ancienDossier = QDir::currentPath();
    dossier = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dossier->isValid());
    ASSERT_TRUE(QDir::setCurrent(dossier->path()));
    // The user's choices go to this test's own folder, never to the real user's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       dossier->path() + QStringLiteral("/reglages"));
}

void FormFixture::TearDown() {
    form.reset();
    QDir::setCurrent(ancienDossier);
    dossier.reset();
}

void FormFixture::creerFenetre() {
    form.reset();
    form = std::make_unique<TForm1>(fakes.services(), ressources());
}

void FormFixture::ecrireFichier(const QString& chemin, const QByteArray& contenu) {
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(contenu), contenu.size());
}

QByteArray FormFixture::lireFichier(const QString& chemin) const {
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString FormFixture::fiche(const QString& nom) {
    return QStringLiteral("./Eleves/ZRKT1/") + nom;
}
