#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "detail_table_import.h"
#include "goods_file.h"
#include "order_document.h"
#include "order_file.h"

class QFile;
class QWidget;

namespace Kerfmate {

class UserDialogs;

// Orders and goods to and from the world outside the database: order files
// (".dsc"), goods files (".ras"), tables saved by a spreadsheet (CSV) and
// rows copied from one. What is read becomes records of an OrderDocument;
// what is written is made from them. The file choosers, the messages and the
// preview of imported rows are asked through the dialogs.
class OrderTransfer {
public:
    OrderTransfer(UserDialogs& dialogs, QWidget* parent, std::function<QSqlDatabase()> db);

    // The order as an order file holds it: the header's texts, every good
    // with its details, numbered as shown.
    static OrderFileContent ToFile(const OrderDocument& order);
    // An order file's header and goods put into a new order: its number and
    // (without a date in the file) its acceptance date stay; an order in
    // production becomes a new one.
    static void FromFile(const OrderFileContent& content, OrderDocument& order, const QDate& today);
    // A goods file's rows as details of the material given.
    static QList<DetailEntry> DetailsOf(const GoodsFileContent& content, const QString& material);
    // Imported rows as details; a row without a material gets `material`.
    static QList<DetailEntry> DetailsOf(const QList<ImportedDetail>& rows);

    // Asks for a file and writes the order into it; the name of the file
    // written, or nullopt when nothing was written (which is said).
    std::optional<QString> WriteOrderFile(const OrderDocument& order);
    // Asks for an order file and reads it whole; nullopt when cancelled or
    // it is not an order file (which is said).
    std::optional<OrderFileContent> ReadOrderFile();
    // Asks for a goods file and reads it; nullopt as above.
    std::optional<GoodsFileContent> ReadGoodsFile();
    // Asks for a table file and reads its rows; nullopt when cancelled or it
    // has no rows (which is said). base_name receives the file's name
    // without its extension, source the text naming it in the preview.
    std::optional<DetailTable> ReadCsvFile(QString* base_name, QString* source);
    // The rows of the clipboard; nullopt when it holds none (which is said).
    std::optional<DetailTable> ReadClipboard();
    // Shows the rows in the preview; the rows the operator accepts (a row
    // without a material gets `material`), empty when he does not.
    QList<DetailEntry> AcceptedRows(const DetailTable& table, const QString& source,
                                    const QString& material);

private:
    std::unique_ptr<QFile> OpenChosenFile(const QString& filter);
    std::function<bool(const QString&)> MaterialKnown();

    UserDialogs& dialogs_;
    QWidget* parent_;
    std::function<QSqlDatabase()> db_;
};

}  // namespace Kerfmate
