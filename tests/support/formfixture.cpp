/*
 * Gives window tests a working directory of their own and, on request, a main window built on the
 * fixture's fakes. SetUp makes the directory before any window exists, because the record paths
 * are relative to it. creerFenetre then builds the form, and the other helpers act on its widgets
 * or read its screens. A pupil's file has to exist before the window reads its roster, so pret
 * writes it before it opens the window.
 */
#include "tests/support/formfixture.h"

#include "ui_tform1.h"
#include "window/ecranconsigne.h"
#include "window/ecranfin.h"
#include "window/gardeecran.h"

#include <QComboBox>
#include <QTest>

#include <QDir>
#include <QFile>
#include <QFileInfo>

const ResourceTable& FormFixture::ressources() {
    // Built at the first call and then shared by the windows of the tests that follow.
    static const ResourceTable table = ResourceTable::catalogue();
    return table;
}

void FormFixture::SetUp() {
    dossier = std::make_unique<DossierTravail>();
    ASSERT_TRUE(dossier->valide());
}

void FormFixture::TearDown() {
    // The window goes before the directory it works in, the reverse of the order they were made.
    form.reset();
    dossier.reset();
}

void FormFixture::creerFenetre() {
    // Without this reset the new form would be built while the old one was still alive on the same
    // fakes.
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

void FormFixture::ouvrir() {
    creerFenetre();
    form->show();
}

Ui::TForm1& FormFixture::ui() {
    return form->ui();
}

void FormFixture::eleve(const QString& nom, int niveau) {
    ecrireFichier(fiche(nom), "*_*\n" + QByteArray::number(niveau) + "\nTes r\xc3\xa9sultats :\n");
}

void FormFixture::choisir(const QString& nom) {
    QComboBox* roster = ui().ComboBox1;
    const int i = roster->findText(nom);
    // findText gives -1 for an unknown name. The assertion leaves this helper alone; the calling
    // test goes on.
    ASSERT_GE(i, 0) << nom.toStdString();
    roster->setCurrentIndex(i);
}

void FormFixture::pret(int niveau) {
    eleve(QStringLiteral("Zoé"), niveau);
    ouvrir();
    choisir(QStringLiteral("Zoé"));
    ui().BitBtn1->click();
}

void FormFixture::commencer() {
    // Once its moment after the instruction has passed, as the pupil would.
    form->gardeCommencer().armer();
    QTest::mouseClick(ui().CommenceImg, Qt::LeftButton);
}

void FormFixture::valider() {
    QTest::mouseClick(ui().Image2, Qt::LeftButton);
}

QString FormFixture::consigneMontree() const {
    const EcranConsigne* e = form->ecranConsigne();
    return e->isHidden() ? QString() : e->texte();
}

QString FormFixture::finMontree() const {
    const EcranFin* e = form->ecranFin();
    return e->isHidden() ? QString() : e->texte();
}
