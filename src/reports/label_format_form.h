#pragma once

#include <QDialog>
#include <optional>

#include "label_format.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

namespace Kerfmate {

// "Формат наклеек": asked before labels are printed. A4 sheets or a roll of
// 58 × 40, 100 × 70 mm or a custom size, and Code 128 or QR codes.
class LabelFormatForm : public QDialog {
    Q_OBJECT

public:
    LabelFormatForm(const LabelFormat& format, QWidget* parent = nullptr);

    LabelFormat Format() const;

private:
    void PaperChanged();

    QComboBox* paper_ = nullptr;
    QDoubleSpinBox* width_ = nullptr;
    QDoubleSpinBox* height_ = nullptr;
    QCheckBox* qr_ = nullptr;
};

// Asks the format, starting from the one kept in the user's settings, and
// keeps the answer there; none when the operator cancels.
std::optional<LabelFormat> AskLabelFormat(QWidget* parent);

}  // namespace Kerfmate
