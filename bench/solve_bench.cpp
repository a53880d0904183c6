// Solver benchmarks on cutting job files.
//
//   kerfmate_bench --job=FILE [--job=FILE ...] [benchmark flags]
//       times the whole job (cutter setup and solve, not the file reading)
//       with Google Benchmark, one benchmark per file;
//   kerfmate_bench --table FILE...
//       solves every file and prints one JSON line per job: sheets used,
//       pieces placed and left, whether the maps are a valid cutting, the
//       instance data of the file's "bench" key, and the mean time per solve.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cutter.h"
#include "cutting_job_file.h"
#include "free_region_ops.h"

namespace {

using Kerfmate::CuttingJob;
using Vardel::TKZCutter;

struct SolvedJob {
    bool solved = false;
    int32_t sheets_used = 0;
    int32_t maps = 0;
    int64_t wanted = 0;
    int64_t placed = 0;
    int64_t unplaced = 0;
    int messages = 0;     // message boxes the run showed
    std::string problem;  // empty when the maps are a valid cutting of the job
};

// Solves the job as the command-line tool does. The job is copied, so every
// run starts from the file's state.
SolvedJob SolveOnce(const CuttingJob& source, TKZCutter* keep = nullptr) {
    CuttingJob job = source;
    Kerfmate::JobDialogs dialogs(job.stock_decision);
    TKZCutter cutter;
    SolvedJob result;
    result.solved = Kerfmate::SolveJob(job, cutter, dialogs);
    result.sheets_used = cutter.SheetsUsed();
    result.maps = cutter.MapCount();
    result.messages = static_cast<int>(dialogs.messages.size());
    if (keep != nullptr) {
        keep->maps = cutter.maps;
        keep->details = cutter.details;
    }
    return result;
}

// Whether two parts leave less than the kerf between them (they overlap
// when the kerf is 0).
bool CloserThan(const Vardel::plane_region& a, const Vardel::plane_region& b, int64_t kerf) {
    return int64_t{a.x} + a.width + kerf > b.x && int64_t{b.x} + b.width + kerf > a.x &&
           int64_t{a.y} + a.height + kerf > b.y && int64_t{b.y} + b.height + kerf > a.y;
}

// Checks what any cutting must satisfy: parts inside their sheet's edge
// trims, no two parts closer than the kerf, parts that may not turn kept
// upright, and every piece either placed or left over.
void CheckCutting(const CuttingJob& job, const TKZCutter& cutter, SolvedJob& result) {
    std::map<int32_t, const Vardel::DSDetail*> by_id;
    for (const auto& d : job.details) {
        by_id[d.detail_id] = &d;
        result.wanted += d.cnt;
    }
    const int64_t kerf = Vardel::JobKerf(job.options, job.material);
    for (const auto& map : cutter.maps) {
        Vardel::plane_region usable(0, map.sheet.width, map.sheet.height, 1);
        Vardel::TrimRegion(usable, job.material);
        for (auto a = map.details.begin(); a != map.details.end(); ++a) {
            result.placed += map.repeat_count;
            if (a->x < usable.x || a->y < usable.y ||
                int64_t{a->x} + a->width > int64_t{usable.x} + usable.width ||
                int64_t{a->y} + a->height > int64_t{usable.y} + usable.height) {
                result.problem = "a part lies outside its sheet's trims";
            }
            const auto d = by_id.find(a->detail_id);
            if (d != by_id.end() &&
                !Vardel::JobDetailRotatable(job.options, d->second->is_rotatable) &&
                job.material.has_texture &&
                (a->width != d->second->width || a->height != d->second->height)) {
                result.problem = "a part that may not turn was turned";
            }
            for (auto b = std::next(a); b != map.details.end(); ++b) {
                if (CloserThan(*a, *b, kerf)) {
                    result.problem = "two parts closer than the kerf";
                }
            }
        }
    }
    for (const auto& d : cutter.details) {
        result.unplaced += std::max(d.cnt, 0);
    }
    if (result.placed + result.unplaced != result.wanted) {
        result.problem = std::to_string(result.placed) + " pieces placed and " +
                         std::to_string(result.unplaced) + " left of " +
                         std::to_string(result.wanted) + " ordered";
    }
}

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int Table(const std::vector<std::string>& paths) {
    using Clock = std::chrono::steady_clock;
    for (const auto& path : paths) {
        const std::string text = ReadText(path);
        CuttingJob job;
        try {
            job = Kerfmate::ParseCuttingJob(text);
        } catch (const Kerfmate::JobFileError& e) {
            std::cerr << path << ": " << e.what() << "\n";
            return 2;
        }
        TKZCutter kept;
        SolvedJob result = SolveOnce(job, &kept);
        CheckCutting(job, kept, result);
        // Repeat short solves so the mean is not the clock's resolution.
        int runs = 0;
        const auto start = Clock::now();
        auto elapsed = Clock::duration::zero();
        while (runs < 100 && (runs == 0 || elapsed < std::chrono::milliseconds(10))) {
            benchmark::DoNotOptimize(SolveOnce(job));
            ++runs;
            elapsed = Clock::now() - start;
        }
        nlohmann::ordered_json line;
        line["job"] = std::filesystem::path(path).filename().string();
        const auto bench = nlohmann::json::parse(text).value("bench", nlohmann::json::object());
        line["instance"] = bench.value("instance", "");
        line["variant"] = bench.value("variant", "");
        line["lb"] = bench.value("lb", nlohmann::json::object());
        line["pieces"] = result.wanted;
        line["solved"] = result.solved;
        line["sheets"] = result.sheets_used;
        line["maps"] = result.maps;
        line["unplaced"] = result.unplaced;
        line["valid"] = result.problem.empty();
        if (!result.problem.empty()) {
            line["problem"] = result.problem;
        }
        line["messages"] = result.messages;
        line["ms"] = std::chrono::duration<double, std::milli>(elapsed).count() / runs;
        std::cout << line.dump() << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--table") {
        return Table(std::vector<std::string>(argv + 2, argv + argc));
    }
    std::vector<char*> rest;
    std::vector<std::string> jobs;
    for (int i = 0; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--job=", 0) == 0) {
            jobs.push_back(a.substr(6));
        } else {
            rest.push_back(argv[i]);
        }
    }
    int rest_count = static_cast<int>(rest.size());
    benchmark::Initialize(&rest_count, rest.data());
    for (const auto& path : jobs) {
        CuttingJob job;
        try {
            job = Kerfmate::ParseCuttingJob(ReadText(path));
        } catch (const Kerfmate::JobFileError& e) {
            std::cerr << path << ": " << e.what() << "\n";
            return 2;
        }
        const std::string name = std::filesystem::path(path).stem().string();
        benchmark::RegisterBenchmark(name.c_str(), [job](benchmark::State& state) {
            SolvedJob result;
            for (auto _ : state) {
                result = SolveOnce(job);
                benchmark::DoNotOptimize(result);
            }
            state.counters["sheets"] = result.sheets_used;
            state.counters["maps"] = result.maps;
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
