/*
 * Helpers for a QListWidget whose lines carry check boxes; they work only on each line's text and
 * check state.
 */
#include "check_list.h"

#include <QListWidget>

namespace Kerfmate {

void FillCheckList(QListWidget* list, const QStringList& names) {
    // Earlier lines are removed before the new names are added.
    list->clear();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

QStringList CheckedTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked) {
            texts << list->item(i)->text();
        }
    }
    return texts;
}

void SetAllChecked(QListWidget* list, bool checked) {
    for (int i = 0; i < list->count(); ++i) {
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

// Only checks lines: lines not named keep their state, names missing from the list are ignored,
// and every line with a matching text is checked.
void CheckTexts(QListWidget* list, const QStringList& names) {
    for (int i = 0; i < list->count(); ++i) {
        if (names.contains(list->item(i)->text())) {
            list->item(i)->setCheckState(Qt::Checked);
        }
    }
}

}  // namespace Kerfmate
