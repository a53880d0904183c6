#pragma once

#include <QString>

#include "prepared_report.h"

class QPainter;
class QPagedPaintDevice;
class QPageLayout;
class QSizeF;

namespace Kerfmate {

// Draws one prepared page with a painter whose origin is the paper's
// top-left corner; the device's resolution turns millimetres and points into
// dots, so the same page draws alike on a printer, a PDF file or an image.
void RenderPage(const PreparedReport& report, int page, QPainter& painter);

// Draws every page on a paged device (a printer or a PDF writer) whose
// painter starts at the paper's corner. With `page_sizes` each page gets its
// own paper size first; without, the device keeps the paper it has (a
// preview whose paper the user turned).
void RenderPages(const PreparedReport& report, QPagedPaintDevice& device, bool page_sizes = true);

// The paper of a page of the given size in millimetres, without margins.
QPageLayout PaperLayout(const QSizeF& size);

// Writes the pages as a PDF file (texts embedded and selectable). Throws
// ReportError naming the file when it cannot be written.
void WritePdf(const PreparedReport& report, const QString& path, const QString& title);

}  // namespace Kerfmate
