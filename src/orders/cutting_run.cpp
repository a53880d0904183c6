/*
 * Turns the cutting list into one cutting job per material, then builds and solves those jobs,
 * with no windows involved. PrepareCuttingRun fills the work table and refuses the whole run if
 * any material is missing from the catalog. Otherwise it reads each material's details and sheets,
 * dropping whatever is beyond the job limits and collecting it into one message. RunSolverChoice,
 * BuildJobs and SolveJobs are then called on the prepared inputs in that order. RunQuestions
 * carries the dialogs for every job of one run, so a material-lack answer given for one job is
 * reused by the later jobs.
 */
#include "cutting_run.h"

#include <QStringList>
#include <algorithm>

#include "cutting_work_table.h"
#include "dalayer.h"
#include "job_limits.h"
#include "sheet_check.h"
#include "sheet_list.h"

namespace Kerfmate {

namespace {

bool SideWithinLimits(int64_t side) {
    return side >= Vardel::kMinSideMm && side <= Vardel::kMaxSideMm;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// What keeps a material's sheet from being cut (sizes beyond the limits, a
// wrong kerf or trim), naming the field; "" when nothing does.
QString SheetProblemText(const Vardel::SMaterialData& m) {
    QStringList texts;
    for (const Vardel::SheetProblem& problem : Vardel::SheetProblems(m)) {
        texts << Q(problem.text);
    }
    return texts.join(QStringLiteral("; "));
}

// The message naming everything left out, with the limits.
QString LeftOutMessage(const QStringList& lines) {
    if (lines.isEmpty()) {
        return {};
    }
    return QStringLiteral(
               "Не переданы в раскрой (не указан материал, размеры или количество вне "
               "допустимых пределов):\n") +
           lines.join(QLatin1Char('\n')) +
           QStringLiteral("\n\nДлина и ширина — от %1 до %2 мм, количество — до %3 шт.")
               .arg(Vardel::kMinSideMm)
               .arg(Vardel::kMaxSideMm)
               .arg(Vardel::kMaxPieceCount);
}

// The sheets of one material, in sheet-list order. A stock larger than any
// job can use is cut down: a job never needs more sheets than it has pieces.
std::vector<Vardel::plane> MaterialSheets(const std::vector<Vardel::plane>& sheet_list,
                                          const Vardel::SMaterialData& material,
                                          QStringList& left_out) {
    std::vector<Vardel::plane> sheets;
    // Every sheet count is clamped so that all this material's sheets together stay within
    // kMaxPieceCount. For example, if the first sheet takes R-10 of the room R, the next sheet
    // gets at most 10, and any later sheet gets 0.
    int32_t room = Vardel::kMaxPieceCount;
    for (Vardel::plane sheet : sheet_list) {
        if (sheet.material_id != material.material_id) {
            continue;
        }
        // A sheet outside the size limits is reported and skipped, but the material's other sheets
        // are still used.
        if (!SideWithinLimits(sheet.width) || !SideWithinLimits(sheet.height)) {
            left_out.push_back(QStringLiteral("лист %1 x %2 (%3)")
                                   .arg(sheet.width)
                                   .arg(sheet.height)
                                   .arg(Q(sheet.material)));
            continue;
        }
        // A negative count becomes 0. Sheets clamped to 0 are still kept in the list.
        sheet.cnt = std::clamp(sheet.cnt, 0, room);
        room -= sheet.cnt;
        sheets.push_back(sheet);
    }
    return sheets;
}

std::vector<Vardel::DSDetail> MaterialDetails(const QSqlDatabase& db, const std::string& material,
                                              QStringList& left_out) {
    std::vector<Vardel::DSDetail> details;
    for (WorkTableDetail& row : WorkTableDetails(db, material)) {
        // The count is checked against the range 0..kMaxPieceCount, so a detail with count 0
        // passes this check. Any failing row is named with its material and left out of the job.
        if (!SideWithinLimits(row.width) || !SideWithinLimits(row.height) || row.cnt < 0 ||
            row.cnt > Vardel::kMaxPieceCount) {
            left_out.push_back(QStringLiteral("деталь \"%1\" (%2): %3 x %4, %5 шт.")
                                   .arg(Q(row.detail.name), Q(material))
                                   .arg(row.width)
                                   .arg(row.height)
                                   .arg(row.cnt));
            continue;
        }
        details.push_back(std::move(row.detail));
    }
    return details;
}

}  // namespace

PreparedRun PrepareCuttingRun(const QSqlDatabase& db, const Vardel::CuttingList& list,
                              const Vardel::OptimOptions& options,
                              const std::function<void()>& pump) {
    PreparedRun run;
    // The work table has to be filled first, because every later query (missing materials,
    // materials, details) reads it.
    FillWorkTable(db, list);

    const QStringList missing = MissingMaterials(db);
    // With a missing material nothing is prepared: jobs, materials and left_out all stay empty,
    // and the refusal lists every missing name.
    if (!missing.isEmpty()) {
        for (const QString& name : missing) {
            run.refusal +=
                QStringLiteral("Материал \"%1\" в базе данных не обнаружен. \n").arg(name);
        }
        run.refusal += QStringLiteral("Процесс прерван. \n");
        return run;
    }

    const std::vector<Vardel::plane> sheet_list = LoadSheetList(db);
    QStringList left_out;
    for (const std::string& name : WorkTableMaterials(db)) {
        // The pump is called at the start of each material, before its database reads, so a list
        // with N materials pumps N times.
        if (pump) {
            pump();
        }
        CuttingJob job;
        job.material = GetMaterialByName(db, name);
        job.options = options;
        job.stock_decision = Vardel::lack_cut_with_stock;
        if (const QString problem = SheetProblemText(job.material); !problem.isEmpty()) {
            left_out.push_back(QStringLiteral("материал \"%1\": %2").arg(Q(name), problem));
            continue;
        }
        // A material whose own count is zero or negative is cut virtually.
        job.virtual_cut = job.material.cnt <= 0;
        job.details = MaterialDetails(db, name, left_out);
        job.sheets = MaterialSheets(sheet_list, job.material, left_out);
        // What is still beyond a job's limits (the options, the pieces in
        // all) leaves the whole material out.
        if (const std::string problem = JobLimitProblem(job); !problem.empty()) {
            left_out.push_back(
                QStringLiteral("материал \"%1\" не раскроен: %2").arg(Q(name), Q(problem)));
            continue;
        }
        // A material with no usable details gets no job and no left-out line. Materials and jobs
        // are pushed together, so materials[i] always names jobs[i].
        if (!job.details.empty()) {
            run.materials.push_back(name);
            run.jobs.push_back(std::move(job));
        }
    }
    // A detail with no material at all belongs to no job.
    for (const WorkTableDetail& row : WorkTableDetailsWithoutMaterial(db)) {
        left_out.push_back(QStringLiteral("деталь \"%1\": не указан материал, %2 x %3, %4 шт.")
                               .arg(Q(row.detail.name))
                               .arg(row.width)
                               .arg(row.height)
                               .arg(row.cnt));
    }
    run.left_out = LeftOutMessage(left_out);
    return run;
}

Vardel::SolverChoice RunSolverChoice(const Vardel::SolverSettings& settings, bool person_chooses) {
    Vardel::SolverChoice choice;
    // Only "best" and "compare" are mapped explicitly; every other mode runs the built-in solver.
    // The time limit is copied whatever the mode.
    switch (settings.mode) {
        case Vardel::SolverSettings::best:
            choice.run = Vardel::SolverRun::best;
            break;
        case Vardel::SolverSettings::compare:
            choice.run = person_chooses ? Vardel::SolverRun::compare : Vardel::SolverRun::best;
            break;
        default:
            choice.run = Vardel::SolverRun::built_in;
            break;
    }
    choice.budget.time_limit_ms = settings.time_limit_ms;
    return choice;
}

std::vector<Vardel::TKZCutter> BuildJobs(const std::vector<CuttingJob>& inputs,
                                         const JobSettings& settings) {
    // The cutters are created up front and each one is set up in place, so jobs[i] always comes
    // from inputs[i].
    std::vector<Vardel::TKZCutter> jobs(inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SetUpCutter(inputs[i], settings, jobs[i]);
    }
    return jobs;
}

int RunQuestions::AskMaterialLack() {
    // The callback runs only while no answer is stored. Every later job of the run gets the stored
    // answer without being asked again.
    if (decision_ == kNotAsked) {
        decision_ = ask_();
    }
    return decision_;
}

std::vector<bool> SolveJobs(std::vector<Vardel::TKZCutter>& jobs, RunQuestions& questions,
                            const Vardel::ProgressCallback& progress,
                            const std::function<void(std::size_t)>& before_solve) {
    std::vector<bool> solved;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        // before_solve runs before the questions and the progress callback are attached, so it
        // sees the job as BuildJobs left it.
        if (before_solve) {
            before_solve(i);
        }
        Vardel::TKZCutter& job = jobs[i];
        job.SetDialogs(&questions);
        job.SetProgress(progress);
        // solved[i] always reports jobs[i], in the same order.
        solved.push_back(job.Solve());
        // The questions live for this run only.
        job.SetDialogs(nullptr);
    }
    return solved;
}

}  // namespace Kerfmate
