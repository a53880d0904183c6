#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

class QIODevice;

namespace Kerfmate {

// Goods files (".ras"): a list of details as text in Windows-1251. Five
// integers separated by white space come first; the first says whether the
// details may be turned (not 0), the other four are not used. Every
// following non-empty line holds a detail: number, length, width and count
// separated by blanks; further fields are ignored. The rest of the line of
// the fifth integer counts as the first such line.

inline const QString kGoodsFileFilter = QStringLiteral("Файлы раскроя (*.ras)");

struct GoodsFileRow {
    QString number;
    QString length;
    QString width;
    QString count;
};

struct GoodsFileContent {
    bool rotatable = false;
    QList<GoodsFileRow> rows;
};

// Reads a goods file. A line with fewer than four fields is skipped, and so
// is a line longer than 64 KiB (no detail line is that long): it is read
// through without being kept. nullopt when the file ends before the five
// integers, one of them is not an integer, or such a long line comes before
// the last of them.
std::optional<GoodsFileContent> DecodeGoodsFile(QIODevice& in);
std::optional<GoodsFileContent> DecodeGoodsFile(const QByteArray& bytes);

}  // namespace Kerfmate
