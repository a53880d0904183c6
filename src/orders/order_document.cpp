/*
 * Holds the order page's document: the header, the goods (each held through a unique_ptr), entry_
 * (the record the cutting list uses), the stored id, the save mark and the modified flag.
 * StartNew, LoadOrder and LoadCatalogGood each begin with Clear and then set the kind and the
 * state. StartNew, LoadOrder and SaveCopy rebuild entry_ in place but keep its include flag.
 * Validate walks the header and then each good and detail, collecting OrderProblems; Refusal picks
 * the first one that carries advice. Save hands the header and goods, along with the save mark
 * from when the order was opened, to SaveOrder, and adopts the result only on success.
 */
#include "order_document.h"

#include "job_limits.h"
#include "order_save_marks.h"
#include "orders_table.h"
#include "russian_texts.h"

namespace Kerfmate {

const QString OrderDocument::kStatusNew = QStringLiteral("В разработке");
const QString OrderDocument::kStatusInProduction = QStringLiteral("В производстве");

OrderDocument::OrderDocument() = default;

// Only the header and goods are reset; kind_, the ids, the flags and entry_ stay as they were.
void OrderDocument::Clear() {
    header_ = OrderHeader();
    goods_.clear();
}

void OrderDocument::StartNew(int32_t number, const QDate& today) {
    Clear();
    kind_ = DocumentKind::kOrder;
    header_.number = QString::number(number);
    header_.creation = today;
    header_.status = kStatusNew;
    // -1 marks an order never saved. counter_pending makes the first Save ask the store to advance
    // the counter.
    current_id_ = -1;
    save_mark_ = 0;
    sample_ = false;
    modified_ = false;
    const bool include = entry_.include;
    // Entry_ is assigned, not replaced, so its address (which the cutting list holds) stays the
    // same; only include survives the reset.
    entry_ = Vardel::DSOrder();
    entry_.include = include;
    entry_.name.clear();
    entry_.counter_pending = true;
}

bool OrderDocument::LoadOrder(const QSqlDatabase& db, int32_t order_id) {
    Clear();
    kind_ = DocumentKind::kOrder;
    current_id_ = order_id;
    // This mark becomes Save's opened_mark, which lets the store tell whether the order was
    // changed since it was opened.
    save_mark_ = ReadSaveMark(db, order_id).number;
    const std::optional<OrderRow> record = ReadOrder(db, order_id);
    const bool include = entry_.include;
    if (record) {
        header_.number = QString::number(record->order_no);
        header_.name = QString::fromStdString(record->name);
        header_.creation = DateOfDays(record->creation_date);
        header_.completion = DateOfDays(record->completion_date);
        header_.customer = QString::fromStdString(record->customer);
        header_.status = QString::fromStdString(record->status);
        header_.comment = QString::fromStdString(record->comment);
        sample_ = record->sample_flag;
        entry_ = ToOrderEntry(*record);
    } else {
        sample_ = false;
        entry_ = Vardel::DSOrder();
        entry_.order_id = order_id;
        entry_.id = order_id;
    }
    entry_.include = include;
    entry_.counter_pending = false;
    entry_.saved = true;
    for (int32_t good_key : OrderGoodKeys(db, order_id)) {
        const std::optional<StoredGood> good = LoadOrderGood(db, order_id, good_key);
        // A good that fails to load is still added as an empty entry, so the document has one good
        // per stored key.
        AddGood(good ? GoodEntry::FromStored(*good) : GoodEntry());
    }
    modified_ = false;
    return record.has_value();
}

void OrderDocument::LoadCatalogGood(const QSqlDatabase& db, int32_t good_id) {
    Clear();
    kind_ = DocumentKind::kCatalogGood;
    current_id_ = good_id;
    sample_ = false;
    const std::optional<StoredGood> good = LoadTemporaryGood(db, good_id);
    AddGood(good ? GoodEntry::FromStored(*good) : GoodEntry());
    entry_.saved = true;
    modified_ = false;
}

// Matches by address, in a linear scan; returns -1 for a pointer that is not in the document.
int OrderDocument::IndexOf(const GoodEntry* good) const {
    for (size_t k = 0; k < goods_.size(); ++k) {
        if (goods_[k].get() == good) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

GoodEntry& OrderDocument::AddGood(GoodEntry good) {
    // Each good is held on the heap, so references returned here stay valid while the vector
    // grows.
    goods_.push_back(std::make_unique<GoodEntry>(std::move(good)));
    return *goods_.back();
}

void OrderDocument::RemoveGood(int index) {
    if (index >= 0 && index < GoodCount()) {
        // Indices out of range are ignored. Erasing destroys the good, so pointers to it become
        // invalid.
        goods_.erase(goods_.begin() + index);
    }
}

int64_t OrderDocument::PieceTotal() const {
    int64_t pieces = 0;
    for (const auto& good : goods_) {
        // Each good's count multiplies its own pieces in 64-bit arithmetic; a count of 3 on a good
        // of 12 pieces adds 36.
        pieces += int64_t{ValidNumber(NumberCell::kCount, good->count)} * TotalsOf(*good).pieces;
    }
    return pieces;
}

double OrderDocument::AreaTotal() const {
    double area = 0;
    for (const auto& good : goods_) {
        // The same weighting as PieceTotal, done in floating point for the area.
        area += ValidNumber(NumberCell::kCount, good->count) *
                static_cast<double>(TotalsOf(*good).area);
    }
    return area;
}

QList<OrderProblem> OrderDocument::Validate(const SheetLookup& sheets) const {
    QList<OrderProblem> problems;
    // A catalog good has no order number or name, so only goods are checked for it.
    if (!IsCatalogGood()) {
        if (header_.number.isEmpty()) {
            problems.push_back({-1, -1, OrderField::kOrderNumber, QString(),
                                QStringLiteral("Введите номер заказа")});
        }
        if (header_.name.isEmpty()) {
            problems.push_back({-1, -1, OrderField::kOrderName, QString(),
                                QStringLiteral("Введите наименование заказа")});
        }
    }
    for (int k = 0; k < GoodCount(); ++k) {
        ValidateGood(k, sheets, problems);
    }
    return problems;
}

void OrderDocument::ValidateGood(int k, const SheetLookup& sheets, QList<OrderProblem>& out) const {
    const GoodEntry& good = Good(k);
    // Messages number goods and rows from 1, while problems keep 0-based indices.
    const int n = k + 1;
    if (good.name.isEmpty()) {
        out.push_back({k, -1, OrderField::kGoodName, QString(),
                       QStringLiteral("Введите наименование изделия №%1").arg(n)});
    }
    if (ReadNumberCell(NumberCell::kCount, good.count).status != NumberReading::kValid) {
        // Text such as "0" starts with a number and gets the range advice; text that does not
        // start with a number gets the greater-than-zero advice.
        const QString advice =
            StartsWithNumber(good.count)
                ? QStringLiteral(
                      "Изделие №%1: в поле количество должно стоять целое число от 1 "
                      "до %2")
                      .arg(n)
                      .arg(Vardel::kMaxPieceCount)
                : QStringLiteral("Изделие №%1: в поле количество должно стоять число, большее нуля")
                      .arg(n);
        out.push_back({k, -1, OrderField::kGoodCount,
                       NumberCellProblem(NumberCell::kCount, good.count), advice});
    }
    for (int r = 0; r < good.details.size(); ++r) {
        const DetailEntry& d = good.details[r];
        // A wholly empty row raises nothing, not even a missing name or material.
        if (d.IsEmpty()) {
            continue;
        }
        // Row index 2 of good index 0 gives "3 в изделии №1", which is appended to prefixes ending
        // in "№".
        const QString place = QStringLiteral("%1 в изделии №%2").arg(r + 1).arg(n);
        if (d.name.isEmpty()) {
            out.push_back({k, r, OrderField::kDetailName, QString(),
                           QStringLiteral("Введите наименование детали №") + place});
        }
        // A cell with nothing meant as a number asks for one; a number that
        // cannot be taken says what is wanted.
        struct Number {
            NumberCell cell;
            OrderField field;
            // A reference to the detail's own text, valid only while d is; the array lives for a
            // single row.
            const QString& text;
            QString ask;
        };
        const Number numbers[] = {
            {NumberCell::kLength, OrderField::kLength, d.length,
             QStringLiteral("Введите длину детали №")},
            {NumberCell::kWidth, OrderField::kWidth, d.width,
             QStringLiteral("Введите ширину детали №")},
            {NumberCell::kCount, OrderField::kCount, d.count,
             QStringLiteral("Введите количество деталей №")},
        };
        for (const Number& number : numbers) {
            if (ReadNumberCell(number.cell, number.text).status == NumberReading::kValid) {
                continue;
            }
            // Each refused cell gets both a mark and advice, so any one of them stops saving.
            out.push_back({k, r, number.field, NumberCellProblem(number.cell, number.text),
                           StartsWithNumber(number.text) ? DetailNumberRefusal(number.cell, place)
                                                         : number.ask + place});
        }
        // A detail larger than its sheet is marked on both sizes; turning it,
        // where its texture allows, may make it fit.
        const int32_t length = ValidNumber(NumberCell::kLength, d.length);
        const int32_t width = ValidNumber(NumberCell::kWidth, d.width);
        // The sheet is checked only when both sizes read as positive, a lookup was given and a
        // material is named.
        if (length > 0 && width > 0 && sheets && !d.material.isEmpty()) {
            const std::optional<UsableSheet> sheet = sheets(d.material);
            if (sheet && !DetailFitsSheet(length, width, !d.texture, *sheet)) {
                const QString oversize = OversizeProblem(*sheet);
                // Oversize problems carry no advice, so Refusal passes over them and saving goes
                // on.
                out.push_back({k, r, OrderField::kLength, oversize, QString()});
                out.push_back({k, r, OrderField::kWidth, oversize, QString()});
            }
        }
        if (d.material.isEmpty()) {
            out.push_back({k, r, OrderField::kMaterial,
                           QStringLiteral("Материал не указан: щелкните по ячейке или нажмите "
                                          "F4, чтобы выбрать его."),
                           QStringLiteral("Укажите материал для детали №") + place});
        }
    }
}

std::optional<OrderProblem> OrderDocument::Refusal() const {
    // Validate runs without a sheet lookup here, so sheet size never takes part in the refusal;
    // problems come in Validate's order.
    for (const OrderProblem& problem : Validate()) {
        if (!problem.advice.isEmpty()) {
            return problem;
        }
    }
    return std::nullopt;
}

bool OrderDocument::RenameMaterial(const QString& from, const QString& to) {
    // Nothing is done for an empty `from` or when the names are equal. Otherwise good defaults and
    // detail materials matching `from` are renamed in every good.
    if (from == to || from.isEmpty()) {
        return false;
    }
    bool changed = false;
    for (const auto& good : goods_) {
        if (good->default_material == from) {
            good->default_material = to;
        }
        for (DetailEntry& d : good->details) {
            if (d.material == from) {
                d.material = to;
                changed = true;
            }
        }
    }
    return changed;
}

OrderRow OrderDocument::HeaderRecord() const {
    OrderRow r;
    // LeadingInt turns the number text into the integer column.
    r.order_no = LeadingInt(header_.number);
    r.name = header_.name.toStdString();
    r.creation_date = DaysOfDate(header_.creation);
    r.completion_date = DaysOfDate(header_.completion);
    r.customer = header_.customer.toStdString();
    r.status = header_.status.toStdString();
    // An empty comment is stored as a single space.
    r.comment = header_.comment.isEmpty() ? std::string(" ") : header_.comment.toStdString();
    return r;
}

QList<StoredGood> OrderDocument::StoredGoods() const {
    QList<StoredGood> goods;
    for (int k = 0; k < GoodCount(); ++k) {
        // Goods are numbered 1, 2, … by their position in the document.
        goods.push_back(Good(k).ToStored(k + 1));
    }
    return goods;
}

OrderSaveResult OrderDocument::Save(const QSqlDatabase& db, const QDate& today,
                                    bool remove_reservation) {
    OrderSave save;
    save.current_id = current_id_;
    save.header = HeaderRecord();
    save.goods = StoredGoods();
    save.remove_reservation = remove_reservation;
    save.advance_counter = entry_.counter_pending;
    save.today = today;
    save.opened_mark = save_mark_;
    const OrderSaveResult result = SaveOrder(db, save);
    // When the order was changed elsewhere or not found, the document is left untouched, so the
    // caller can offer another way out.
    if (result.changed_elsewhere || !result.found) {
        return result;
    }
    // An order never saved (-1) receives its new id here.
    current_id_ = result.order_id;
    save_mark_ = result.mark.number;
    entry_.order_id = result.order_id;
    entry_.id = result.order_id;
    entry_.order_no = LeadingInt(header_.number);
    entry_.name = header_.name.toStdString();
    // Cleared so that later saves of the same document do not ask for the counter again.
    entry_.counter_pending = false;
    // The reservation flag is cleared only when the save removed the reservation.
    if (remove_reservation) {
        entry_.materials_reserved = false;
    }
    entry_.saved = true;
    modified_ = false;
    return result;
}

int32_t OrderDocument::SaveCopy(const QSqlDatabase& db, int32_t number, const QString& name,
                                const QDate& today) {
    // The copy takes its completion date, customer and comment from the current header; its
    // number, name, creation date and status are set to new values.
    OrderRow copy = HeaderRecord();
    copy.order_no = number;
    copy.creation_date = DaysOfDate(today);
    copy.status = kStatusNew.toStdString();
    copy.name = name.toStdString();
    const int32_t id = SaveOrderCopy(db, copy, StoredGoods(), entry_.counter_pending, today);
    // The page goes on with the copy: a new order of its own, never the
    // order it was made from.
    header_.number = QString::number(number);
    header_.name = name;
    header_.creation = today;
    header_.status = kStatusNew;
    current_id_ = id;
    // The copy's own mark, so that a later Save is checked against the copy rather than the order
    // it came from.
    save_mark_ = ReadSaveMark(db, id).number;
    sample_ = false;
    const bool include = entry_.include;
    // Rebuilt in place, as in StartNew, keeping include; the goods stay as they are.
    entry_ = Vardel::DSOrder();
    entry_.include = include;
    entry_.order_id = id;
    entry_.id = id;
    entry_.order_no = number;
    entry_.name = name.toStdString();
    entry_.creation_date = copy.creation_date;
    entry_.completion_date = copy.completion_date;
    entry_.status = copy.status;
    entry_.customer = copy.customer;
    entry_.comment = copy.comment;
    entry_.saved = true;
    modified_ = false;
    return id;
}

void OrderDocument::SaveCatalogGood(const QSqlDatabase& db) {
    if (!goods_.empty()) {
        // Only the first good is written, numbered 1. With no goods nothing is written, but the
        // document is still marked saved.
        SaveTemporaryGood(db, current_id_, Good(0).ToStored(1));
    }
    entry_.saved = true;
    modified_ = false;
}

}  // namespace Kerfmate
