/*
 * Creates a word-wrapped QLabel under the given parent, with its text drawn in dark red through
 * the palette's WindowText colour.
 */
#include "problem_label.h"

#include <QLabel>

namespace Kerfmate {

QLabel* NewProblemLabel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("problemLabel"));
    QPalette red = label->palette();
    red.setColor(QPalette::WindowText, QColor(0xC0, 0x00, 0x00));
    label->setPalette(red);
    label->setWordWrap(true);
    return label;
}

}  // namespace Kerfmate
