#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <functional>

namespace Kerfmate {

// Details taken from a spreadsheet: a block of rows copied from it (cells
// separated by tabs) or a CSV file it saved. The columns are name, length,
// width, count, and optionally material and texture, in that order, or in
// any order under a header row that names them ("Наименование"/"name",
// "Длина"/"length", "Ширина"/"width", "Количество"/"qty", "Материал",
// "Текстура"). Numbers may carry a decimal comma or blanks between groups of
// digits as a spreadsheet writes them; sizes must come to whole millimetres.
// A comma or point that may group digits as well as start a fraction
// ("1,000": a thousand or one) is never guessed at: the cell is refused as
// ambiguous, and so is a number with several commas or points ("1.000,5").

enum class ImportColumn { kName, kLength, kWidth, kCount, kMaterial, kTexture, kCount_ };

// The column's name as the preview and the reasons show it.
QString ImportColumnTitle(ImportColumn column);

// Why a cell of a row cannot be used.
struct ImportProblem {
    ImportColumn column = ImportColumn::kName;
    QString read;  // the cell's text as read; empty when there was none
    QString why;

    // "столбец «Длина»: прочитано «600,5» — ..."
    QString Text() const;
};

// One row of the table as it will become a detail.
struct ImportedDetail {
    int source_row = 0;  // the row's number in the file or the pasted block, from 1
    QString name;
    int32_t length = 0;
    int32_t width = 0;
    int32_t count = 0;
    QString material;  // empty: the good's default material
    QString texture;   // "да" or "нет"
    QList<ImportProblem> problems;

    bool Usable() const { return problems.isEmpty(); }
    // Every problem of the row in one text, with the row's number first.
    QString ProblemText() const;
};

struct DetailTable {
    QList<ImportedDetail> rows;  // rows with nothing in them are left out
    bool header = false;         // the first row named the columns
    QChar separator;             // tab, ';' or ','
    QString encoding;            // "UTF-8" or "Windows-1251" for a file; empty for pasted text

    int UsableCount() const;
};

// The text of a saved table: UTF-8 (with or without its byte order mark)
// when the bytes are valid UTF-8, Windows-1251 otherwise. encoding receives
// the name of the one used.
QString DecodeTableBytes(const QByteArray& bytes, QString* encoding = nullptr);

// Reads the rows of a table. The separator (tab, ';' or ',') and the header
// row are recognised. material_known tells whether a material name is in the
// materials base; a row naming another material cannot be used.
DetailTable ReadDetailTable(const QString& text,
                            const std::function<bool(const QString&)>& material_known = {});

// A number as a spreadsheet writes it: blanks (also non-breaking ones)
// between groups of digits and a decimal comma or point. Returns false when
// the text is not such a number; whole tells whether it has no fraction.
bool ReadSpreadsheetNumber(const QString& text, double& value, bool& whole);

}  // namespace Kerfmate
