#include "tests/support/formfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const ResourceTable& FormFixture::ressources() {
    static const ResourceTable table = ResourceTable::catalogue();
    return table;
}

void FormFixture::SetUp() {
    dossier = std::make_unique<DossierTravail>();
    ASSERT_TRUE(dossier->valide());
}

void FormFixture::TearDown() {
    form.reset();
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
