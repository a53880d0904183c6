#pragma once

#include <QSettings>
#include <QSizeF>
#include <QString>
#include <optional>

#include "report_definition.h"

// How labels are printed: on A4 sheets of labels as the templates lay them
// out, or one label per page for roll label printers, with Code 128 or QR
// codes. The operator's choice is kept in the user's settings.

namespace Kerfmate {

enum class LabelPaper { SheetA4, Roll58x40, Roll100x70, Custom };

struct LabelFormat {
    LabelPaper paper = LabelPaper::SheetA4;
    // The label of a custom size, in millimetres.
    double custom_width = 58;
    double custom_height = 40;
    bool qr = false;  // QR codes in place of Code 128

    bool IsRoll() const { return paper != LabelPaper::SheetA4; }
    // The size of one label of a roll; A4 for sheets.
    QSizeF LabelSize() const;
    bool operator==(const LabelFormat&) const = default;
};

// The smallest and largest custom labels, in millimetres.
inline constexpr double kSmallestLabel = 20;
inline constexpr double kLargestLabel = 300;

// What is wrong with the format, for the operator; empty when nothing is.
QString LabelFormatProblem(const LabelFormat& format);

// The format named as the command line names it: "a4", "58x40", "100x70" or
// "WIDTHxHEIGHT" in millimetres; none for another text or a size out of range.
std::optional<LabelFormat> LabelFormatNamed(const QString& name);

// The layout of a label report in the format: the template itself for A4
// sheets; for a roll, a page of the label's size holding one label, its
// objects scaled from the template's label to fill the page, its texts
// shrinking to fit. Barcodes become QR codes when the format asks for them.
ReportDefinition LabelLayout(const ReportDefinition& sheet, const LabelFormat& format);

// The format kept in the settings; A4 sheets when none is kept or what is
// kept is wrong.
LabelFormat ReadLabelFormat(QSettings& settings);
void WriteLabelFormat(QSettings& settings, const LabelFormat& format);

}  // namespace Kerfmate
