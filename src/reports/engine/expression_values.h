#pragma once

#include <QString>
#include <QVariant>

// The values the expressions of the templates work with: numbers, texts,
// dates, yes/no and the empty value, and the arithmetic and comparisons
// between them. ValueText() and IsTrue() are declared in expression.h.

namespace Kerfmate::report_values {

// Whether the value is a number (yes/no counts as 0 or 1).
bool IsNumber(const QVariant& v);

// Empty values count as 0 beside numbers.
bool NumberLike(const QVariant& v);
double ToNumber(const QVariant& v);

// A number as text with as few decimals as it needs; "" for infinities and
// values that are not a number.
QString NumberText(double v);

// A number with the given decimals (0 to 10); "" when it is not finite.
QString FixedText(double v, int decimals);

// The decimals asked for by a value, brought into 0..10.
int Decimals(const QVariant& v);

// a op b for + - * /. Whole numbers stay whole while the result fits 64
// bits and are worked out as real numbers when it does not; + joins texts;
// a division by zero gives the empty value.
QVariant Arithmetic(const QString& op, const QVariant& a, const QVariant& b);

// -1, 0 or 1: numbers by value, dates by date, anything else as text.
int Compare(const QVariant& a, const QVariant& b);

}  // namespace Kerfmate::report_values
