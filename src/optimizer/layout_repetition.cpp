// Repeating a filled sheet's layout on untouched sheets of the same size.

#include <utility>
#include <vector>

#include "simple_solver.h"
#include "thing_collector.h"

namespace Vardel {

namespace {

bool MatchesSize(const plane_region& d, int32_t width, int32_t height, int32_t cnt) {
    return ((d.width == width && d.height == height) ||
            (d.width == height && d.height == width && d.is_rotatable)) &&
           d.cnt >= cnt;
}

}  // namespace

RegionList::iterator TKZSimpleSolver::MatchingDetail(int32_t width, int32_t height, int32_t cnt) {
    for (auto it = details.begin(); it != details.end(); ++it) {
        if (MatchesSize(*it, width, height, cnt)) {
            return it;
        }
    }
    return details.end();
}

RegionList::const_iterator TKZSimpleSolver::MatchingDetail(int32_t width, int32_t height,
                                                           int32_t cnt) const {
    for (auto it = details.begin(); it != details.end(); ++it) {
        if (MatchesSize(*it, width, height, cnt)) {
            return it;
        }
    }
    return details.end();
}

bool TKZSimpleSolver::CanRepeatLayout(int32_t sheet) const {
    RegionCollector groups;
    for (const auto& p : placed) {
        if (p.sheet_index != sheet) {
            continue;
        }
        plane_region part = p;
        if (part.is_rotatable && part.width < part.height) {
            std::swap(part.width, part.height);
        }
        part.cnt = 1;
        groups.Add(part);
    }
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

std::optional<RegionList::iterator> TKZSimpleSolver::RepetitionTarget(int32_t source_sheet) {
    // Only a sheet of the source's size: a layout copied onto a smaller sheet
    // would put parts off it, onto a larger one would lose the rest of it.
    const plane& source = sheets.at(source_sheet);
    for (auto it = free_regions.begin(); it != free_regions.end(); ++it) {
        if (it->to_process && it->is_full_sheet) {
            const plane& target = sheets.at(it->sheet_index);
            if (target.width == source.width && target.height == source.height) {
                return it;
            }
        }
    }
    return std::nullopt;
}

void TKZSimpleSolver::RepeatLayout(int32_t sheet) {
    while (CanRepeatLayout(sheet)) {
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

        std::vector<plane_region> parts;
        for (const auto& p : placed) {
            if (p.sheet_index == sheet) {
                parts.push_back(p);
            }
        }
        std::vector<plane_region> areas;
        for (const auto& f : free_regions) {
            if (f.sheet_index == sheet) {
                areas.push_back(f);
            }
        }
        for (plane_region p : parts) {
            p.sheet_index = target_sheet;
            placed.push_back(std::move(p));
        }
        for (plane_region f : areas) {
            f.sheet_index = target_sheet;
            free_regions.push_back(std::move(f));
        }
        MarkChanged(target_sheet);

        int32_t consumed = 0;
        for (const auto& p : parts) {
            const auto detail = MatchingDetail(p.width, p.height, p.cnt);
            if (detail == details.end()) {
                ShowMessage(kRepeatFailedMessage);
                continue;
            }
            --detail->cnt;
            ++placed_count;
            ++consumed;
        }
        free_regions.erase(*target);
        if (fresh_sheet && consumed == 0) {
            // Nothing was taken from the list, so the next fresh sheet would
            // get the same copy again, without end.
            return;
        }
    }
}

}  // namespace Vardel
