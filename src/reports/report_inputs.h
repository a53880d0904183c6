#pragma once

#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <vector>

#include "cutter.h"
#include "cutting_list.h"
#include "label_format.h"
#include "order_entries.h"

namespace Kerfmate {

// What the reports are made from: the databases, the jobs of the last
// cutting run, the orders of the cutting list and the open order. The main
// window and the command-line tool fill it alike.
struct ReportInputs {
    QSqlDatabase main;
    QSqlDatabase reporting;
    // One job per material of the last run, in the order of the maps page's
    // material selector; null or empty when nothing was cut.
    const std::vector<Vardel::TKZCutter>* jobs = nullptr;
    // The orders of the cutting list, in list order.
    std::vector<Vardel::DSOrder> orders;
    // The order open in the main window (-1: never saved).
    int32_t current_order_id = -1;
    // The view option "Помещать в отчет данные об обрезке листа".
    bool edge_trims = false;
    // Where the template files are looked up: the program's folder.
    QString template_folder;
    // How the label reports are printed.
    LabelFormat label_format;

    bool HasJobs() const { return jobs != nullptr && !jobs->empty(); }
};

// The orders of the cutting list (its entries of kind "order"), in list order.
std::vector<Vardel::DSOrder> CuttingListOrders(const Vardel::CuttingList& list);

}  // namespace Kerfmate
