#include <gtest/gtest.h>

#include <QDate>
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

TEST(ReportExpression, MistakesAreNamedWhenTheTextIsRead) {
    const char* const broken[] = {
        "[1 +]", "[Maps.]",    "[NUM2STR()]", "[SUM(1, 2)]", "[(1 + 2]",
        "[1 2]", "['открыта]", "[Maps.\"x\"", "[1 ; 2]",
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
