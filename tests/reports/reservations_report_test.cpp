/*
 * Tests the reservations report at two levels. ReservationsTable and ReservationsColumn are
 * checked on ReservedMaterial values built by hand. A fixture fills a database in a temporary
 * folder through TMainDM, and ReadReservedMaterials and MakeReservationsReport are checked against
 * it. SetUp runs before each fixture test: it connects, empties orders and materials, then inserts
 * a group, three materials, two orders, two remainder rows and the sheet and piece requests that
 * link them. The report test writes a PDF and reads it back through PdfText, matching whole lines
 * after their blanks are squeezed.
 */
#include "reservations_report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "main_dm.h"
#include "report_render.h"
#include "report_test_support.h"
#include "sql_exec.h"

namespace Kerfmate::testing {
namespace {

// The order's id and number are both `no`, and its date is the `no`-th of December 2026, so `no`
// has to be a valid day. For example, Order(3, ...) shows in the table as "№ 3 от 03.12.2026 (
// Заказ 3 )".
ReservingOrder Order(int no, std::vector<double> sheets, std::vector<ReservedPiece> pieces) {
    ReservingOrder order;
    order.order_id = no;
    order.order_no = no;
    order.creation_date = QDate(2026, 12, no);
    order.name = "Заказ " + std::to_string(no);
    order.sheet_counts = std::move(sheets);
    order.pieces = std::move(pieces);
    return order;
}

// Braced initialisation fills the fields in declaration order. Every material built here gets the
// same leading 1 and a 2800 x 2070 sheet, which is what the 5.796 m² of the hand figures rests on.
ReservedMaterial Material(const char* name, std::vector<ReservingOrder> orders) {
    return {1, name, 2800, 2070, std::move(orders)};
}

// The cells of a row as one line, "|" between them, for short comparisons.
QString Line(const QStringList& row) {
    // Empty cells stay visible as adjacent bars, so "a", "" and "b" give "a||b". The expected rows
    // depend on this to show which columns are blank.
    return row.join(QLatin1Char('|'));
}

// The figures worked out by hand: a sheet of 2800 x 2070 is 5.796 m², so
// 2, 1.5, 3 and 1 sheets are 11.592, 8.694, 17.388 and 5.796 m²; two
// remainders of 600 x 500 are 0.6 m², one of 400 x 300 is 0.12 m². Areas are
// those of the whole row, always with two decimals; remainders have a count.
TEST(ReservationsTable, OrdersShareRowsAndMaterialsFollowTheLongestRun) {
    // Two orders of the first material: whole sheets and pieces of one order
    // share its rows; the second material starts below the last order row.
    const std::vector<QStringList> rows = ReservationsTable({
        Material("Плиты ДСП 2800x2070", {Order(1, {2, 1.5}, {{1200, 800}}), Order(2, {3}, {})}),
        Material("Плиты ДВП 2800x2070", {Order(3, {}, {{600, 500, 2}, {400, 300}})}),
        Material("Плиты ЛДСП 2800x2070", {Order(4, {1}, {})}),
    });
    // Order 1 has two sheet counts and one piece, so it takes two rows. The piece shares the first
    // row (1200 x 800 = 0.96 m², count 1 when none is given), and the 1.5 sheets get a row with
    // empty piece columns. Position and material name appear only on a material's first row. Whole
    // counts print bare (2) and fractional ones with two decimals (1,50).
    const QStringList expected = {
        "1|Плиты ДСП 2800x2070|№ 1 от 01.12.2026 ( Заказ 1 )|2|11,59|1200|800|0,96|1",
        "||№ 1 от 01.12.2026 ( Заказ 1 )|1,50|8,69||||",
        "||№ 2 от 02.12.2026 ( Заказ 2 )|3|17,39||||",
        "2|Плиты ДВП 2800x2070|№ 3 от 03.12.2026 ( Заказ 3 )|||600|500|0,60|2",
        "||№ 3 от 03.12.2026 ( Заказ 3 )|||400|300|0,12|1",
        "3|Плиты ЛДСП 2800x2070|№ 4 от 04.12.2026 ( Заказ 4 )|1|5,80||||",
    };
    // A hard stop on the size keeps the loop below from indexing past either list.
    ASSERT_EQ(rows.size(), size_t(expected.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(Line(rows[i]), expected[static_cast<int>(i)]) << "row " << i + 1;
    }
}

// Field names of the template map to cell indices of the table rows. A name the table does not
// know gives 1000, which is beyond the nine cells of each row. An empty material list gives no
// rows at all.
TEST(ReservationsTable, ColumnsAreFoundByName) {
    EXPECT_EQ(ReservationsColumn(QStringLiteral("НомерПозиции")), 0);
    EXPECT_EQ(ReservationsColumn(QStringLiteral("РезервПлощадьОстатка")), 7);
    EXPECT_EQ(ReservationsColumn(QStringLiteral("РезервКоличествоОстатка")), 8);
    EXPECT_EQ(ReservationsColumn(QStringLiteral("Цена")), 1000);
    EXPECT_TRUE(ReservationsTable({}).empty());
}

// A small database: two materials with reservations of two orders, a third
// material nobody reserves, a piece of another material's remainder.
class ReservationsReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        dm_.Connect(dir_.path());
        // Whatever the connected database already holds in these two tables is removed, so the
        // reads below see only the rows inserted here.
        Exec("DELETE FROM orders");
        Exec("DELETE FROM materials");
        // Exec returns the last insert id, so this is the id of the new group, which the materials
        // refer to.
        const int group = Exec("INSERT INTO mat_group (name) VALUES ('Плиты')").toInt();
        // Each material gets a stock of 10 and unit 1. Only the name and sheet size vary.
        const auto material = [&](const char* name, int width, int height) {
            Exec(
                "INSERT INTO materials (name, \"group\", width, height, cnt, measurement_unit) "
                "VALUES (?, ?, ?, ?, 10, 1)",
                {QString::fromUtf8(name), group, width, height});
        };
        // The embedded double quotes check that quoting survives into full_name.
        material("ДСП \"Эгер\"", 2800, 2070);
        material("ДВП", 2745, 1700);
        // Nobody reserves МДФ, so the reader and the report must leave it out.
        material("МДФ", 2800, 2070);
        // Dates go in as text. One of them carries a time of day, which the read test expects to
        // be dropped (creation_date 2026-12-10).
        const auto order = [&](int no, const char* date, const char* name) {
            return Exec("INSERT INTO orders (order_no, creation_date, name) VALUES (?, ?, ?)",
                        {no, QString::fromLatin1(date), QString::fromUtf8(name)})
                .toInt();
        };
        const int kitchen = order(12, "2026-12-03", "Кухня");
        // The single quote in the name checks that it survives SQL and PDF output.
        const int hall = order(15, "2026-12-10T14:30:00", "Прихожая 'Лофт'");
        // Remainders are tied to their material by name, not by id. This row holds two pieces of
        // 1200 x 800.
        const int dsp_piece = Exec(
                                  "INSERT INTO planes (material, width, height, cnt, is_crap) "
                                  "VALUES ('ДСП \"Эгер\"', 1200, 800, 2, 1)")
                                  .toInt();
        const int dvp_piece = Exec(
                                  "INSERT INTO planes (material, width, height, cnt, is_crap) "
                                  "VALUES ('ДВП', 900, 500, 1, 1)")
                                  .toInt();
        const auto sheets = [&](int order_id, const char* name, double cnt) {
            Exec("INSERT INTO materials_requests (order_id, material_name, cnt) VALUES (?, ?, ?)",
                 {order_id, QString::fromUtf8(name), cnt});
        };
        const auto piece = [&](int order_id, int plane, int count) {
            Exec("INSERT INTO planes_requests (order_id, plane_id, cnt) VALUES (?, ?, ?)",
                 {order_id, plane, count});
        };
        // The hall's sheets are inserted first, yet the read test expects order 12 (kitchen)
        // before 15 (hall). The order therefore comes from the reader, not from insertion order.
        sheets(hall, "ДСП \"Эгер\"", 1);
        sheets(kitchen, "ДСП \"Эгер\"", 3);
        // Both remainders of the 1200 x 800 row.
        piece(kitchen, dsp_piece, 2);
        // The hall also reserves the only ДВП remainder, so it appears under two materials.
        piece(hall, dvp_piece, 1);
    }

    // Values bind to the "?" placeholders in order. For DELETE statements the returned id means
    // nothing and is ignored.
    QVariant Exec(const QString& sql, std::initializer_list<QVariant> values = {}) {
        return RunSql(dm_.Main(), sql, values).lastInsertId();
    }

    QTemporaryDir dir_;
    // Declared after dir_, so dm_ is destroyed first and the database is closed before the
    // temporary folder is removed.
    TMainDM dm_;
};

TEST_F(ReservationsReportTest, ReadsTheReservationsOfEachMaterialByOrder) {
    // Only the two materials with reservations come back. full_name is the group name, the
    // material name and the sheet size.
    const std::vector<ReservedMaterial> materials = ReadReservedMaterials(dm_.Main());
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0].full_name, "Плиты ДСП \"Эгер\" 2800x2070");
    ASSERT_EQ(materials[0].orders.size(), 2u);
    EXPECT_EQ(materials[0].orders[0].order_no, 12);
    EXPECT_EQ(materials[0].orders[0].sheet_counts, std::vector<double>{3});
    ASSERT_EQ(materials[0].orders[0].pieces.size(), 1u);
    EXPECT_EQ(materials[0].orders[0].pieces[0].width, 1200);
    EXPECT_EQ(materials[0].orders[0].pieces[0].count, 2);
    EXPECT_EQ(materials[0].orders[1].creation_date, QDate(2026, 12, 10));
    EXPECT_TRUE(materials[0].orders[1].pieces.empty());
    EXPECT_EQ(materials[1].full_name, "Плиты ДВП 2745x1700");
    EXPECT_EQ(materials[1].orders[0].name, "Прихожая 'Лофт'");
}

// The figures worked out by hand: a sheet of 2800 x 2070 is 5.796 m², three
// are 17.388 m²; two remainders of 1200 x 800 are 1.92 m², one of 900 x 500
// is 0.45 m².
TEST_F(ReservationsReportTest, TheReportPrintsEveryReservationOnceAsAPdf) {
    // The date passed in is printed in the report heading as "на 13.12.2026".
    const PreparedReport report =
        MakeReservationsReport(dm_.Main(), dir_.path(), QDate(2026, 12, 13));
    ASSERT_EQ(report.PageCount(), 1);
    const QString pdf = QDir(dir_.path()).filePath(QStringLiteral("резервы.pdf"));
    WritePdf(report, pdf, QStringLiteral("Отчет по резервам"));
    const QStringList lines = PdfText(pdf).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Returns the first line containing `text`, with its blanks squeezed, or an empty string when
    // no line matches.
    const auto line_with = [&lines](const QString& text) {
        for (const QString& line : lines) {
            if (line.contains(text)) {
                return line.simplified();
            }
        }
        return QString();
    };
    EXPECT_EQ(line_with(QStringLiteral("на ")), QStringLiteral("на 13.12.2026"));
    // The material's first order carries position 1 and the name. The kitchen's 3 sheets (17,39
    // m²) and its two 1200 x 800 pieces (1,92 m²) share that one line.
    EXPECT_EQ(line_with(QStringLiteral("( Кухня )")),
              QStringLiteral("1 Плиты ДСП \"Эгер\" 2800x2070 № 12 от 03.12.2026 ( Кухня ) 3 "
                             "17,39 1200 800 2 1,92"));
    EXPECT_EQ(line_with(QStringLiteral("( Прихожая 'Лофт' )")),
              QStringLiteral("№ 15 от 10.12.2026 ( Прихожая 'Лофт' ) 1 5,80"));
    EXPECT_EQ(line_with(QStringLiteral("2745x1700")),
              QStringLiteral("2 Плиты ДВП 2745x1700 № 15 от 10.12.2026 ( Прихожая 'Лофт' ) 900 "
                             "500 1 0,45"));
    // Checks that the unreserved material printed nowhere.
    EXPECT_TRUE(line_with(QStringLiteral("МДФ")).isEmpty());
}

}  // namespace
}  // namespace Kerfmate::testing
