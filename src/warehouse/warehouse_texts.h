#pragma once

#include <QString>

namespace Kerfmate {

// Texts the warehouse windows share.
inline const QString kDecimalCommaText =
    QStringLiteral("В качестве десятичного разделителя используется запятая.");
inline const QString kPriceNotNumberText = QStringLiteral(
    "Цена должна быть числом. В качестве десятичного разделителя используется запятая.");

// An amount as the documents show it: two decimals and a decimal comma.
inline QString MoneyText(double value) {
    return QString::number(value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace Kerfmate
