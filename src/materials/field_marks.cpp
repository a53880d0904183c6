/*
 * Marks a widget or table cell as holding a wrong value by giving it a light red background and a
 * tooltip with the reason, and clears both when the reason is empty. It also builds the dark red,
 * word-wrapped reason label, which starts hidden and is shown only while it has text.
 */
#include "field_marks.h"

#include <QLabel>
#include <QTableWidgetItem>
#include <QWidget>

namespace Kerfmate {

namespace {

// One light red for both MarkField and MarkCell, so a bad field and a bad cell look alike.
const QColor kMarkColour(0xFF, 0xB4, 0xB4);

}  // namespace

void MarkField(QWidget* field, const QString& problem) {
    if (field == nullptr) {
        return;
    }
    if (problem.isEmpty()) {
        // An empty palette resolves nothing: the field takes its parent's.
        field->setPalette(QPalette());
    } else {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, kMarkColour);
        field->setPalette(palette);
    }
    field->setToolTip(problem);
}

void MarkCell(QTableWidgetItem* cell, const QString& problem) {
    if (cell == nullptr) {
        return;
    }
    if (problem.isEmpty()) {
        // Clearing the role, rather than setting a colour, lets the view paint the cell's usual
        // background again.
        cell->setData(Qt::BackgroundRole, QVariant());
    } else {
        cell->setBackground(kMarkColour);
    }
    cell->setToolTip(problem);
}

QLabel* NewReasonLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("problemLabel"));
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, QColor(0xC0, 0x00, 0x00));
    label->setPalette(red);
    label->setWordWrap(true);
    label->hide();
    return label;
}

// Visibility follows the text, so an empty string hides the label just as NewReasonLabel first
// made it.
void ShowReasons(QLabel* label, const QString& reasons) {
    label->setText(reasons);
    label->setVisible(!reasons.isEmpty());
}

}  // namespace Kerfmate
