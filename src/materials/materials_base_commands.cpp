/*
 * Runs the window's commands that store or drop the waiting sheet fields: the warehouse menu
 * items, the reserves report, OK and closing. Document commands first take a half-typed grid cell
 * with SaveGrid, run, and reload the list when a document was stored. Report commands pass through
 * StoreBeforeReport, which may store the waiting fields by StoreWaiting. OK stores by
 * StoreWaiting, and closing asks in ConfirmClosing and deletes by TakeBackAdded; both end in
 * FinishResult, so the result is read from what is stored at that moment.
 */
#include <QAction>
#include <QTreeWidget>
#include <algorithm>

#include "dalayer.h"
#include "guarded_call.h"
#include "materials_base_form.h"
#include "materials_base_nodes.h"
#include "user_dialogs.h"

// The materials base: the commands of its menus, and when the waiting sheet
// fields are stored or dropped. Warehouse documents store their stock at
// once and leave the waiting fields waiting; reports read the database, so
// they run on what the window shows only after the waiting fields are
// stored; "OK" stores them, closing otherwise drops them after a question.

namespace Kerfmate {

using namespace MaterialsBaseNodes;

namespace {

// Joins the shown names of the given ids as «name», «name». Ids no longer shown are skipped, so
// for {3, 7} with only 3 shown as A the result is «A».
QString NamesOf(const MaterialEdits& edits, const std::vector<int32_t>& ids) {
    QStringList names;
    for (const int32_t id : ids) {
        if (const Vardel::SMaterialData* m = edits.Shown(id)) {
            names << QStringLiteral("«%1»").arg(QString::fromStdString(m->name));
        }
    }
    return names.join(QStringLiteral(", "));
}

}  // namespace

// An empty function disables the menu action and a non-empty one enables it. BuildMenus fills
// warehouse_actions_ for all eight commands, so each index has an action once the window is built.
void TMaterialsBase::SetWarehouseCommand(WarehouseCommand command,
                                         std::function<bool(QWidget*)> run) {
    const int index = static_cast<int>(command);
    warehouse_[index] = std::move(run);
    warehouse_actions_[index]->setEnabled(static_cast<bool>(warehouse_[index]));
}

void TMaterialsBase::WarehouseClick(WarehouseCommand command) {
    const int index = static_cast<int>(command);
    // While no command is given, a click does nothing.
    if (!warehouse_[index]) {
        return;
    }
    switch (command) {
        case WarehouseCommand::kIncome:
        case WarehouseCommand::kIssue:
        case WarehouseCommand::kWriteOff:
            // The typed cell is taken into the waiting fields before the document runs; the
            // document never stores them.
            SaveGrid();
            if (warehouse_[index](this)) {
                // The document changed the stock: the new counts are shown
                // beside the fields still waiting.
                ReloadMaterials();
            }
            return;
        case WarehouseCommand::kStockState:
        case WarehouseCommand::kOperations:
        case WarehouseCommand::kPurchase:
            // Reports read the database, so they run only when nothing is waiting or the waiting
            // fields were stored; a wrong field or a refusal ends the click here.
            if (!StoreBeforeReport()) {
                return;
            }
            break;
        // The archives run without storing or asking. Their return value, like the reports', is
        // ignored.
        case WarehouseCommand::kIncomeArchive:
        case WarehouseCommand::kOutcomeArchive:
            break;
    }
    warehouse_[index](this);
}

void TMaterialsBase::ReservationsReportClick() {
    if (reservations_report_ && StoreBeforeReport()) {
        reservations_report_(this);
    }
}

// Each problem of each waiting material gives a line, so a material with two wrong fields gives
// two lines. The node of the first such material is found by its name.
QStringList TMaterialsBase::WrongWaitingFields() {
    QStringList lines;
    QTreeWidgetItem* first = nullptr;
    for (const int32_t id : edits_.Waiting()) {
        const std::vector<FieldProblem> problems = edits_.Problems(id);
        if (problems.empty()) {
            continue;
        }
        const QString name = QString::fromStdString(edits_.Shown(id)->name);
        for (const FieldProblem& problem : problems) {
            lines << QStringLiteral("«%1»: %2").arg(name, problem.text);
        }
        if (first == nullptr) {
            first = MaterialNode(name);
        }
    }
    // The first of them is shown, its wrong fields marked.
    if (first != nullptr && first != current_node_) {
        // Selecting only when another node is current keeps NodeChosen from running again for the
        // node already shown.
        SelectNode(first);
    }
    return lines;
}

bool TMaterialsBase::StoreWaiting(const QString& refusal_head) {
    // A value still in a cell's editor is taken first, so it is checked and stored too.
    SaveGrid();
    const QStringList wrong = WrongWaitingFields();
    if (!wrong.isEmpty()) {
        dialogs_.Message(this, Caption::kInputError,
                         refusal_head + QLatin1Char('\n') + wrong.join(QLatin1Char('\n')));
        return false;
    }
    // Nothing is written while any waiting field is wrong; otherwise all waiting materials are
    // written together and then marked as stored.
    SaveMaterialParameters(db_, edits_.ToStore());
    edits_.MarkStored();
    return true;
}

bool TMaterialsBase::StoreBeforeReport() {
    SaveGrid();
    const std::vector<int32_t> waiting = edits_.Waiting();
    // With nothing waiting, the report runs without a question.
    if (waiting.empty()) {
        return true;
    }
    const QString head = QStringLiteral("Отчет не построен: изменения материалов не сохранены.");
    if (const QStringList wrong = WrongWaitingFields(); !wrong.isEmpty()) {
        dialogs_.Message(this, Caption::kInputError,
                         head + QLatin1Char('\n') + wrong.join(QLatin1Char('\n')));
        return false;
    }
    // Any answer but OK leaves the fields waiting and keeps the report from running.
    if (dialogs_.Ask(this, Caption::kConfirm,
                     QStringLiteral("Отчет строится по данным, сохраненным в базе, а изменения "
                                    "материалов %1 еще не сохранены.\nСохранить их и построить "
                                    "отчет?")
                         .arg(NamesOf(edits_, waiting)),
                     DialogButtons::OkCancel) != DialogAnswer::Ok) {
        return false;
    }
    // StoreWaiting checks again, with the same head should it still refuse.
    return StoreWaiting(head);
}

void TMaterialsBase::FinishResult() {
    changed_ids_ = edits_.StoredChanges();
    // The tag is 1 exactly when some stored change is listed, so ResultTag() and ChangedIds()
    // agree.
    result_tag_ = changed_ids_.empty() ? 0 : 1;
}

void TMaterialsBase::OkClick() {
    if (!StoreWaiting(QStringLiteral("Изменения не сохранены. Исправьте:"))) {
        return;
    }
    FinishResult();
    // quiet_ keeps currentItemChanged from running NodeChosen while the nodes are deleted;
    // current_node_ is cleared afterwards because it pointed at one of them.
    ++quiet_;
    tree_->clear();
    --quiet_;
    current_node_ = nullptr;
    current_material_id_.reset();
    accept();
}

QStringList TMaterialsBase::AddedInUse() const {
    QStringList lines;
    // Only added materials still shown are looked up, and each one in use gives one InUseText
    // line.
    for (const int32_t id : added_materials_) {
        if (edits_.Shown(id) == nullptr) {
            continue;
        }
        if (const MaterialUse use = ReadMaterialUse(db_, id); use.InUse()) {
            lines << InUseText({use});
        }
    }
    return lines;
}

bool TMaterialsBase::ConfirmClosing() {
    // Unused added materials are deleted on closing, so their waiting fields are not listed as
    // lost. With material 5 added and unused and {5, 8} waiting, the question lists 8 as unsaved
    // and 5 as deleted.
    std::vector<int32_t> taken_back;
    for (const int32_t id : added_materials_) {
        if (edits_.Shown(id) != nullptr && !ReadMaterialUse(db_, id).InUse()) {
            taken_back.push_back(id);
        }
    }
    std::vector<int32_t> waiting;
    for (const int32_t id : edits_.Waiting()) {
        if (std::find(taken_back.begin(), taken_back.end(), id) == taken_back.end()) {
            waiting.push_back(id);
        }
    }
    const QStringList kept = AddedInUse();
    // With nothing lost, deleted or kept, the window closes without a question.
    if (waiting.empty() && taken_back.empty() && kept.isEmpty()) {
        return true;
    }
    QStringList lines = {QStringLiteral("Закрыть без сохранения?")};
    if (!waiting.empty()) {
        lines << QStringLiteral("Не будут сохранены изменения материалов %1.")
                     .arg(NamesOf(edits_, waiting));
    }
    if (!taken_back.empty()) {
        lines << QStringLiteral("Будут удалены добавленные материалы %1.")
                     .arg(NamesOf(edits_, taken_back));
    }
    if (!kept.isEmpty()) {
        lines << QStringLiteral("Останутся в базе добавленные материалы, которые уже используются:")
              << kept;
    }
    // Only Yes closes; No keeps the window open with every field still waiting.
    return dialogs_.Ask(this, Caption::kConfirm, lines.join(QLatin1Char('\n')),
                        DialogButtons::YesNo) == DialogAnswer::Yes;
}

void TMaterialsBase::TakeBackAdded() {
    // A group goes with its materials when none of them is used; the
    // materials of a group that stays go one by one when unused.
    for (const int32_t group : added_groups_) {
        DeleteGroup(db_, group);
    }
    // The list is read again after the groups go, so materials deleted with their groups are no
    // longer shown and are skipped below.
    ReloadMaterials();
    for (const int32_t id : added_materials_) {
        if (edits_.Shown(id) != nullptr) {
            DeleteMaterial(db_, id);
        }
    }
    added_groups_.clear();
    added_materials_.clear();
    ReloadMaterials();
}

void TMaterialsBase::reject() {
    RunGuarded(dialogs_, this, [this] {
        // The typed cell is taken first, so ConfirmClosing counts it among the waiting fields.
        SaveGrid();
        if (!ConfirmClosing()) {
            return;
        }
        // The window stops showing a material before the added ones are deleted, and FinishResult
        // reads what is stored after the deletion.
        ShowNoMaterial();
        TakeBackAdded();
        FinishResult();
        QDialog::reject();
    });
}

}  // namespace Kerfmate
