// Repeating a filled sheet's layout on untouched sheets of the same size.

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "simple_solver.h"
#include "thing_collector.h"

namespace Vardel {

namespace {

bool MatchesSize(const PackedDetail& d, int32_t width, int32_t height) {
    return (d.width == width && d.height == height) ||
           (d.width == height && d.height == width && d.is_rotatable);
}

// What tells the details of credits apart.
using DetailKey = std::tuple<int32_t, int32_t, int32_t, int32_t, bool, std::string, std::string>;

DetailKey KeyOf(const PartCredit& c) {
    return {c.order_id, c.good_id, c.good_no, c.detail_id, c.turned, c.name, c.good_name};
}

}  // namespace

void DealCredits(const std::vector<plane_region>& parts,
                 std::vector<std::optional<PartCredit>>& paid) {
    std::map<std::pair<int32_t, int32_t>, std::vector<std::size_t>> by_size;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (paid[i]) {
            by_size[{parts[i].width, parts[i].height}].push_back(i);
        }
    }
    for (const auto& [size, indexes] : by_size) {
        std::vector<PartCredit> taken;
        std::map<DetailKey, std::deque<std::size_t>> taken_of;
        for (const std::size_t i : indexes) {
            taken_of[KeyOf(*paid[i])].push_back(taken.size());
            taken.push_back(std::move(*paid[i]));
            paid[i].reset();
        }
        std::vector<bool> given(taken.size(), false);
        for (const std::size_t i : indexes) {
            const auto own = taken_of.find(KeyOf(CreditOf(parts[i])));
            if (own != taken_of.end() && !own->second.empty()) {
                given[own->second.front()] = true;
                paid[i] = taken[own->second.front()];
                own->second.pop_front();
            }
        }
        std::size_t next = 0;
        for (const std::size_t i : indexes) {
            if (paid[i]) {
                continue;
            }
            while (given[next]) {
                ++next;
            }
            given[next] = true;
            paid[i] = taken[next];
        }
    }
}

uint64_t TKZSimpleSolver::SizeKey(int32_t width, int32_t height) {
    const auto [shorter, longer] = std::minmax(width, height);
    return uint64_t{static_cast<uint32_t>(shorter)} << 32 | static_cast<uint32_t>(longer);
}

void TKZSimpleSolver::IndexPackedDetails() {
    packed_slot_.clear();
    packed_by_size_.clear();
    for (std::size_t i = 0; i < packed_.size(); ++i) {
        packed_slot_[&*packed_[i].source] = i;
        packed_by_size_[SizeKey(packed_[i].width, packed_[i].height)].push_back(i);
    }
    packed_gone_ = 0;
}

template <typename Takes>
std::optional<std::size_t> TKZSimpleSolver::FirstMatchingSlot(int32_t width, int32_t height,
                                                              Takes takes) const {
    // The details of that size, turned or not, in list order.
    const auto found = packed_by_size_.find(SizeKey(width, height));
    if (found != packed_by_size_.end()) {
        for (const std::size_t slot : found->second) {
            const PackedDetail& d = packed_[slot];
            if (!d.gone && MatchesSize(d, width, height) && takes(slot)) {
                return slot;
            }
        }
    }
    return std::nullopt;
}

RegionList::iterator TKZSimpleSolver::MatchingDetail(int32_t width, int32_t height, int32_t cnt) {
    const auto slot =
        FirstMatchingSlot(width, height, [&](std::size_t s) { return packed_[s].cnt >= cnt; });
    return slot ? packed_[*slot].source : details.end();
}

RegionList::const_iterator TKZSimpleSolver::MatchingDetail(int32_t width, int32_t height,
                                                           int32_t cnt) const {
    const auto slot =
        FirstMatchingSlot(width, height, [&](std::size_t s) { return packed_[s].cnt >= cnt; });
    return slot ? RegionList::const_iterator(packed_[*slot].source) : details.end();
}

void TKZSimpleSolver::AddPlaced(const plane_region& part) {
    placed.push_back(part);
    if (part.sheet_index >= 0) {
        if (static_cast<std::size_t>(part.sheet_index) >= placed_by_sheet_.size()) {
            placed_by_sheet_.resize(part.sheet_index + 1);
        }
        placed_by_sheet_[part.sheet_index].push_back(std::prev(placed.end()));
    }
}

const std::vector<RegionList::iterator>& TKZSimpleSolver::PlacedOn(int32_t sheet) const {
    static const std::vector<RegionList::iterator> none;
    if (sheet < 0 || static_cast<std::size_t>(sheet) >= placed_by_sheet_.size()) {
        return none;
    }
    return placed_by_sheet_[sheet];
}

RegionCollector TKZSimpleSolver::LayoutGroups(int32_t sheet) const {
    // The parts of the sheet in placed order, each turned long side along x
    // when it may turn, grouped by size.
    RegionCollector groups;
    for (const RegionList::iterator p : PlacedOn(sheet)) {
        plane_region part = *p;
        if (part.is_rotatable && part.width < part.height) {
            std::swap(part.width, part.height);
        }
        part.cnt = 1;
        groups.Add(part);
    }
    return groups;
}

bool TKZSimpleSolver::CanRepeatLayout(const RegionCollector& groups) const {
    if (groups.empty()) {
        return false;
    }
    for (const auto& g : groups) {
        if (MatchingDetail(g.width, g.height, g.cnt) == details.end()) {
            return false;
        }
    }
    return true;
}

bool TKZSimpleSolver::LayoutIsPaidFor(int32_t sheet) const {
    // A dry run of taking the pieces for a copy: the grouped test above can
    // pass while two size groups lean on the same detail that may turn, and
    // the copy would then hold parts no piece pays for.
    std::unordered_map<std::size_t, int32_t> taken;
    for (const RegionList::iterator p : PlacedOn(sheet)) {
        const auto slot = FirstMatchingSlot(p->width, p->height, [&](std::size_t s) {
            const auto used = taken.find(s);
            return int64_t{packed_[s].cnt} - (used == taken.end() ? 0 : used->second) >= p->cnt;
        });
        if (!slot) {
            return false;
        }
        taken[*slot] += p->cnt;
    }
    return true;
}

std::optional<RegionList::iterator> TKZSimpleSolver::RepetitionTarget(int32_t source_sheet) {
    // Only a sheet of the source's size: a layout copied onto a smaller sheet
    // would put parts off it, onto a larger one would lose the rest of it.
    const plane& source = sheets.at(source_sheet);
    return index_.FirstUsableWholeSheet([&](const plane_region& r) {
        const plane& target = sheets.at(r.sheet_index);
        return target.width == source.width && target.height == source.height;
    });
}

void TKZSimpleSolver::RepeatLayout(int32_t sheet) {
    // The layout does not change while it is repeated: the copies go to
    // other sheets.
    const RegionCollector groups = LayoutGroups(sheet);
    std::vector<plane_region> parts;
    std::vector<plane_region> areas;
    while (CanRepeatLayout(groups) && LayoutIsPaidFor(sheet)) {
        std::optional<RegionList::iterator> target = RepetitionTarget(sheet);
        bool fresh_sheet = false;
        if (!target && virtual_cut) {
            const plane& source = sheets.at(sheet);
            if (source.width == material.width && source.height == material.height) {
                target = AddVirtualSheet();
                fresh_sheet = true;
            }
        }
        if (!target) {
            return;
        }
        const int32_t target_sheet = (*target)->sheet_index;

        if (parts.empty()) {
            for (const RegionList::iterator p : PlacedOn(sheet)) {
                parts.push_back(*p);
            }
            for (const RegionList::iterator f : index_.SheetRegions(sheet)) {
                areas.push_back(*f);
            }
        }
        // Each part of the copy is the piece taken for it: a detail of its
        // size, which need not be the detail of the part it copies.
        std::vector<std::optional<PartCredit>> paid(parts.size());
        int32_t consumed = 0;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const plane_region& p = parts[i];
            const auto detail = MatchingDetail(p.width, p.height, p.cnt);
            if (detail == details.end()) {
                ShowMessage(kRepeatFailedMessage);
                continue;
            }
            paid[i] = CreditOf(*detail);
            paid[i]->turned = detail->turned != (p.width != detail->width);
            TakePiece(detail);
            ++placed_count;
            ++consumed;
        }
        DealCredits(parts, paid);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            plane_region p = parts[i];
            p.sheet_index = target_sheet;
            if (paid[i]) {
                GiveCredit(p, *paid[i]);
            }
            AddPlaced(p);
        }
        for (plane_region f : areas) {
            f.sheet_index = target_sheet;
            index_.PushBack(f);
        }
        index_.Erase(*target);
        if (fresh_sheet && consumed == 0) {
            // Nothing was taken from the list, so the next fresh sheet would
            // get the same copy again, without end.
            return;
        }
    }
}

}  // namespace Vardel
