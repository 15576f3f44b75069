// Printing laid-out reports with Qt's print support: painting the boxes of each page, the print
// preview (print, zoom, page navigation) and output to a PDF file.
#pragma once

#include <QString>

#include "core/documents/report_layout.h"

class QPrinter;
class QWidget;

namespace zunar::ui {

// Paints the document's pages on `printer` (A4 or the template's paper, its margins).
void PaintReport(QPrinter& printer, const documents::TReportDocument& document);

// Sets the printer's paper, orientation and margins from the document.
void PreparePrinter(QPrinter& printer, const documents::TReportDocument& document);

// The print preview; returns when the user closes it.
void PreviewReport(const documents::TReportDocument& document, const QString& title, QWidget* parent = nullptr);

// Writes the document as a PDF file; false when it cannot be written.
bool PrintReportToPdf(const documents::TReportDocument& document, const QString& path);

}  // namespace zunar::ui
