#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

class QIODevice;

namespace Kerfmate {

// Order files (".dsc"): an order's header and goods with their details in a
// fixed binary layout, little-endian, texts in Windows-1251 in fixed fields
// that end with a zero byte (a field of n bytes holds at most n - 1
// characters).
//
// The records hold the cells of the order page as texts: writing takes the
// leading integer of a numeric cell (0 for other text) and cuts a text to its
// field; reading gives numbers as decimal texts and the texture flag as
// "да"/"нет".

inline const QString kOrderFileFilter = QStringLiteral("Файлы заказов (*.dsc)");

struct OrderFileDetail {
    QString number;
    QString name;
    QString length;
    QString width;
    QString count;
    QString material;
    QString texture;     // "да": the detail keeps its orientation
    QString to_process;  // the "В раскрой?" text, stored as it stands
};

struct OrderFileGood {
    QString number;
    QString name;
    QString count;
    QString comment;
    QList<OrderFileDetail> details;
};

struct OrderFileContent {
    // Number, name, acceptance date, due date, customer, status, comment.
    std::array<QString, 7> header;
    QList<OrderFileGood> goods;
};

// Field sizes and record sizes of the layout.
namespace OrderFileLayout {
inline constexpr int kHeaderFieldSizes[7] = {5, 100, 12, 12, 50, 15, 100};
inline constexpr int kHeaderSize = 310;  // up to and with the number of goods
inline constexpr int kGoodSize = 212;    // without its detail records
inline constexpr int kDetailSize = 320;
inline constexpr int kFormatNumber = 1;
}  // namespace OrderFileLayout

QByteArray EncodeOrderFile(const OrderFileContent& content);

// Reads a whole order file. nullopt when it is not one: another format
// number, a file that ends inside a record or goes on after the last one, a
// number of goods or details that does not fit the rest of the file or is
// negative, a text without its zero byte. Nothing larger than the file
// itself is ever allocated.
std::optional<OrderFileContent> DecodeOrderFile(QIODevice& in);
std::optional<OrderFileContent> DecodeOrderFile(const QByteArray& bytes);

}  // namespace Kerfmate
