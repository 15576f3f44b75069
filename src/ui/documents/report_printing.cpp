/*
 * Renders laid-out report documents with Qt printing. The page size, orientation and one margin
 * for all four sides come from the document in millimetres. Every box is drawn at millimetre
 * coordinates scaled to device pixels, with an optional frame and word-wrapped text. PreviewReport
 * runs this painting inside a modal print preview, and PrintReportToPdf paints straight into a PDF
 * file.
 */
#include "ui/documents/report_printing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "ui/common/modal.h"

namespace zunar::ui {
namespace {

// Word wrap is always on; the horizontal alignment follows box.align, with left for any value
// other than centre and right, and the vertical alignment is centre or top.
int Flags(const documents::TReportBox& box) {
  int flags = Qt::TextWordWrap;
  flags |= box.align == documents::BoxAlign::Center  ? Qt::AlignHCenter
           : box.align == documents::BoxAlign::Right ? Qt::AlignRight
                                                      : Qt::AlignLeft;
  flags |= box.verticalCenter ? Qt::AlignVCenter : Qt::AlignTop;
  return flags;
}

}  // namespace

void PreparePrinter(QPrinter& printer, const documents::TReportDocument& document) {
  const QPageSize size(QSizeF(document.pageWidth, document.pageHeight), QPageSize::Millimeter);
  const QMarginsF margins(document.margin, document.margin, document.margin, document.margin);
  // Landscape when the page is wider than it is tall, so 297 by 210 mm gives landscape and 210 by
  // 297 mm gives portrait.
  printer.setPageLayout(QPageLayout(size, document.pageWidth > document.pageHeight ? QPageLayout::Landscape
                                                                                     : QPageLayout::Portrait,
                                    margins, QPageLayout::Millimeter));
}

void PaintReport(QPrinter& printer, const documents::TReportDocument& document) {
  QPainter painter;
  // If the painter cannot start on the printer, nothing is drawn.
  if (!painter.begin(&printer)) return;
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Millimetres of the printable area to device pixels.
  const double scale = printer.resolution() / 25.4;
  for (std::size_t p = 0; p < document.pages.size(); ++p) {
    // Every page after the first starts with newPage.
    if (p > 0) printer.newPage();
    for (const documents::TReportBox& box : document.pages[p].boxes) {
      // At 1200 dpi the scale is 1200 / 25.4, about 47.24 pixels per millimetre, so a box whose
      // left edge is at 10 mm starts near pixel 472.
      const QRectF rect(box.left * scale, box.top * scale, box.width * scale, box.height * scale);
      if (box.frame) {
        // The frame pen is 0.2 mm wide.
        painter.setPen(QPen(Qt::black, 0.2 * scale));
        painter.drawRect(rect);
      }
      QFont font(QString::fromStdString(box.font.family));
      font.setPointSizeF(box.font.size);
      font.setBold(box.font.bold);
      painter.setFont(font);
      painter.setPen(Qt::black);
      // Framed text is inset 0.8 mm on the left and right so it does not touch the frame.
      const QRectF inner = box.frame ? rect.adjusted(0.8 * scale, 0, -0.8 * scale, 0) : rect;
      painter.drawText(inner, Flags(box), QString::fromStdString(box.text));
    }
  }
  painter.end();
}

void PreviewReport(const documents::TReportDocument& document, const QString& title, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  PreparePrinter(printer, document);
  QPrintPreviewDialog preview(&printer, parent);
  preview.setWindowTitle(title);
  preview.resize(900, 1000);
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&document](QPrinter* target) { PaintReport(*target, document); });
  FormShowModal(&preview);
}

bool PrintReportToPdf(const documents::TReportDocument& document, const QString& path) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path);
  PreparePrinter(printer, document);
  PaintReport(printer, document);
  // Success means only that the printer did not end in the Error state.
  return printer.printerState() != QPrinter::Error;
}

}  // namespace zunar::ui
