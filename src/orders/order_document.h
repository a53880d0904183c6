#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "detail_checks.h"
#include "order_entries.h"
#include "order_records.h"
#include "order_store.h"

namespace Kerfmate {

// What the order page edits: an order of the database, or one catalog good
// of the cutting list (its temporary copy), edited alone.
enum class DocumentKind { kOrder, kCatalogGood };

// The fields the order check looks at, in the order it looks at them.
enum class OrderField {
    kOrderNumber,
    kOrderName,
    kGoodName,
    kGoodCount,
    kDetailName,
    kLength,
    kWidth,
    kCount,
    kMaterial
};

// One thing wrong with the order.
struct OrderProblem {
    int good = -1;  // the good's index; -1 for the header
    int row = -1;   // the detail's index; -1 for the good's own fields
    OrderField field = OrderField::kOrderName;
    // Shown on the cell while typing (its colour and tooltip); empty: the
    // cell is not marked.
    QString mark;
    // Why the order is not saved; empty: it does not stop saving.
    QString advice;
};

// The usable sheet of a material; nullopt when the material is unknown.
using SheetLookup = std::function<std::optional<UsableSheet>(const QString& material)>;

// The open order of the order page: its header, its goods with their details
// as plain records, and its state (the stored order it is, the save mark of
// that order, whether it changed, whether it may be changed at all). It
// checks itself and loads and saves itself through the storage layer; it
// knows nothing of windows.
class OrderDocument {
public:
    static const QString kStatusNew;           // "В разработке"
    static const QString kStatusInProduction;  // "В производстве"

    OrderDocument();
    OrderDocument(const OrderDocument&) = delete;
    OrderDocument& operator=(const OrderDocument&) = delete;

    // A new order: the given number, accepted today, no goods.
    void StartNew(int32_t number, const QDate& today);
    // An order of the database with its goods. False when its row is gone
    // (whatever goods it still has are read).
    bool LoadOrder(const QSqlDatabase& db, int32_t order_id);
    // A catalog good of the cutting list, to be edited alone.
    void LoadCatalogGood(const QSqlDatabase& db, int32_t good_id);
    // No header and no goods; the state is left alone.
    void Clear();

    DocumentKind Kind() const { return kind_; }
    bool IsCatalogGood() const { return kind_ == DocumentKind::kCatalogGood; }
    // The order's id (or the catalog good's); -1 for an order never saved.
    int32_t CurrentId() const { return current_id_; }
    void SetCurrentId(int32_t id) { current_id_ = id; }
    bool IsModified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    bool IsSample() const { return sample_; }
    bool InProduction() const { return entry_.in_production; }
    // A sample or an order in production: nothing of it can be changed.
    bool IsLocked() const { return sample_ || entry_.in_production; }
    int64_t SaveMarkNumber() const { return save_mark_; }

    // The open order as the cutting list refers to it; its address never
    // changes.
    Vardel::DSOrder& Entry() { return entry_; }
    const Vardel::DSOrder& Entry() const { return entry_; }

    OrderHeader& Header() { return header_; }
    const OrderHeader& Header() const { return header_; }

    int GoodCount() const { return static_cast<int>(goods_.size()); }
    // Goods keep their address while they are in the order.
    GoodEntry& Good(int index) { return *goods_.at(static_cast<size_t>(index)); }
    const GoodEntry& Good(int index) const { return *goods_.at(static_cast<size_t>(index)); }
    int IndexOf(const GoodEntry* good) const;
    GoodEntry& AddGood(GoodEntry good);
    void RemoveGood(int index);

    // Pieces and area of all goods, each counted by its good's count.
    int64_t PieceTotal() const;
    double AreaTotal() const;

    // Every problem of the order, header first, then good by good and row by
    // row. A good's count, a detail's sizes and count that cannot be taken, a
    // detail without a material and one larger than its sheet (when `sheets`
    // knows it) are marked; the sheet does not stop saving.
    QList<OrderProblem> Validate(const SheetLookup& sheets = {}) const;
    // The first problem that stops saving; nullopt when the order can be saved.
    std::optional<OrderProblem> Refusal() const;

    // Gives every detail (and good default) of material `from` the name `to`;
    // true when anything changed.
    bool RenameMaterial(const QString& from, const QString& to);

    // The header as table orders holds it.
    OrderRow HeaderRecord() const;
    QList<StoredGood> StoredGoods() const;

    // Saves the order (after Refusal() said nothing). On success the
    // document is that stored order, unmodified; otherwise nothing of it
    // changes.
    OrderSaveResult Save(const QSqlDatabase& db, const QDate& today, bool remove_reservation);
    // Saves a copy under another number and name as a new order, accepted
    // today; returns its id. The document goes on as it was.
    int32_t SaveCopy(const QSqlDatabase& db, int32_t number, const QString& name,
                     const QDate& today);
    // Writes the catalog good back into its temporary copy.
    void SaveCatalogGood(const QSqlDatabase& db);

private:
    void ValidateGood(int k, const SheetLookup& sheets, QList<OrderProblem>& out) const;

    DocumentKind kind_ = DocumentKind::kOrder;
    OrderHeader header_;
    std::vector<std::unique_ptr<GoodEntry>> goods_;
    Vardel::DSOrder entry_;
    int32_t current_id_ = -1;
    int64_t save_mark_ = 0;
    bool modified_ = false;
    bool sample_ = false;
};

}  // namespace Kerfmate
