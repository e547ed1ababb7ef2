// The printed sheets: the whole class on landscape pages, or one pupil with
// the chart of the series. They paint on any paged device: the printer the
// teacher chose in the print dialog, or a PDF file.
#pragma once

#include "summary/bilan.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class QPagedPaintDevice;

namespace summary {

// Sets landscape A4 with its margins and paints every pupil, page after page.
// False when nothing could be painted on the device (a file that cannot be written).
bool peindreClasse(QPagedPaintDevice& feuille, const QList<BilanEleve>& classe, const QDate& jour);

// Sets portrait A4 and paints the pupil's figures, the chart and every series.
bool peindreEleve(QPagedPaintDevice& feuille, const BilanEleve& eleve, const QDate& jour);

// What `peindre` paints, as the bytes of a PDF file titled `titre` at
// `resolution` dots per inch, for a file to be written whole or not at all;
// empty when nothing could be painted.
QByteArray feuillePdf(const QString& titre, int resolution,
                      const std::function<bool(QPagedPaintDevice&)>& peindre);

} // namespace summary
