/*
 * Moves orders and cutting-list details between an OrderDocument's records and outside sources:
 * order files, goods files, CSV table files and clipboard text. The static converters map records
 * to and from file contents. The reading methods first ask for a file through the dialogs, then
 * decode it and report failures themselves, returning nullopt so callers only check the result.
 * Table rows go through a material check that queries the database on demand and caches each
 * answer, then through a preview dialog whose accepted rows become details.
 */
#include "order_transfer.h"

#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QSaveFile>

#include "dalayer.h"
#include "detail_import_form.h"
#include "russian_texts.h"
#include "user_dialogs.h"

namespace Kerfmate {

namespace {

const QString kYes = QStringLiteral("да");
const QString kNo = QStringLiteral("нет");
const QString kUnknownFormat = QStringLiteral("Неизвестный формат файла.");

}  // namespace

OrderTransfer::OrderTransfer(UserDialogs& dialogs, QWidget* parent,
                             std::function<QSqlDatabase()> db)
    : dialogs_(dialogs), parent_(parent), db_(std::move(db)) {}

OrderFileContent OrderTransfer::ToFile(const OrderDocument& order) {
    OrderFileContent content;
    const OrderHeader& h = order.Header();
    content.header = {
        h.number, h.name,   ShortDateText(h.creation), ShortDateText(h.completion), h.customer,
        h.status, h.comment};
    for (int k = 0; k < order.GoodCount(); ++k) {
        const GoodEntry& good = order.Good(k);
        OrderFileGood g;
        // Goods are numbered from 1 in their order in the document, and details from 1 within each
        // good.
        g.number = QString::number(k + 1);
        g.name = good.name;
        g.count = good.count;
        g.comment = good.comment;
        int n = 0;
        for (const DetailEntry& d : good.details) {
            OrderFileDetail fd;
            fd.number = QString::number(++n);
            fd.name = d.name;
            fd.length = d.length;
            fd.width = d.width;
            fd.count = d.count;
            fd.material = d.material;
            // Flags are written as the words kYes and kNo, which FromFile reads back.
            fd.texture = d.texture ? kYes : kNo;
            fd.to_process = d.to_process ? kYes : kNo;
            g.details.push_back(fd);
        }
        content.goods.push_back(g);
    }
    return content;
}

void OrderTransfer::FromFile(const OrderFileContent& content, OrderDocument& order,
                             const QDate& today) {
    // The header is read by position and must have at least seven entries; entry 0, the number, is
    // not read.
    const auto& h = content.header;
    OrderHeader& header = order.Header();
    // The number stays the next one of the month, given by the new order.
    header.name = h[1];
    const QDate accepted = ParseShortDate(h[2]);
    // A missing or unreadable acceptance date falls back to today.
    header.creation = accepted.isValid() ? accepted : today;
    // The due date is picked, never typed: a text that is not a date is no date.
    header.completion = ParseShortDate(h[3]);
    header.customer = h[4];
    // A new order is not in production, whatever the file's order was.
    const QString status = h[5];
    header.status = status.isEmpty() || status == OrderDocument::kStatusInProduction
                        ? OrderDocument::kStatusNew
                        : status;
    header.comment = h[6];
    // The entry's name is kept equal to the header's name.
    order.Entry().name = header.name.toStdString();
    for (const OrderFileGood& g : content.goods) {
        GoodEntry good;
        good.name = g.name;
        // The good count is passed through LeadingInt and written back as text.
        good.count = QString::number(LeadingInt(g.count));
        good.comment = g.comment;
        for (const OrderFileDetail& fd : g.details) {
            DetailEntry d;
            d.name = fd.name;
            d.length = fd.length.trimmed();
            d.width = fd.width.trimmed();
            d.count = fd.count.trimmed();
            d.material = fd.material;
            // Texture needs exactly kYes, while to_process is on for anything but kNo, including
            // an empty cell.
            d.texture = fd.texture == kYes;
            d.to_process = fd.to_process != kNo;
            // This is overwritten for each detail, so the good's default material ends as the last
            // detail's material, as in GoodEntry::FromStored.
            good.default_material = fd.material;
            good.details.push_back(d);
        }
        order.AddGood(good);
    }
}

QList<DetailEntry> OrderTransfer::DetailsOf(const GoodsFileContent& content,
                                            const QString& material) {
    QList<DetailEntry> details;
    for (const GoodsFileRow& row : content.rows) {
        DetailEntry d;
        // Names are numbered by position from 1. Texture is the opposite of the file's rotatable
        // flag, and to_process keeps its default.
        d.name = QStringLiteral("Деталь %1").arg(details.size() + 1);
        d.length = row.length;
        d.width = row.width;
        d.count = row.count;
        d.material = material;
        d.texture = !content.rotatable;
        details.push_back(d);
    }
    return details;
}

QList<DetailEntry> OrderTransfer::DetailsOf(const QList<ImportedDetail>& rows) {
    QList<DetailEntry> details;
    for (const ImportedDetail& row : rows) {
        DetailEntry d;
        d.name = row.name;
        d.length = QString::number(row.length);
        d.width = QString::number(row.width);
        d.count = QString::number(row.count);
        d.material = row.material;
        d.texture = row.texture == kYes;
        details.push_back(d);
    }
    return details;
}

std::unique_ptr<QFile> OrderTransfer::OpenChosenFile(const QString& filter) {
    const QString path = dialogs_.ChooseOpenFile(parent_, filter);
    // An empty path means the chooser was cancelled; nothing is said.
    if (path.isEmpty()) {
        return nullptr;
    }
    // The returned file is open for reading. The caller owns it, and it closes when the pointer is
    // destroyed.
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        dialogs_.Message(parent_, Caption::kProgram, QStringLiteral("Не удалось открыть файл."));
        return nullptr;
    }
    return file;
}

std::optional<QString> OrderTransfer::WriteOrderFile(const OrderDocument& order) {
    QString path = dialogs_.ChooseSaveFile(parent_, kOrderFileFilter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    // The extension is added only when the name has none: "order" becomes "order.dsc", while
    // "order.txt" stays as it is.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".dsc");
    }
    const QByteArray bytes = EncodeOrderFile(ToFile(order));
    // Written beside the file and put in its place only when complete: a
    // failed write leaves an earlier file as it was.
    QSaveFile file(path);
    // A failed open, a short write or a failed commit all give the same message and nullopt.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        dialogs_.Message(parent_, Caption::kProgram,
                         QStringLiteral("Не удалось открыть файл для записи"));
        return std::nullopt;
    }
    // Only the file name is returned, without its folder.
    return QFileInfo(path).fileName();
}

std::optional<OrderFileContent> OrderTransfer::ReadOrderFile() {
    const std::unique_ptr<QFile> file = OpenChosenFile(kOrderFileFilter);
    if (!file) {
        return std::nullopt;
    }
    std::optional<OrderFileContent> content = DecodeOrderFile(*file);
    if (!content) {
        dialogs_.Message(parent_, Caption::kProgram, kUnknownFormat);
    }
    return content;
}

std::optional<GoodsFileContent> OrderTransfer::ReadGoodsFile() {
    const std::unique_ptr<QFile> file = OpenChosenFile(kGoodsFileFilter);
    if (!file) {
        return std::nullopt;
    }
    std::optional<GoodsFileContent> content = DecodeGoodsFile(*file);
    if (!content) {
        dialogs_.Message(parent_, Caption::kProgram, kUnknownFormat);
    }
    return content;
}

std::function<bool(const QString&)> OrderTransfer::MaterialKnown() {
    // The cache is shared by every copy of the returned function and lives as long as they do;
    // each MaterialKnown call starts an empty one.
    auto known = std::make_shared<QHash<QString, bool>>();
    // The database handle is taken once, when the function is made, not at each lookup.
    const QSqlDatabase db = db_();
    return [known, db](const QString& name) {
        const auto found = known->constFind(name);
        if (found != known->cend()) {
            return *found;
        }
        // Misses are cached too, so each name is asked of the database at most once per returned
        // function.
        const bool exists = MaterialExists(db, name.toStdString());
        known->insert(name, exists);
        return exists;
    };
}

std::optional<DetailTable> OrderTransfer::ReadCsvFile(QString* base_name, QString* source) {
    const std::unique_ptr<QFile> file =
        OpenChosenFile(QStringLiteral("Таблицы деталей (*.csv *.txt);;Все файлы (*)"));
    if (!file) {
        return std::nullopt;
    }
    const QFileInfo info(file->fileName());
    QString encoding;
    // The text's encoding comes back through `encoding` and is kept on the table.
    const QString text = DecodeTableBytes(file->readAll(), &encoding);
    DetailTable table = ReadDetailTable(text, MaterialKnown());
    table.encoding = encoding;
    // A table with no rows is refused, naming the file. base_name and source are set only when
    // rows were found.
    if (table.rows.isEmpty()) {
        dialogs_.Message(
            parent_, Caption::kProgram,
            QStringLiteral("В файле \"%1\" нет ни одной строки с деталями.").arg(info.fileName()));
        return std::nullopt;
    }
    *base_name = info.completeBaseName();
    *source = QStringLiteral("Файл \"%1\"").arg(info.fileName());
    return table;
}

std::optional<DetailTable> OrderTransfer::ReadClipboard() {
    // The clipboard's plain text is read as a table, with the same material check as a file.
    const QString text = QGuiApplication::clipboard()->text();
    DetailTable table = ReadDetailTable(text, MaterialKnown());
    if (table.rows.isEmpty()) {
        dialogs_.Message(parent_, Caption::kProgram,
                         QStringLiteral("В буфере обмена нет строк с деталями. Выделите в "
                                        "таблице строки со столбцами: наименование, длина, "
                                        "ширина, количество (и, если нужно, материал и "
                                        "текстура), скопируйте их и повторите."));
        return std::nullopt;
    }
    return table;
}

QList<DetailEntry> OrderTransfer::AcceptedRows(const DetailTable& table, const QString& source,
                                               const QString& material) {
    TDetailImportForm form(table, source, material, parent_);
    // Cancelling the preview gives an empty list.
    if (dialogs_.RunModal(&form) != QDialog::Accepted) {
        return {};
    }
    return DetailsOf(form.UsableRows());
}

}  // namespace Kerfmate
