#pragma once

// A map designer without windows for the job's tests: the designer's session
// with a script in place of the operator.

#include <functional>
#include <utility>
#include <vector>

#include "cutter.h"
#include "map_design_session.h"
#include "map_designer.h"

namespace Vardel::testing {

class ScriptedDesigner : public MapDesigner {
public:
    // Works the session as the operator would; true accepts the changes.
    using Script = std::function<bool(MapDesignSession&)>;

    void Load(std::vector<TKZMap> maps, int32_t map_index,
              const DesignerSettings& settings) override {
        session.Load(std::move(maps), map_index, settings);
        opened_at = map_index;
    }
    TKZTrashCan& KeptBin() override { return session.KeptBin(); }
    bool ShowModal() override {
        ++showings;
        session.Start();
        const bool accepted = script ? script(session) : false;
        if (accepted) {
            session.AcceptChanges();
        } else {
            session.CancelChanges();
        }
        return accepted;
    }
    std::vector<TKZMap> EditedMaps() const override { return session.EditedMaps(); }

    MapDesignSession session;
    Script script;
    int showings = 0;
    int32_t opened_at = -1;
};

// Pieces of a job: on its maps, each map counted for every sheet cut to it,
// and still unplaced.
inline int32_t PiecesOf(const TKZCutter& job) {
    int32_t pieces = 0;
    for (const auto& map : job.maps) {
        pieces += static_cast<int32_t>(map.details.size()) * map.repeat_count;
    }
    for (const auto& d : job.details) {
        pieces += d.cnt;
    }
    return pieces;
}

}  // namespace Vardel::testing
