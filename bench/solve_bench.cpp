// Solver benchmarks on cutting job files.
//
//   kerfmate_bench --job=FILE [--job=FILE ...] [benchmark flags]
//       times the whole job (cutter setup and solve, not the file reading)
//       with Google Benchmark, one benchmark per file;
//   kerfmate_bench --table [--solver=simple|deep|best] [--time-limit=MS]
//                  [--iterations=N] [--stages=S] [--label=TEXT]
//                  [--maps-dir=DIR] [--tuning=KEY=VALUE ...] FILE...
//       solves every file and prints one JSON line per job: sheets used,
//       pieces placed and left, whether the maps are a valid cutting, the
//       instance data of the file's "bench" key, and the time per solve.
//       The options replace the job file's solver choice and the second
//       solver's budgets; a result of the second solver is proved with the
//       full cutting check (guillotine stages, machine length, kerf, turning,
//       every piece accounted for). With --maps-dir, the result of each job
//       is also written to DIR under the job file's name, as kerfmate-cli
//       solve writes it. --tuning (also "--tuning KEY=VALUE") sets a field of
//       the second solver's search tuning (deep_tuning.h, e.g.
//       ruin_mean=4 or beam.children_most=8) for every job.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cutter.h"
#include "cutting_check.h"
#include "cutting_job_file.h"
#include "deep_solver.h"
#include "deep_tuning.h"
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
    int messages = 0;         // message boxes the run showed
    std::string taken;        // the solver whose result was taken
    int64_t iterations = 0;   // steps of the second solver's search
    int32_t lower_bound = 0;  // its lower bound on the sheets
    double ms = 0;
    double cpu_ms = 0;    // processor time of the solve
    std::string problem;  // empty when the maps are a valid cutting of the job
};

// Solves the job as the command-line tool does. The job is copied, so every
// run starts from the file's state. `ordered` receives the details as the
// solver was given them, `result_file` the result as kerfmate-cli writes it.
SolvedJob SolveOnce(const CuttingJob& source, TKZCutter* keep = nullptr,
                    Vardel::RegionList* ordered = nullptr, std::string* result_file = nullptr) {
    using Clock = std::chrono::steady_clock;
    CuttingJob job = source;
    Kerfmate::JobDialogs dialogs(job.stock_decision);
    TKZCutter cutter;
    SolvedJob result;
    const auto start = Clock::now();
    const std::clock_t cpu_start = std::clock();
    Kerfmate::SetUpCutter(job, cutter);
    if (ordered != nullptr) {
        *ordered = cutter.details;
    }
    cutter.SetDialogs(&dialogs);
    result.solved = cutter.Solve();
    result.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    result.cpu_ms = static_cast<double>(std::clock() - cpu_start) * 1000.0 / CLOCKS_PER_SEC;
    result.sheets_used = cutter.SheetsUsed();
    result.maps = cutter.MapCount();
    result.messages = static_cast<int>(dialogs.messages.size());
    result.taken = Vardel::SolverKindName(cutter.TakenSolver());
    for (const auto& solver : cutter.solvers.list) {
        if (const auto* deep = dynamic_cast<const Vardel::TKZDeepSolver*>(solver.get())) {
            result.iterations = deep->Iterations();
            result.lower_bound = deep->LowerBound();
        }
    }
    if (result_file != nullptr) {
        *result_file = Kerfmate::ResultJson(cutter, result.solved, dialogs.messages);
    }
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

// What --table replaces in every job.
struct TableOptions {
    std::optional<Vardel::SolverRun> run;
    std::optional<int64_t> time_limit_ms;
    std::optional<int64_t> iteration_limit;
    std::optional<int32_t> stage_limit;
    std::string label;
    std::string maps_dir;  // where the result files go; none when empty
    Vardel::deep::SearchTuning tuning;
};

bool ParseTableOption(const std::string& a, TableOptions& options) {
    const auto value = [&](const char* prefix) -> std::optional<std::string> {
        const std::string p = prefix;
        if (a.rfind(p, 0) == 0) {
            return a.substr(p.size());
        }
        return std::nullopt;
    };
    if (auto v = value("--solver=")) {
        options.run = Vardel::SolverRunFromName(*v);
        return options.run.has_value();
    }
    if (auto v = value("--time-limit=")) {
        options.time_limit_ms = std::stoll(*v);
    } else if (auto v = value("--iterations=")) {
        options.iteration_limit = std::stoll(*v);
    } else if (auto v = value("--stages=")) {
        options.stage_limit = std::stoi(*v);
    } else if (auto v = value("--label=")) {
        options.label = *v;
    } else if (auto v = value("--maps-dir=")) {
        options.maps_dir = *v;
    } else if (auto v = value("--tuning=")) {
        const auto equals = v->find('=');
        const std::string problem =
            equals == std::string::npos
                ? "--tuning needs KEY=VALUE"
                : Vardel::deep::SetTuning(options.tuning, v->substr(0, equals),
                                          v->substr(equals + 1));
        if (!problem.empty()) {
            std::cerr << "kerfmate_bench: " << problem << "\n";
            return false;
        }
    } else {
        return false;
    }
    return true;
}

int Table(const std::vector<std::string>& args) {
    TableOptions options;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        if (a == "--tuning" && i + 1 < args.size()) {
            a += "=" + args[++i];
        }
        if (a.rfind("--", 0) == 0) {
            if (!ParseTableOption(a, options)) {
                std::cerr << "kerfmate_bench: unknown or bad option " << a << "\n";
                return 2;
            }
        } else {
            paths.push_back(a);
        }
    }
    for (const auto& path : paths) {
        const std::string text = ReadText(path);
        CuttingJob job;
        try {
            job = Kerfmate::ParseCuttingJob(text);
        } catch (const Kerfmate::JobFileError& e) {
            std::cerr << path << ": " << e.what() << "\n";
            return 2;
        }
        if (options.run) {
            job.solver.run = *options.run;
        }
        if (options.time_limit_ms) {
            job.solver.budget.time_limit_ms = *options.time_limit_ms;
        }
        if (options.iteration_limit) {
            job.solver.budget.iteration_limit = *options.iteration_limit;
        }
        if (options.stage_limit) {
            job.solver.budget.stage_limit = *options.stage_limit;
        }
        job.solver.budget.tuning = options.tuning;
        TKZCutter kept;
        Vardel::RegionList ordered;
        std::string result_file;
        SolvedJob result = SolveOnce(job, &kept, &ordered, &result_file);
        if (!options.maps_dir.empty()) {
            const std::filesystem::path dir(options.maps_dir);
            std::filesystem::create_directories(dir);
            std::ofstream out(dir / std::filesystem::path(path).filename(), std::ios::binary);
            out << result_file;
            if (!out) {
                std::cerr << "kerfmate_bench: cannot write the result of " << path << " to " << dir
                          << "\n";
                return 1;
            }
        }
        CheckCutting(job, kept, result);
        if (result.problem.empty() && result.taken == "deep") {
            const Vardel::CuttingRules rules{Vardel::JobKerf(job.options, job.material),
                                             job.options.max_machine_length,
                                             job.solver.budget.stage_limit};
            result.problem =
                Vardel::CuttingProblem(kept.maps, job.material, rules, ordered, kept.details);
        }
        // Repeat short solves so the time is not the clock's resolution.
        double ms = result.ms;
        if (ms < 10) {
            int runs = 0;
            double total = 0;
            while (runs < 100 && total < 10) {
                total += SolveOnce(job).ms;
                ++runs;
            }
            ms = total / runs;
        }
        nlohmann::ordered_json line;
        line["job"] = std::filesystem::path(path).filename().string();
        line["label"] = options.label;
        const auto bench = nlohmann::json::parse(text).value("bench", nlohmann::json::object());
        line["instance"] = bench.value("instance", "");
        line["variant"] = bench.value("variant", "");
        line["lb"] = bench.value("lb", nlohmann::json::object());
        line["pieces"] = result.wanted;
        line["solved"] = result.solved;
        line["solver"] = result.taken;
        line["sheets"] = result.sheets_used;
        line["maps"] = result.maps;
        line["unplaced"] = result.unplaced;
        line["valid"] = result.problem.empty();
        if (!result.problem.empty()) {
            line["problem"] = result.problem;
        }
        line["messages"] = result.messages;
        line["iterations"] = result.iterations;
        line["own_lb"] = result.lower_bound;
        line["ms"] = ms;
        line["cpu_ms"] = result.cpu_ms;
        std::cout << line.dump() << std::endl;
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
