/*
 * Sets up a fresh database pair in a temporary folder for each test, with the sample order already
 * cut. SetUp connects, loads the stored settings, finds the sample order and calls Cut. Cut can be
 * called again with other orders, and replaces list_ and jobs_. Inputs gathers the databases,
 * jobs, orders and settings for MakeReport, while Value and MapCount serve the tests' own checks.
 */
#pragma once

#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "cutting_run.h"
#include "main_dm.h"
#include "orders_table.h"
#include "report_inputs.h"
#include "sql_exec.h"

namespace Kerfmate::testing {

// A new database pair with the sample order cut as the program cuts it: the
// sample order the only entry of the cutting list, the stored settings, one
// job per material.
class CutSampleTest : public ::testing::Test {
protected:
    // The order matters: settings must be loaded before Cut reads view_, optim_ and colors_.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        dm_.Connect(dir_.path());
        dm_.LoadSettings(view_, optim_, colors_);
        sample_ = Value("SELECT order_id FROM orders WHERE sample_flag = 1").toInt();
        Cut({sample_});
    }

    // Cuts the orders together, as the cutting list holds them.
    void Cut(const std::vector<int>& order_ids) {
        list_.Clear();
        for (int id : order_ids) {
            list_.Append(std::make_unique<Vardel::DSOrder>(ToOrderEntry(*ReadOrder(db(), id))));
        }
        const PreparedRun run = PrepareCuttingRun(db(), list_, optim_);
        // A non-empty refusal means the run could not be prepared, and the test fails with the
        // reason.
        ASSERT_TRUE(run.refusal.isEmpty()) << run.refusal.toStdString();
        const JobSettings settings{&view_, &optim_, &colors_, &color_mode_};
        jobs_ = BuildJobs(run.jobs, settings);
        // The first callback answers every question with 0 and the second ignores messages, so
        // SolveJobs runs with no user.
        RunQuestions questions([] { return 0; }, [](const std::string&, const std::string&) {});
        SolveJobs(jobs_, questions, {});
    }

    ReportInputs Inputs(const QString& templates = {}) const {
        ReportInputs inputs;
        inputs.main = dm_.Main();
        inputs.reporting = dm_.Reporting();
        // Holds a pointer to jobs_, so the fixture must outlive the inputs.
        inputs.jobs = &jobs_;
        inputs.orders = CuttingListOrders(list_);
        inputs.current_order_id = sample_;
        // Any nonzero report_edge_trims setting turns the trims on.
        inputs.edge_trims = view_.report_edge_trims != 0;
        // An empty string falls back to the fixture's temporary folder.
        inputs.template_folder = templates.isEmpty() ? dir_.path() : templates;
        return inputs;
    }

    QSqlDatabase db() const { return dm_.Main(); }

    QVariant Value(const QString& sql, std::initializer_list<QVariant> values = {}) const {
        QSqlQuery query = RunSql(db(), sql, values);
        // Returns the first column of the first row, or a null QVariant when the query yields no
        // row.
        return query.next() ? query.value(0) : QVariant();
    }

    int MapCount() const {
        int maps = 0;
        for (const Vardel::TKZCutter& job : jobs_) {
            maps += job.MapCount();
        }
        return maps;
    }

    QTemporaryDir dir_;
    TMainDM dm_;
    Vardel::ViewOptions view_;
    Vardel::OptimOptions optim_;
    Vardel::ColorOptions colors_;
    int32_t color_mode_ = 0;
    Vardel::CuttingList list_;
    // Rebuilt by every call to Cut.
    std::vector<Vardel::TKZCutter> jobs_;
    // The order_id of the order whose sample_flag is 1.
    int sample_ = 0;
};

}  // namespace Kerfmate::testing
