// A cutting list of two orders and a catalog good whose details share sizes
// but not names: on the maps, in the maps report's tables and on the part
// labels every detail is named as what it is, with as many pieces as were
// ordered, its length and width as ordered.

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <tuple>

#include "goods_catalog.h"
#include "labels_report.h"
#include "make_report.h"
#include "map_detail_counts.h"
#include "maps_report.h"
#include "report_fixture.h"
#include "report_render.h"
#include "report_rows.h"
#include "report_test_support.h"

using namespace Kerfmate;
using namespace Kerfmate::testing;

namespace {

const QString kBoard = QStringLiteral("ДСП 16 мм (демо)");

struct Ordered {
    QString name;
    int length;
    int width;
    int pieces;     // the detail's count times its good's
    QString order;  // the order's name; empty for the catalog good
};

class EqualSizes : public CutSampleTest {
protected:
    void SetUp() override {
        CutSampleTest::SetUp();
        const int first = AddOrder(11, QStringLiteral("Кухня Петровых"),
                                   {{QStringLiteral("Шкаф"),
                                     1,
                                     {{"Крыша", 1200, 600, 1},
                                      {"Дно", 1200, 600, 1},
                                      {"Полка 12", 1200, 600, 3},
                                      {"Дверь вставка", 2050, 780, 1},
                                      {"Планка 17", 1132, 60, 1}}}});
        const int second = AddOrder(12, QStringLiteral("Прихожая"),
                                    {{QStringLiteral("Тумба"),
                                      4,
                                      {{"Перегородка 25", 1200, 600, 2},
                                       {"Крышка 14", 1200, 600, 1},
                                       {"Планка 18", 1132, 60, 2}}}});
        // The catalog good has the number of the first order's good.
        const int good = Value("SELECT MAX(good_key) FROM goods").toInt() - 1;
        RunSql(db(), "INSERT INTO goods_base (good_id, name) VALUES (?, 'Стеллаж')", {good});
        int detail_id = 0;
        for (const auto& [name, length, width, cnt] :
             {std::tuple{"Боковина", 600, 1200, 6}, std::tuple{"Крышка тумбы", 1200, 600, 2},
              std::tuple{"Фасад тумбы", 446, 200, 2}}) {
            RunSql(db(),
                   "INSERT INTO details_base (detail_id, good_id, name, material, width, height, "
                   "cnt, is_rotatable) VALUES (?, ?, ?, ?, ?, ?, ?, 1)",
                   {++detail_id, good, QString::fromUtf8(name), kBoard, length, width, cnt});
            ordered_.push_back({QString::fromUtf8(name), length, width, cnt, {}});
        }
        CopyCatalogGoodToTemporary(db(), good);

        list_.Clear();
        for (int id : {first, second}) {
            list_.Append(std::make_unique<Vardel::DSOrder>(ToOrderEntry(*ReadOrder(db(), id))));
        }
        auto entry = std::make_unique<Vardel::DSGood>();
        entry->id = entry->catalog_id = good;
        entry->name = "Стеллаж";
        list_.Append(std::move(entry));
        const PreparedRun run = PrepareCuttingRun(db(), list_, optim_);
        ASSERT_TRUE(run.refusal.isEmpty()) << run.refusal.toStdString();
        jobs_ = BuildJobs(run.jobs, JobSettings{&view_, &optim_, &colors_, &color_mode_});
        RunQuestions questions([] { return 0; }, [](const std::string&, const std::string&) {});
        SolveJobs(jobs_, questions, {});
    }

    struct Good {
        QString name;
        int cnt;
        std::vector<std::tuple<const char*, int, int, int>> details;
    };

    int AddOrder(int number, const QString& name, const std::vector<Good>& goods) {
        const int order = RunSql(db(),
                                 "INSERT INTO orders (order_no, name, creation_date, status, "
                                 "sample_flag) VALUES (?, ?, '2024-05-01', 'Принят', 0)",
                                 {number, name})
                              .lastInsertId()
                              .toInt();
        int good_no = 0;
        for (const Good& g : goods) {
            const QVariant key =
                RunSql(db(), "INSERT INTO goods (good_id, order_id, name, cnt) VALUES (?, ?, ?, ?)",
                       {order, order, g.name, g.cnt})
                    .lastInsertId();
            ++good_no;
            int detail_id = 0;
            for (const auto& [detail, length, width, cnt] : g.details) {
                RunSql(db(),
                       "INSERT INTO details (detail_id, good_id, good_no, material, width, height, "
                       "cnt, is_rotatable, name) VALUES (?, ?, ?, ?, ?, ?, ?, 1, ?)",
                       {++detail_id, key, good_no, kBoard, length, width, cnt,
                        QString::fromUtf8(detail)});
                ordered_.push_back({QString::fromUtf8(detail), length, width, cnt * g.cnt, name});
            }
        }
        return order;
    }

    const Ordered& Detail(const QString& name) const {
        for (const Ordered& d : ordered_) {
            if (d.name == name) {
                return d;
            }
        }
        ADD_FAILURE() << "no detail " << name.toStdString();
        return ordered_.front();
    }

    // The maps of the run in the maps reports' order.
    std::vector<const Vardel::TKZMap*> Maps() const {
        std::vector<const Vardel::TKZMap*> maps;
        for (const Vardel::TKZCutter& job : jobs_) {
            for (const Vardel::TKZMap& map : job.maps) {
                maps.push_back(&map);
            }
        }
        return maps;
    }

    std::vector<Ordered> ordered_;
};

// The sheets a row of a map's table speaks of: the whole map's count unless
// its name says "лист 3" or "листы 1–2, 4".
int SheetsOfRow(const QString& name, int map_count) {
    const QRegularExpressionMatch marks =
        QRegularExpression(QStringLiteral("листы? ([0-9–, ]+)\\)$")).match(name);
    if (!marks.hasMatch()) {
        return map_count;
    }
    int sheets = 0;
    for (const QString& range : marks.captured(1).split(QStringLiteral(", "))) {
        const QStringList ends = range.split(QStringLiteral("–"));
        sheets += ends.size() == 1 ? 1 : ends[1].toInt() - ends[0].toInt() + 1;
    }
    return sheets;
}

}  // namespace

TEST_F(EqualSizes, MapsTablesAndLabelsCountEveryDetailAsOrdered) {
    ASSERT_EQ(jobs_.size(), 1u);
    bool sheets_differ = false;
    for (const Vardel::TKZMap* map : Maps()) {
        sheets_differ = sheets_differ || map->SheetsDiffer();
    }
    EXPECT_TRUE(sheets_differ) << "a repeated map holds other details on its later sheets";

    // On the maps: every part on every sheet cut to its map.
    std::map<QString, int> on_maps;
    for (const Vardel::TKZMap* map : Maps()) {
        for (const Vardel::plane_region& part : map->details) {
            for (int sheet = 0; sheet < map->repeat_count; ++sheet) {
                ++on_maps[QString::fromStdString(Vardel::CreditOnSheet(part, sheet).name)];
            }
        }
    }

    // In the tables of the maps report: a row's pieces on each of its sheets.
    FillMapsTables(dm_.Reporting(), jobs_, false);
    const QueryRows maps = ReadReportMaps(dm_.Reporting());
    const QueryRows kinds = ReadReportDetailKinds(dm_.Reporting());
    const auto at = [](const QueryRows& rows, std::size_t row, const char* column) {
        return rows.rows[row][rows.columns.indexOf(QLatin1String(column))];
    };
    std::map<int, int> map_count;
    for (std::size_t row = 0; row < maps.rows.size(); ++row) {
        map_count[at(maps, row, "map_id").toInt()] = at(maps, row, "map_count").toInt();
    }
    std::map<QString, int> in_tables;
    for (std::size_t row = 0; row < kinds.rows.size(); ++row) {
        const QString text = at(kinds, row, "reg_name").toString();
        const QString name = text.section(QStringLiteral(" ("), 0, 0);
        in_tables[name] += at(kinds, row, "reg_count").toInt() *
                           SheetsOfRow(text, map_count[at(kinds, row, "map_id").toInt()]);
        // Length and width as ordered; a part lying turned says so.
        const Ordered& d = Detail(name);
        EXPECT_EQ(at(kinds, row, "reg_width").toInt(), d.length) << text.toStdString();
        EXPECT_EQ(at(kinds, row, "reg_height").toInt(), d.width) << text.toStdString();
    }

    // On the labels: one a piece, with its order, its size as ordered, and a
    // map that holds its detail on the sheet it names.
    const std::vector<const Vardel::TKZMap*> all_maps = Maps();
    std::map<QString, int> on_labels;
    for (const PartLabel& label : PartLabels(db(), jobs_)) {
        ++on_labels[label.detail_name];
        const Ordered& d = Detail(label.detail_name);
        EXPECT_EQ(label.order_name, d.order) << label.detail_name.toStdString();
        EXPECT_EQ(label.size, QStringLiteral("%1 x %2").arg(d.length).arg(d.width));
        ASSERT_GE(label.map_no, 1);
        ASSERT_LE(label.map_no, static_cast<int>(all_maps.size()));
        const Vardel::TKZMap& map = *all_maps[static_cast<std::size_t>(label.map_no - 1)];
        const int sheet = label.sheet_no > 0 ? label.sheet_no - 1 : 0;
        EXPECT_TRUE(std::any_of(map.details.begin(), map.details.end(),
                                [&](const auto& part) {
                                    return QString::fromStdString(
                                               Vardel::CreditOnSheet(part, sheet).name) == d.name;
                                }))
            << label.detail_name.toStdString() << " on " << label.MapText().toStdString();
    }

    for (const Ordered& d : ordered_) {
        SCOPED_TRACE(d.name.toStdString());
        EXPECT_EQ(on_maps[d.name], d.pieces);
        EXPECT_EQ(in_tables[d.name], d.pieces);
        EXPECT_EQ(on_labels[d.name], d.pieces);
    }
}

// The maps report and the part labels as printed name every detail: none is
// left off the page of the map that holds it or off the labels. Both go as
// PDFs to $KERFMATE_SCREENSHOT_DIR when that is set.
TEST_F(EqualSizes, ThePrintedReportAndLabelsNameEveryDetail) {
    const QString folder = qEnvironmentVariable("KERFMATE_SCREENSHOT_DIR");
    for (const auto& [kind, file] : {std::pair{ReportKind::MapsDetailed, "maps_detailed.pdf"},
                                     std::pair{ReportKind::PartLabels, "part_labels.pdf"}}) {
        SCOPED_TRACE(file);
        const std::optional<PreparedReport> report =
            MakeReport(kind, Inputs(QStringLiteral(KERFMATE_TEMPLATES_DIR)));
        ASSERT_TRUE(report);
        for (const Ordered& d : ordered_) {
            EXPECT_GE(PageOf(*report, d.name), 0) << d.name.toStdString();
        }
        if (!folder.isEmpty()) {
            WritePdf(*report, QDir(folder).filePath(QString::fromLatin1(file)),
                     QString::fromLatin1(file));
        }
    }
}

// Parts turned on their map print their length and width as ordered and say
// that they lie turned, in the maps report's tables and on their labels;
// parts lying as ordered say nothing.
TEST_F(EqualSizes, TurnedPartsKeepTheirOrderedSizesAndSaySo) {
    const std::vector<const Vardel::TKZMap*> maps = Maps();
    // Whether a part of the detail lies turned (or upright) on the sheet.
    const auto lies = [&](const Vardel::TKZMap& map, int sheet, const QString& name, bool turned) {
        const Ordered& d = Detail(name);
        return std::any_of(map.details.begin(), map.details.end(), [&](const auto& part) {
            const bool across =
                part.width == d.width && part.height == d.length && d.length != d.width;
            return QString::fromStdString(Vardel::CreditOnSheet(part, sheet).name) == name &&
                   across == turned;
        });
    };

    FillMapsTables(dm_.Reporting(), jobs_, false);
    const QueryRows kinds = ReadReportDetailKinds(dm_.Reporting());
    const auto at = [&](std::size_t row, const char* column) {
        return kinds.rows[row][kinds.columns.indexOf(QLatin1String(column))];
    };
    const int first_map_id = at(0, "map_id").toInt();
    int turned_rows = 0;
    for (std::size_t row = 0; row < kinds.rows.size(); ++row) {
        const QString text = at(row, "reg_name").toString();
        const QString name = text.section(QStringLiteral(" ("), 0, 0);
        const bool marked = text.contains(QStringLiteral("повернута"));
        const auto& map = *maps[static_cast<std::size_t>(at(row, "map_id").toInt() - first_map_id)];
        const QRegularExpressionMatch sheet =
            QRegularExpression(QStringLiteral("листы? ([0-9]+)")).match(text);
        EXPECT_TRUE(lies(map, sheet.hasMatch() ? sheet.captured(1).toInt() - 1 : 0, name, marked))
            << text.toStdString();
        turned_rows += marked ? 1 : 0;
    }
    EXPECT_GT(turned_rows, 0);

    int turned_labels = 0;
    for (const PartLabel& label : PartLabels(db(), jobs_)) {
        const auto& map = *maps[static_cast<std::size_t>(label.map_no - 1)];
        const int sheet = label.sheet_no > 0 ? label.sheet_no - 1 : 0;
        EXPECT_TRUE(lies(map, sheet, label.detail_name, label.turned))
            << label.detail_name.toStdString();
        turned_labels += label.turned ? 1 : 0;
    }
    EXPECT_GT(turned_labels, 0);
}
