#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

// The small expression language of the report templates. A template text
// holds expressions in square brackets: "Номер карты: [Line#]",
// "[NUM2STR(Maps."det_square" * Maps."map_count", 2)]".
//
//   field        Dataset."field name"  or  Dataset.field  (also in <...>)
//   variable     name, Page#, TotalPages#, Line#        (also in <...>)
//   literals     12, 0.5, 'text' ('' inside is one quote), true, false
//   operators    not - (unary); * /; + - (numbers, or joins texts);
//                = <> < > <= >=; and; or      (lowest last)
//   functions    NUM2STR(x)        the number as text, as few decimals as needed
//                NUM2STR(x, d)     the number with d decimals
//                SUM(x)            x summed over the rows the band closes
//                IIF(c, a, b)      a when c holds, else b
//                any other name    a function of the program that runs the
//                                  report (ExpressionScope::Function); the
//                                  program may also answer NUM2STR itself
//   display      [expr #n%2,2f]    a number with 2 decimals and a comma
//                                  ("%2.2f" gives a point) at the end of a
//                                  bracketed expression
//
// An empty value (a NULL field, a division by zero) counts as 0 in
// arithmetic and comparisons with numbers and as "" with texts; on its own
// and in NUM2STR it prints as nothing. Whole numbers stay whole while they
// fit 64 bits and become real numbers when a result does not. Parentheses,
// calls and "-" or "not" nest at most 200 levels deep, and SUM is not used
// inside SUM.

namespace Kerfmate {

class Expression;

// Where an expression reads its values.
class ExpressionScope {
public:
    virtual ~ExpressionScope() = default;
    // The field of the dataset's current row.
    virtual QVariant Field(const QString& dataset, const QString& field) = 0;
    virtual QVariant Variable(const QString& name) = 0;
    // The expression summed over the rows the band being printed closes.
    virtual QVariant Sum(const Expression& expression) = 0;
    // A function of the program running the report, by its name in upper
    // case, with its arguments evaluated; nothing when the program has none
    // of that name (a built-in function is used then, or the call fails).
    virtual std::optional<QVariant> Function(const QString& name, const QVariantList& args) {
        (void)name;
        (void)args;
        return std::nullopt;
    }
};

class Expression {
public:
    struct Node;

    // The empty expression: evaluates to an empty value.
    Expression() = default;

    // Throws ReportError with the reason when the text is not an expression.
    static Expression Parse(const QString& text);

    QVariant Evaluate(ExpressionScope& scope) const;
    bool IsEmpty() const { return root_ == nullptr; }
    const QString& Text() const { return text_; }

private:
    Expression(std::shared_ptr<const Node> root, QString text)
        : root_(std::move(root)), text_(std::move(text)) {}
    friend struct ExpressionEvaluator;

    std::shared_ptr<const Node> root_;
    QString text_;
};

// A text with expressions in square brackets; "[[" stands for one "[".
class TextTemplate {
public:
    TextTemplate() = default;
    // Throws ReportError naming the expression that does not parse.
    static TextTemplate Parse(const QString& text);

    QString Evaluate(ExpressionScope& scope) const;
    bool IsEmpty() const { return parts_.empty(); }

private:
    struct Part {
        QString literal;
        Expression expression;  // used when the literal is empty
        int decimals = -1;      // a display format: fixed decimals (-1: none)
        QChar separator;        // and the decimal separator
    };
    static Part LiteralPart(const QString& literal);
    std::vector<Part> parts_;
};

// How a value is written in a report: whole numbers without decimals, other
// numbers with as few decimals as they need (a point separates them), dates
// as dd.MM.yyyy, yes/no as "да"/"нет", pictures and empty values as "".
QString ValueText(const QVariant& value);

// Whether a condition holds: true, a number other than 0, a text that is not
// empty and not "0".
bool IsTrue(const QVariant& value);

}  // namespace Kerfmate
