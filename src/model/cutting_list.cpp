/*
 * Enforces the cutting list's uniqueness rules and ownership. Orders are matched by order_id and
 * goods by catalog_id through linear scans of the slots; both PutOpenOrderFirst and Append run
 * these scans before inserting anything. Removal and clearing only erase slots: an owned entry is
 * destroyed with its unique_ptr, while the open order's slot holds just a pointer, so the order
 * itself outlives the list.
 */
#include "cutting_list.h"

#include <stdexcept>

namespace Vardel {

bool CuttingList::HoldsOrder(int32_t order_id) const {
    for (const Slot& s : slots_) {
        const auto* order = dynamic_cast<const DSOrder*>(s.entry);
        // The kind tag and the dynamic_cast must both agree, so an entry tagged as an order whose
        // type is not DSOrder never counts as a duplicate.
        if (s.entry->kind == kKindOrder && order && order->order_id == order_id) {
            return true;
        }
    }
    return false;
}

bool CuttingList::HoldsGood(int32_t catalog_id) const {
    for (const Slot& s : slots_) {
        const auto* good = dynamic_cast<const DSGood*>(s.entry);
        if (s.entry->kind == kKindGood && good && good->catalog_id == catalog_id) {
            return true;
        }
    }
    return false;
}

bool CuttingList::PutOpenOrderFirst(DSOrder& order) {
    if (HoldsOrder(order.order_id)) {
        return false;
    }
    // The empty owner pointer is what IsOpenOrder tests, and inserting at the front keeps the open
    // order first even when entries were appended earlier.
    slots_.insert(slots_.begin(), Slot{&order, nullptr});
    return true;
}

bool CuttingList::Append(std::unique_ptr<DSRoot> entry) {
    if (!entry) {
        throw std::invalid_argument("CuttingList::Append: no entry");
    }
    if (const auto* order = dynamic_cast<const DSOrder*>(entry.get());
        order && entry->kind == kKindOrder && HoldsOrder(order->order_id)) {
        return false;
    }
    if (const auto* good = dynamic_cast<const DSGood*>(entry.get());
        good && entry->kind == kKindGood && HoldsGood(good->catalog_id)) {
        return false;
    }
    // The raw pointer is taken before the move, because entry is empty once moved into the slot.
    DSRoot* raw = entry.get();
    slots_.push_back(Slot{raw, std::move(entry)});
    return true;
}

void CuttingList::RemoveAt(std::size_t index) {
    if (index >= slots_.size()) {
        throw std::out_of_range("CuttingList::RemoveAt: no such entry");
    }
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(index));
}

void CuttingList::Clear() {
    slots_.clear();
}

}  // namespace Vardel
