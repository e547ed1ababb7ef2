/*
 * Lays out the name cards as a PDF in memory, then has the bytes written to the file the teacher
 * picks. imprimer() leads: it asks for the path, refuses the pupils' folder, builds the PDF on the
 * window's thread and hands it to ecrivain_, by default ecrireSurUnFil(). The writer must call its
 * `fini` function once on the window's thread, because that call clears enCours_, shows the result
 * and emits termine(). While enCours_ is set, further requests are dropped, so fil_ has a single
 * thread to follow.
 */
#include "window/cartesnoms.h"

#include "services/services.h"
#include "window/imageseleves.h"
#include "window/imagesnettes.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

constexpr int colonnes = 2;
constexpr int lignes = cartesParPage / colonnes;
constexpr int pointsParPouce = 300;
constexpr qreal margeMm = 8;

// Millimetres to dots at the PDF's resolution: 25.4 mm gives 300 dots, 16 mm about 189.
qreal mm(qreal millimetres) {
    return millimetres * pointsParPouce / 25.4;
}

// The largest bold letters, at most `hauteur` high, in which `nom` fits `largeur`.
QFont policeDuNom(const QString& nom, qreal largeur, qreal hauteur) {
    QFont police(QStringLiteral("Liberation Sans"));
    police.setBold(true);
    qreal taille = hauteur;
    for (;;) {
        police.setPixelSize(std::max(1, int(taille)));
        const QFontMetricsF mesure(police);
        // Each try is 7 % smaller than the last: from 100, the sizes go 100, 93, 86. The line
        // height may pass `hauteur` by a quarter, and at 8 or less the font is returned even if
        // the name is still too wide, which ends the loop for very long names.
        if ((mesure.horizontalAdvance(nom) <= largeur && mesure.height() <= hauteur * 1.25) ||
            taille <= 8)
            return police;
        taille *= 0.93;
    }
}

void dessinerCarte(QPainter& p, const QRectF& carte, const CarteNom& c) {
    // Where to cut: a light dashed frame.
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), mm(0.3), Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(carte);
    const QRectF dedans = carte.adjusted(mm(5), mm(5), -mm(5), -mm(4));
    QRectF zoneNom = dedans;
    const QString fichier = imageseleves::fichier(c.image);
    if (!fichier.isEmpty()) {
        // The largest version, drawn over 34 mm.
        const QImage image(imagesnettes::chemin(fichier, 3));
        // An A4 page less its margins gives cards of about 97 by 70 mm, some 61 mm high inside the
        // padding. 60 % of that is over 36 mm, so the 34 mm limit decides, and about 25 mm stay
        // for the name, whose letters are held to 16 mm.
        const qreal cote = std::min(mm(34), dedans.height() * 0.6);
        const QRectF ou(dedans.center().x() - cote / 2, dedans.top(), cote, cote);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(ou, image);
        zoneNom.setTop(ou.bottom() + mm(2));
    }
    p.setPen(QColor(0x20, 0x20, 0x60));
    p.setFont(policeDuNom(c.nom, zoneNom.width(), std::min(zoneNom.height(), mm(16))));
    p.drawText(zoneNom, Qt::AlignCenter, c.nom);
}

// Why a file could not be written, for the teacher.
QString raison(QFileDevice::FileError erreur) {
    switch (erreur) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("ce dossier n'accepte pas de nouveau fichier (droits d'accès).");
    case QFileDevice::OpenError:
        return QStringLiteral("le fichier ne peut pas être créé à cet endroit.");
    case QFileDevice::WriteError:
    case QFileDevice::ResizeError:
        return QStringLiteral("l'écriture a échoué (disque plein ?).");
    default:
        return QStringLiteral("l'écriture a échoué.");
    }
}

} // namespace

QByteArray cartesNomsPdf(const QList<CarteNom>& cartes) {
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    {
        // The inner block matters: the painter, declared last, is destroyed first and ends the
        // document, then the writer goes, and only then are the bytes complete enough to return.
        QPdfWriter pdf(&tampon);
        pdf.setTitle(QStringLiteral("Cartes des noms"));
        pdf.setCreator(QStringLiteral("Tarvelo CE1"));
        pdf.setResolution(pointsParPouce);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(margeMm, margeMm, margeMm, margeMm),
                                      QPageLayout::Millimeter));
        QPainter p(&pdf);
        p.setRenderHint(QPainter::Antialiasing);
        const QSizeF taille(qreal(pdf.width()) / colonnes, qreal(pdf.height()) / lignes);
        for (qsizetype i = 0; i < cartes.size(); ++i) {
            // A page is added only before a card that needs it, so eight cards do not leave a
            // blank second page.
            if (i > 0 && i % cartesParPage == 0)
                pdf.newPage();
            // Cards fill row by row: card index 13 has place 5 on the second page, hence right
            // column, third row.
            const int place = int(i % cartesParPage);
            const QPointF coin((place % colonnes) * taille.width(),
                               (place / colonnes) * taille.height());
            dessinerCarte(p, QRectF(coin, taille), cartes[i]);
        }
    }
    return octets;
}

// Both the file choice and the writer are replaceable functions; the default writer captures
// `this`, which holds it as a member.
CartesNoms::CartesNoms(Dialogs& dialogs, const QString& dossierEleves, QWidget* parent)
    : QObject(parent), dialogs_(dialogs), parent_(parent), dossierEleves_(dossierEleves),
      choix_([](QWidget* p, const QString& proposition) -> std::optional<QString> {
          const QString f =
              QFileDialog::getSaveFileName(p, QStringLiteral("Cartes des noms"), proposition,
                                           QStringLiteral("Document PDF (*.pdf)"));
          if (f.isEmpty())
              return std::nullopt;
          return f;
      }),
      ecrivain_([this](const QString& chemin, const QByteArray& contenu,
                       const std::function<void(const QString&)>& fini) {
          ecrireSurUnFil(chemin, contenu, fini);
      }) {}

CartesNoms::~CartesNoms() {
    // The bytes are on their way to disk, so the thread is left to finish. Its `fini` is not
    // called any more, as its connection goes with this object.
    if (fil_)
        fil_->wait();
}

bool CartesNoms::dansDossierEleves(const QString& chemin) const {
    // canonicalFilePath() is empty for a path that does not exist, and then nothing can lie inside
    // it.
    const QString eleves = QFileInfo(dossierEleves_).canonicalFilePath();
    if (eleves.isEmpty())
        return false;
    // The file itself may not exist yet: its folder, links followed.
    const QFileInfo info(chemin);
    QString ou = info.exists() ? info.canonicalFilePath()
                               : QFileInfo(info.absolutePath()).canonicalFilePath();
    if (ou.isEmpty())
        return false;
    // The slash keeps a neighbour out: with `/classe/eleves`, the folder `/classe/eleves2` does
    // not match.
    return ou == eleves || ou.startsWith(eleves + QLatin1Char('/'));
}

void CartesNoms::imprimer(const QList<CarteNom>& cartes) {
    if (enCours_)
        return;
    if (cartes.isEmpty()) {
        dialogs_.message(parent_, QStringLiteral("La classe n'a pas encore d'élève."));
        return;
    }
    const QString proposition =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QStringLiteral("cartes-des-noms.pdf"));
    std::optional<QString> chemin = choix_(parent_, proposition);
    if (!chemin || chemin->isEmpty())
        return;
    // Done before the folder check, so that the check sees the final name. `cartes` becomes
    // `cartes.pdf`; a name that already has a suffix is kept.
    if (QFileInfo(*chemin).suffix().isEmpty())
        *chemin += QStringLiteral(".pdf");
    if (dansDossierEleves(*chemin)) {
        // A file there would be listed as a pupil.
        dialogs_.message(parent_, QStringLiteral("Les cartes ne peuvent pas être enregistrées "
                                                 "dans le dossier des élèves (« %1 ») : "
                                                 "choisissez un autre dossier.")
                                      .arg(QDir::toNativeSeparators(dossierEleves_)));
        return;
    }
    const QByteArray pdf = cartesNomsPdf(cartes);
    // Rounded up: 8 cards make 15 / 8 = 1 page, 9 make 16 / 8 = 2.
    const int pages = int((cartes.size() + cartesParPage - 1) / cartesParPage);
    enCours_ = true;
    const QString ou = QDir::toNativeSeparators(*chemin);
    ecrivain_(*chemin, pdf, [this, ou, pages, n = cartes.size()](const QString& erreur) {
        // Cleared first, so a new printing can be asked for from the box or from a slot of
        // termine().
        enCours_ = false;
        if (!erreur.isEmpty()) {
            dialogs_.message(parent_,
                             QStringLiteral("Les cartes des noms n'ont pas pu être enregistrées "
                                            "dans « %1 » : %2")
                                 .arg(ou, erreur));
            emit termine(false);
            return;
        }
        // The path is filled in last: a `%1` in a folder's name would otherwise be taken for a
        // place to fill.
        dialogs_.message(parent_, QStringLiteral("Les cartes des noms (%1 élève%2, %3 page%4) "
                                                 "sont enregistrées dans « %5 ».")
                                      .arg(n)
                                      .arg(n > 1 ? "s" : "")
                                      .arg(pages)
                                      .arg(pages > 1 ? "s" : "")
                                      .arg(ou));
        emit termine(true);
    });
}

void CartesNoms::ecrireSurUnFil(const QString& chemin, const QByteArray& contenu,
                                const std::function<void(const QString&)>& fini) {
    // The thread writes it and the window reads it only after wait(), so it needs no lock.
    auto erreur = std::make_shared<QString>();
    fil_ = QThread::create([chemin, contenu, erreur] {
        // QSaveFile writes beside the target and replaces it on commit(), so a failed write leaves
        // an earlier file as it was.
        QSaveFile fichier(chemin);
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(contenu) != contenu.size() ||
            !fichier.commit())
            *erreur = raison(fichier.error());
    });
    connect(fil_, &QThread::finished, this, [this, erreur, fini] {
        fil_->wait(); // the few instructions after `finished`
        delete fil_;
        // Reset before `fini`, which may lead to another printing that sets fil_ anew.
        fil_ = nullptr;
        fini(*erreur);
    });
    fil_->start();
}
