// Tables of details (a CSV file or a block pasted from a spreadsheet): any
// bytes are read without a crash, and a row offered as usable is one a
// detail can be made of.

#include <QByteArray>
#include <QString>

#include "detail_table_import.h"
#include "fuzz_target.h"
#include "job_limits.h"

using Kerfmate::fuzz::FuzzFault;

namespace {

bool KnownMaterial(const QString& name) {
    return name == QStringLiteral("ДСП 16 Бук") || name == QStringLiteral("МДФ");
}

// With materials_checked, a usable row names no material outside the base.
void CheckTable(const Kerfmate::DetailTable& table, bool materials_checked) {
    const QChar separator = table.separator;
    if (separator != u'\t' && separator != u';' && separator != u',') {
        FuzzFault("a table read with the separator " + QString(separator).toStdString());
    }
    int last_row = 0;
    for (const Kerfmate::ImportedDetail& row : table.rows) {
        if (row.source_row <= last_row) {
            FuzzFault("table rows out of order or numbered below 1");
        }
        last_row = row.source_row;
        // The preview shows the reasons of every row that cannot be used.
        const QString problems = row.ProblemText();
        if (!row.Usable()) {
            if (problems.isEmpty()) {
                FuzzFault("a row that cannot be used without a reason");
            }
            continue;
        }
        const auto side = [](int32_t v) {
            return v >= Vardel::kMinSideMm && v <= Vardel::kMaxSideMm;
        };
        if (row.name.isEmpty() || !side(row.length) || !side(row.width) || row.count < 1 ||
            row.count > Vardel::kMaxPieceCount ||
            (row.texture != QStringLiteral("да") && row.texture != QStringLiteral("нет")) ||
            (materials_checked && !row.material.isEmpty() && !KnownMaterial(row.material))) {
            FuzzFault("a usable row that makes no detail: row " + std::to_string(row.source_row) +
                      " \"" + row.name.toStdString() + "\" " + std::to_string(row.length) + " x " +
                      std::to_string(row.width) + " x " + std::to_string(row.count));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // As a saved file, whose encoding is found from its bytes.
    QString encoding;
    const QString text = Kerfmate::DecodeTableBytes(bytes, &encoding);
    if (encoding != QStringLiteral("UTF-8") && encoding != QStringLiteral("UTF-16") &&
        encoding != QStringLiteral("Windows-1251")) {
        FuzzFault("a table file read in the encoding " + encoding.toStdString());
    }
    CheckTable(Kerfmate::ReadDetailTable(text, KnownMaterial), true);
    // As a pasted block, without a materials base to ask.
    CheckTable(Kerfmate::ReadDetailTable(QString::fromUtf8(bytes)), false);
    return 0;
}
