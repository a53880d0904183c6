#include <gtest/gtest.h>

#include <QDate>
#include <limits>
#include <map>

#include "expression.h"
#include "report_error.h"

using namespace Kerfmate;

namespace {

// A row of fields and a few variables; SUM adds its argument over three
// values of Maps."n".
class FakeScope : public ExpressionScope {
public:
    QVariant Field(const QString& dataset, const QString& field) override {
        if (dataset == QLatin1String("Maps") && field == QLatin1String("n")) {
            return n_;
        }
        return fields_.at((dataset + QLatin1Char('.') + field).toStdString());
    }
    QVariant Variable(const QString& name) override { return variables_.at(name.toStdString()); }
    QVariant Sum(const Expression& e) override {
        double total = 0;
        for (int n : {1, 2, 3}) {
            n_ = n;
            total += e.Evaluate(*this).toDouble();
        }
        n_ = 0;
        return total;
    }

private:
    int n_ = 0;
    std::map<std::string, QVariant> fields_ = {
        {"Maps.map_count", 3},
        {"Maps.det_square", 1.25},
        {"Maps.mat_name", QStringLiteral("ДСП 16 мм")},
        {"Maps.Edge_cut_left", QVariant(QMetaType(QMetaType::Int))},  // NULL
        {"Orders.creation_date", QDate(2024, 3, 1)},
        {"Rows.details.name", QStringLiteral("Полка")},
    };
    std::map<std::string, QVariant> variables_ = {
        {"Page#", 2},
        {"orders_count", 2},
        {"Line#", 7},
    };
};

QString Text(const QString& text) {
    FakeScope scope;
    return TextTemplate::Parse(text).Evaluate(scope);
}

}  // namespace

TEST(ReportExpression, TextsWithExpressionsPrintAsTheReportsNeed) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Номер карты: [Line#]", "Номер карты: 7"},
        {"- Страница [Page#] -", "- Страница 2 -"},
        {"[Maps.\"mat_name\"], [Maps.map_count] шт.", "ДСП 16 мм, 3 шт."},
        {"[<Maps.\"map_count\">]", "3"},
        {"[Rows.\"details.name\"]", "Полка"},
        {"Принят: [Orders.\"creation_date\"]", "Принят: 01.03.2024"},
        {"[Maps.\"det_square\" * Maps.\"map_count\"]", "3.75"},
        {"[NUM2STR(Maps.\"det_square\" * Maps.\"map_count\", 1)]", "3.8"},
        {"[NUM2STR(2800 * 2070 / 1000000, 2)]", "5.80"},
        {"[NUM2STR(10 / 4)]", "2.5"},
        {"[7 / 0]", ""},
        {"[1 + 2 * 3 - -1]", "8"},
        {"[10 - 2 - 3]", "5"},
        {"[24 / 4 / 2]", "3"},
        {"[(1 + 2) * 3]", "9"},
        {"[Maps.\"Edge_cut_left\"]", ""},
        {"[Maps.\"Edge_cut_left\" + 5]", "5"},
        {"[Maps.\"map_count\" > 1]", "да"},
        {"[Maps.\"Edge_cut_left\" <> 0 or orders_count = 2]", "да"},
        {"[not (Maps.\"map_count\" >= 3) and true]", "нет"},
        {"['№' + Maps.\"map_count\" + ' ''шт'' ']", "№3 'шт' "},
        {"[IIF(Maps.\"map_count\" > 1, 'много', 'один')]", "много"},
        {"[SUM(Maps.\"n\" * 10)]", "60"},
        {"[[ в скобках ]", "[ в скобках ]"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
    }
}

// Mistakes are refused when the text is read, and so is a SUM inside a SUM,
// which would go over every row once for every row.
TEST(ReportExpression, MistakesAreNamedWhenTheTextIsRead) {
    const char* const broken[] = {
        "[1 +]", "[Maps.]",    "[NUM2STR()]", "[SUM(1, 2)]", "[(1 + 2]",
        "[1 2]", "['открыта]", "[Maps.\"x\"", "[1 ; 2]",     "[SUM(2 * SUM(Maps.\"n\"))]",
    };
    for (const char* text : broken) {
        EXPECT_THROW(TextTemplate::Parse(QString::fromUtf8(text)), ReportError) << text;
    }
}

// The program running a report adds functions of its own; a name neither it
// nor the engine knows fails when it is used, naming the function.
TEST(ReportExpression, ProgramFunctionsComeBeforeTheBuiltInOnes) {
    class Scope : public FakeScope {
    public:
        std::optional<QVariant> Function(const QString& name, const QVariantList& args) override {
            if (name == QLatin1String("NUM2STR") && args.size() == 1) {
                return QStringLiteral("слова %1").arg(args[0].toDouble());
            }
            return std::nullopt;
        }
    } scope;
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"[NUM2STR(2 * 3)]", "слова 6"},
        {"[NUM2STR(2.5, 2)]", "2.50"},
        {"Итого: [Maps.\"det_square\" * 10 #n%2,2f]", "Итого: 12,50"},
        {"[SUM(Maps.\"n\" / 3) #n%8.3f]", "2.000"},
        {"[Maps.\"Edge_cut_left\" #n%2,2f]", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextTemplate::Parse(QString::fromUtf8(c.text)).Evaluate(scope),
                  QString::fromUtf8(c.expected))
            << c.text;
    }
    const TextTemplate unknown = TextTemplate::Parse(QStringLiteral("[FOO(1)]"));
    try {
        unknown.Evaluate(scope);
        ADD_FAILURE() << "FOO was evaluated";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("FOO"))) << e.what();
    }
}

// Whole numbers stay whole while they fit 64 bits; past that the result is a
// real number, never a value wrapped around to the other sign.
TEST(ReportExpression, WholeNumberArithmeticNeverWraps) {
    constexpr qlonglong kMax = std::numeric_limits<qlonglong>::max();
    constexpr qlonglong kMin = std::numeric_limits<qlonglong>::min();
    const struct {
        const char* expression;
        QVariant expected;
    } cases[] = {
        {"9223372036854775806 + 1", kMax},
        {"-9223372036854775807 - 1", kMin},
        {"9223372036854775807 + 1", 9223372036854775808.0},
        {"-9223372036854775807 - 2", -9223372036854775809.0},
        {"-(-9223372036854775807 - 1)", 9223372036854775808.0},
        {"(-9223372036854775807 - 1) * -1", 9223372036854775808.0},
        {"3037000500 * 3037000500", 3037000500.0 * 3037000500.0},
        {"(-9223372036854775807 - 1) / -1", 9223372036854775808.0},
    };
    FakeScope scope;
    for (const auto& c : cases) {
        const QVariant value = Expression::Parse(QString::fromUtf8(c.expression)).Evaluate(scope);
        EXPECT_EQ(value.typeId(), c.expected.typeId()) << c.expression;
        EXPECT_EQ(value, c.expected) << c.expression << " = " << value.toString().toStdString();
    }
    EXPECT_EQ(Text(QStringLiteral("[9223372036854775807 + 1]")),
              QStringLiteral("9.22337203685e+18"));
}

// Nothing to show stays nothing in NUM2STR and display formats: a division
// by zero, an infinite result, and decimals brought into 0..10.
TEST(ReportExpression, NumbersWithoutAValueShowAsNothing) {
    const QString huge =
        QStringLiteral("1") + QString(308, QLatin1Char('0')) + QStringLiteral(".0");
    const struct {
        QString text;
        const char* expected;
    } cases[] = {
        {QStringLiteral("[1/0][NUM2STR(1/0, 2)][NUM2STR(1/0)]"), ""},
        {QStringLiteral("[NUM2STR(%1 * 10, 2)][%1 * 10 #n%2,2f][%1 * 10]").arg(huge), ""},
        {QStringLiteral("[NUM2STR(1, -5)] [NUM2STR(2, 1000000)] [NUM2STR(3, 1/0)]"),
         "1 2.0000000000 3"},
        {QStringLiteral("[NUM2STR(4, %1 * 10 - %1 * 10)]").arg(huge), "4"},  // NaN decimals
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(c.text), QString::fromUtf8(c.expected)) << c.text.left(80).toStdString();
    }
}

// Parentheses, calls and "-" or "not" may nest far deeper than any layout
// needs, and no further: past the limit the text is refused, with the
// limit and a short excerpt in the message, instead of running out of
// stack. Long runs of operators are no nesting at all.
TEST(ReportExpression, DeepNestingIsRefusedAndLongChainsWork) {
    const auto repeat = [](const char* piece, int n) {
        QString text;
        for (int i = 0; i < n; ++i) {
            text += QLatin1String(piece);
        }
        return text;
    };
    EXPECT_EQ(Text(QLatin1Char('[') + repeat("(", 150) + QLatin1Char('1') + repeat(")", 150) +
                   QLatin1Char(']')),
              QStringLiteral("1"));
    EXPECT_EQ(Text(QLatin1Char('[') + repeat("- ", 150) + QStringLiteral("1]")),
              QStringLiteral("1"));
    const QString deep[] = {
        repeat("(", 10000) + QLatin1Char('1') + repeat(")", 10000),
        repeat("- ", 10000) + QLatin1Char('1'),
        repeat("not ", 10000) + QStringLiteral("true"),
        repeat("NUM2STR(", 10000) + QLatin1Char('1') + repeat(")", 10000),
        repeat("IIF(true, 1, ", 10000) + QLatin1Char('1') + repeat(")", 10000),
    };
    for (const QString& text : deep) {
        try {
            Expression::Parse(text);
            ADD_FAILURE() << text.left(20).toStdString() << "... was taken";
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("больше 200 уровней"))) << e.what();
            EXPECT_LT(e.message().size(), 200) << e.what();
        }
    }
    FakeScope scope;
    const struct {
        QString text;
        QVariant expected;
    } chains[] = {
        {QLatin1Char('1') + repeat(" + 1", 99999), qlonglong{100000}},
        {QLatin1Char('1') + repeat(" - 1 * 2 / 2", 19999), -19998.0},
        {QStringLiteral("true") + repeat(" and 1 = 1", 19999), true},
        {QStringLiteral("false") + repeat(" or 1 = 2", 19999), false},
    };
    for (const auto& c : chains) {
        EXPECT_EQ(Expression::Parse(c.text).Evaluate(scope), c.expected)
            << c.text.left(20).toStdString();
    }
}
