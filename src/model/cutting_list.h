#pragma once

#include <cstddef>
#include <memory>
#include <ranges>
#include <vector>

#include "order_entries.h"

namespace Vardel {

// The cutting list: orders, catalog goods and single details to be cut
// together, in the order they were added. When it holds the main window's
// open order, that entry is the first one and the list only refers to it;
// every other entry was made for the list and is owned by it. Orders are
// unique by order_id and goods by catalog_id; details may repeat.
class CuttingList {
public:
    CuttingList() = default;
    CuttingList(const CuttingList&) = delete;
    CuttingList& operator=(const CuttingList&) = delete;

    // Puts the open order in front without taking it over. Returns false and
    // changes nothing when an order with the same order_id is already listed.
    bool PutOpenOrderFirst(DSOrder& order);

    // Appends an entry and takes it over. An order or a good that is already
    // listed (same order_id, same catalog_id) is dropped and false returned.
    bool Append(std::unique_ptr<DSRoot> entry);

    // Removes the entry at index; owned entries are destroyed, the open order
    // is only taken off the list.
    void RemoveAt(std::size_t index);

    // Removes every entry; the open order stays alive.
    void Clear();

    std::size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    DSRoot& operator[](std::size_t index) { return *slots_.at(index).entry; }
    const DSRoot& operator[](std::size_t index) const { return *slots_.at(index).entry; }
    bool IsOpenOrder(std::size_t index) const { return !slots_.at(index).owned; }

    // The entries in list order, for range-for loops.
    auto Entries() const {
        return slots_ | std::views::transform([](const Slot& s) -> DSRoot& { return *s.entry; });
    }

private:
    struct Slot {
        DSRoot* entry;
        std::unique_ptr<DSRoot> owned;  // empty for the open order
    };

    bool HoldsOrder(int32_t order_id) const;
    bool HoldsGood(int32_t catalog_id) const;

    std::vector<Slot> slots_;
};

}  // namespace Vardel
