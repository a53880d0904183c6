/*
 * Turns a pasted block or a saved file into DetailTable rows. DecodeTableBytes first makes text of
 * a file's bytes; ReadDetailTable then picks the separator by trial splits, splits the text into
 * records, takes the first record as a header when it names two or more columns, and reads the
 * remaining records into ImportedDetail values. A cell that cannot be used adds one ImportProblem
 * to its row instead of stopping the read, so every non-blank row comes back, the refused ones
 * with their reasons. Numbers pass GroupingDoubt before ReadSpreadsheetNumber, so an ambiguous
 * comma or point is refused rather than read as a fraction.
 */
#include "detail_table_import.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>
#include <array>
#include <cmath>
#include <optional>

#include "job_limits.h"
#include "windows_1251.h"

namespace Kerfmate {

namespace {

constexpr int kColumnCount = static_cast<int>(ImportColumn::kCount_);

int Index(ImportColumn column) {
    return static_cast<int>(column);
}

// One row of cells and the line of the text it starts on.
struct Record {
    // The line on which the record starts; quoted cells with line breaks span several lines, so
    // this can differ from the record's place in the list.
    int line = 0;
    QStringList cells;

    // Nothing but blanks and separators (of whatever kind the table uses).
    bool IsBlank() const {
        for (const QString& cell : cells) {
            for (const QChar c : cell) {
                if (!c.isSpace() && c != u';' && c != u',') {
                    return false;
                }
            }
        }
        return true;
    }
};

// Splits a text into rows of cells as spreadsheets write them: a cell in
// double quotes may hold the separator, line breaks and doubled quotes.
QList<Record> SplitRecords(const QString& text, QChar separator) {
    QList<Record> records;
    Record record;
    record.line = 1;
    QString cell;
    bool quoted = false;
    // Set by the first non-blank character or by an opening quote; after that a quote is ordinary
    // text, so 5" reads as 5", while leading blanks still let a quote open the cell.
    bool cell_started = false;
    int line = 1;
    const auto end_cell = [&] {
        record.cells.push_back(cell);
        cell.clear();
        cell_started = false;
    };
    const auto end_record = [&] {
        end_cell();
        records.push_back(record);
        record = Record();
        record.line = line;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                // A doubled quote inside quotes stands for one, e.g. "a""b" gives a"b; any other
                // quote ends the quoting, and characters after it join the same cell as plain
                // text.
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    cell.append(u'"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Line breaks inside quotes stay in the cell but are still counted, so the next
                // record's line number matches the text.
                if (c == u'\n') {
                    ++line;
                }
                cell.append(c);
            }
            continue;
        }
        if (c == u'"' && !cell_started) {
            quoted = true;
            cell_started = true;
        } else if (c == separator) {
            end_cell();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
                ++i;
            }
            ++line;
            end_record();
        } else {
            cell.append(c);
            if (!c.isSpace()) {
                cell_started = true;
            }
        }
    }
    // A last line without a line break still ends its record; text ending with a line break leaves
    // nothing pending, so no empty record is added.
    if (!cell.isEmpty() || !record.cells.isEmpty()) {
        end_record();
    }
    QList<Record> kept;
    for (const Record& r : records) {
        if (!r.IsBlank()) {
            kept.push_back(r);
        }
    }
    return kept;
}

// The separator that splits the most rows into at least the four columns a
// detail needs; tab, then ';', then ',' when they split as many.
QChar DetectSeparator(const QString& text) {
    const QChar candidates[] = {u'\t', u';', u','};
    QChar best = candidates[0];
    int best_rows = -1;
    qsizetype best_cells = -1;
    // For "Полка;600;400;2" the tab and ',' give no four-cell row and ';' gives one, so ';' is
    // chosen.
    for (const QChar separator : candidates) {
        int rows = 0;
        qsizetype cells = 0;
        for (const Record& r : SplitRecords(text, separator)) {
            rows += r.cells.size() >= 4 ? 1 : 0;
            cells += r.cells.size();
        }
        // best_rows starts at -1, so the tab is always taken first; only a strictly larger count
        // replaces it. When no candidate yields a four-cell row, the one giving most cells wins,
        // e.g. "a;b" picks ';'.
        if (rows > best_rows || (rows == best_rows && best_rows == 0 && cells > best_cells)) {
            best = separator;
            best_rows = rows;
            best_cells = cells;
        }
    }
    return best;
}

// The column a header cell names, if it names one: Russian and English
// names, abbreviations, with units or notes after them ignored.
std::optional<ImportColumn> HeaderColumn(const QString& cell) {
    static const QRegularExpression notes(QStringLiteral("\\(.*\\)|\\[.*\\]|,.*$"));
    static const QRegularExpression trailing(QStringLiteral("[\\s.:*]+$"));
    // For example "Длина, мм" and "Длина (мм):" both become "длина", and "Кол-во*" becomes
    // "кол-во".
    QString key = cell.toLower();
    key.replace(u'ё', u'е');
    key.remove(notes);
    key.remove(trailing);
    key = key.trimmed();
    // The lists follow ImportColumn's order, so the index of the list holding the key is the
    // column; the whole key must match, so "длина детали" names nothing.
    static const QStringList names[kColumnCount] = {
        {QStringLiteral("наименование"), QStringLiteral("наименование детали"),
         QStringLiteral("название"), QStringLiteral("деталь"), QStringLiteral("имя"),
         QStringLiteral("name"), QStringLiteral("part"), QStringLiteral("part name"),
         QStringLiteral("detail"), QStringLiteral("description"), QStringLiteral("item")},
        {QStringLiteral("длина"), QStringLiteral("длина мм"), QStringLiteral("length"),
         QStringLiteral("len"), QStringLiteral("l")},
        {QStringLiteral("ширина"), QStringLiteral("ширина мм"), QStringLiteral("width"),
         QStringLiteral("w")},
        {QStringLiteral("количество"), QStringLiteral("кол-во"), QStringLiteral("колво"),
         QStringLiteral("кол"), QStringLiteral("шт"), QStringLiteral("qty"),
         QStringLiteral("quantity"), QStringLiteral("count"), QStringLiteral("pcs"),
         QStringLiteral("amount")},
        {QStringLiteral("материал"), QStringLiteral("material")},
        {QStringLiteral("текстура"), QStringLiteral("texture"), QStringLiteral("grain")},
    };
    for (int c = 0; c < kColumnCount; ++c) {
        if (names[c].contains(key)) {
            return static_cast<ImportColumn>(c);
        }
    }
    return std::nullopt;
}

// The columns a header row names; nullopt when the row is not a header (it
// names fewer than two columns).
std::optional<std::array<int, kColumnCount>> HeaderColumns(const Record& row) {
    std::array<int, kColumnCount> at;
    at.fill(-1);
    int named = 0;
    for (qsizetype i = 0; i < row.cells.size(); ++i) {
        const std::optional<ImportColumn> column = HeaderColumn(row.cells[i]);
        // A column named twice keeps its first cell; the later one is ignored and does not count
        // toward named.
        if (column && at[Index(*column)] < 0) {
            at[Index(*column)] = static_cast<int>(i);
            ++named;
        }
    }
    // A row naming only one column, such as a detail called "Деталь" in its first cell, is read as
    // data rather than as a header.
    if (named < 2) {
        return std::nullopt;
    }
    return at;
}

QString TextureOf(const QString& text, bool& known) {
    static const QStringList yes = {
        QStringLiteral("да"), QStringLiteral("д"), QStringLiteral("yes"), QStringLiteral("y"),
        QStringLiteral("+"),  QStringLiteral("1"), QStringLiteral("true")};
    static const QStringList no = {
        QStringLiteral("нет"), QStringLiteral("н"), QStringLiteral("no"),   QStringLiteral("n"),
        QStringLiteral("-"),   QStringLiteral("0"), QStringLiteral("false")};
    // An empty or missing cell means "нет"; text in neither list, e.g. "может", sets known to
    // false and gives an empty result.
    const QString key = text.trimmed().toLower();
    known = true;
    if (key.isEmpty() || no.contains(key)) {
        return QStringLiteral("нет");
    }
    if (yes.contains(key)) {
        return QStringLiteral("да");
    }
    known = false;
    return QString();
}

// The text of a number without the blanks a spreadsheet puts between
// groups of digits: a space, a non-breaking space, a narrow or thin one.
QString WithoutBlanks(const QString& text) {
    QString t = text.trimmed();
    for (const QChar blank : {QChar(u' '), QChar(0x00A0), QChar(0x202F), QChar(0x2009)}) {
        t.remove(blank);
    }
    return t;
}

// Why a whole number written with a comma or point cannot be read safely,
// or an empty text when it can. "1,000" is a thousand where the comma
// groups digits (English) and one where it starts the fraction (Russian);
// which of the two the table meant is not for the program to guess. A
// number with more than one comma or point has grouped digits in it too.
QString GroupingDoubt(const QString& text) {
    const QString t = WithoutBlanks(text);
    static const QRegularExpression three_after(
        QStringLiteral("^([+-]?)([1-9]\\d{0,2})[,.](\\d{3})$"));
    // Doubted only when one to three digits, the first not 0, precede a single comma or point and
    // exactly three digits follow: "2.500" gives "2,5 или 2500", "1,000" gives "1 или 1000" once
    // trailing zeros are dropped; "0,500" passes and reads as 0.5.
    if (const QRegularExpressionMatch m = three_after.match(t); m.hasMatch()) {
        QString fraction = m.captured(3);
        while (fraction.endsWith(u'0')) {
            fraction.chop(1);
        }
        const QString sign = m.captured(1) == QStringLiteral("-") ? m.captured(1) : QString();
        const QString as_fraction =
            sign + m.captured(2) +
            (fraction.isEmpty() ? QString() : QStringLiteral(",") + fraction);
        const QString as_grouped = sign + m.captured(2) + m.captured(3);
        return QStringLiteral(
                   "неоднозначно: это %1 или %2? Запишите число без разделителя разрядов")
            .arg(as_fraction, as_grouped);
    }
    // With blanks removed, "1 000,5" has a single comma and passes, while "1.000,5" or "1,000,000"
    // has two and is refused.
    static const QRegularExpression grouped(QStringLiteral("^[+-]?\\d+([,.]\\d+){2,}$"));
    if (grouped.match(t).hasMatch()) {
        return QStringLiteral(
            "неоднозначно: в числе несколько запятых или точек, неясно, где дробная часть. "
            "Запишите число без разделителя разрядов");
    }
    return {};
}

// A size or count cell: a whole number from min to max. what_fraction and
// what_range say what is wanted ("%1"/"%2" in what_range are the limits).
std::optional<int32_t> WholeNumber(ImportedDetail& row, ImportColumn column,
                                   const std::optional<QString>& cell, int32_t min, int32_t max,
                                   const QString& what_fraction, const QString& what_range) {
    // The checks stop at the first failure, so a cell gets at most one problem, in this order:
    // missing or empty, ambiguous, not a number, fractional, out of range.
    if (!cell || cell->isEmpty()) {
        row.problems.push_back({column, QString(), QStringLiteral("нет значения")});
        return std::nullopt;
    }
    if (const QString doubt = GroupingDoubt(*cell); !doubt.isEmpty()) {
        row.problems.push_back({column, *cell, doubt});
        return std::nullopt;
    }
    double value = 0;
    bool whole = false;
    if (!ReadSpreadsheetNumber(*cell, value, whole)) {
        row.problems.push_back({column, *cell, QStringLiteral("это не число")});
        return std::nullopt;
    }
    if (!whole) {
        row.problems.push_back({column, *cell, what_fraction});
        return std::nullopt;
    }
    // A value passing this check lies between two int32_t limits and is whole, so the cast below
    // cannot overflow.
    if (value < min || value > max) {
        row.problems.push_back({column, *cell, what_range.arg(min).arg(max)});
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

}  // namespace

QString ImportColumnTitle(ImportColumn column) {
    switch (column) {
        case ImportColumn::kName:
            return QStringLiteral("Наименование");
        case ImportColumn::kLength:
            return QStringLiteral("Длина");
        case ImportColumn::kWidth:
            return QStringLiteral("Ширина");
        case ImportColumn::kCount:
            return QStringLiteral("Количество");
        case ImportColumn::kMaterial:
            return QStringLiteral("Материал");
        case ImportColumn::kTexture:
        case ImportColumn::kCount_:
            break;
    }
    return QStringLiteral("Текстура");
}

// An empty read is shown as «пусто», e.g. "столбец «Длина»: пусто — нет значения".
QString ImportProblem::Text() const {
    const QString shown =
        read.isEmpty() ? QStringLiteral("пусто") : QStringLiteral("прочитано «%1»").arg(read);
    return QStringLiteral("столбец «%1»: %2 — %3").arg(ImportColumnTitle(column), shown, why);
}

QString ImportedDetail::ProblemText() const {
    QStringList texts;
    for (const ImportProblem& p : problems) {
        texts << p.Text();
    }
    return QStringLiteral("Строка %1: ").arg(source_row) + texts.join(QStringLiteral("; "));
}

int DetailTable::UsableCount() const {
    int usable = 0;
    for (const ImportedDetail& row : rows) {
        usable += row.Usable() ? 1 : 0;
    }
    return usable;
}

QString DecodeTableBytes(const QByteArray& bytes, QString* encoding) {
    const auto named = [&](const char* name) {
        if (encoding != nullptr) {
            *encoding = QString::fromLatin1(name);
        }
    };
    // FF FE selects little-endian and FE FF big-endian; the two mark bytes are skipped before
    // decoding.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // Spreadsheets also save "Unicode text" in UTF-16 with its mark.
        named("UTF-16");
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE
                                                            : QStringDecoder::Utf16BE);
        return decoder.decode(QByteArrayView(bytes).sliced(2));
    }
    // A UTF-8 mark, if present, is cut off before decoding; any invalid sequence sets hasError and
    // the bytes go to Windows-1251 instead. Empty input decodes without error and is reported as
    // UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QByteArrayView body =
        bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    const QString text = utf8.decode(body);
    if (!utf8.hasError()) {
        named("UTF-8");
        return text;
    }
    named("Windows-1251");
    return FromWindows1251(bytes);
}

bool ReadSpreadsheetNumber(const QString& text, double& value, bool& whole) {
    // For example "1 200,5" becomes "1200.5"; the pattern admits an optional ASCII sign and digits
    // with at most one point, so "12." and ",5" pass while exponents and units are refused.
    QString t = WithoutBlanks(text);
    t.replace(u',', u'.');
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!number.match(t).hasMatch()) {
        return false;
    }
    bool ok = false;
    value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value)) {
        return false;
    }
    // "600,0" is whole (600), and so is "-3"; WholeNumber checks the range afterwards.
    whole = value == std::floor(value);
    return true;
}

DetailTable ReadDetailTable(const QString& text,
                            const std::function<bool(const QString&)>& material_known) {
    DetailTable table;
    table.separator = DetectSeparator(text);
    QList<Record> records = SplitRecords(text, table.separator);
    std::array<int, kColumnCount> at = {0, 1, 2, 3, 4, 5};
    if (!records.isEmpty()) {
        if (const auto header = HeaderColumns(records.front())) {
            at = *header;
            table.header = true;
            records.removeFirst();
        }
    }
    for (const Record& record : records) {
        ImportedDetail row;
        row.source_row = record.line;
        // A column not placed by the header or beyond the row's last cell gives nullopt, which
        // each reader below treats as an empty cell.
        const auto cell = [&](ImportColumn column) -> std::optional<QString> {
            const int i = at[Index(column)];
            if (i < 0 || i >= record.cells.size()) {
                return std::nullopt;
            }
            return record.cells[i].trimmed();
        };
        row.name = cell(ImportColumn::kName).value_or(QString());
        if (row.name.isEmpty()) {
            row.problems.push_back(
                {ImportColumn::kName, QString(), QStringLiteral("нет названия")});
        }
        const QString size_fraction = QStringLiteral("размер должен быть целым числом миллиметров");
        const QString size_range = QStringLiteral("размер должен быть от %1 до %2 мм");
        row.length = WholeNumber(row, ImportColumn::kLength, cell(ImportColumn::kLength),
                                 Vardel::kMinSideMm, Vardel::kMaxSideMm, size_fraction, size_range)
                         .value_or(0);
        row.width = WholeNumber(row, ImportColumn::kWidth, cell(ImportColumn::kWidth),
                                Vardel::kMinSideMm, Vardel::kMaxSideMm, size_fraction, size_range)
                        .value_or(0);
        row.count = WholeNumber(row, ImportColumn::kCount, cell(ImportColumn::kCount), 1,
                                Vardel::kMaxPieceCount,
                                QStringLiteral("количество должно быть целым числом"),
                                QStringLiteral("количество должно быть от %1 до %2"))
                        .value_or(0);
        row.material = cell(ImportColumn::kMaterial).value_or(QString());
        // Only a named material is checked, and only when a checker was given; an empty material
        // is left for the good's default.
        if (!row.material.isEmpty() && material_known && !material_known(row.material)) {
            row.problems.push_back({ImportColumn::kMaterial, row.material,
                                    QStringLiteral("такого материала нет в базе материалов")});
        }
        const QString texture = cell(ImportColumn::kTexture).value_or(QString());
        // Text not understood is refused as read, and the row's texture stays empty.
        bool known = true;
        row.texture = TextureOf(texture, known);
        if (!known) {
            row.problems.push_back(
                {ImportColumn::kTexture, texture, QStringLiteral("ожидается «да» или «нет»")});
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

}  // namespace Kerfmate
