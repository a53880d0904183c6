/*
 * The reports page widget. FillList fills the list from ListedReports and remembers the folder.
 * Row changes call Describe, which reads the entry's description from that folder. The button
 * emits showRequested with the chosen entry, and activating an item clicks the button, so both
 * paths share its enabled state and its empty-selection check.
 */
#include "reports_page.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "report_list.h"

namespace Kerfmate {

TReportsPage::TReportsPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reportsPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    auto* body = new QHBoxLayout;

    auto* left = new QVBoxLayout;
    auto* caption = new QLabel(QStringLiteral("Отчеты"), this);
    caption->setObjectName(QStringLiteral("reportsCaptionLabel"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    // The list takes the spare height of the left column (stretch 1).
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("reportsListWidget"));
    list_->setMinimumWidth(280);
    left->addWidget(caption);
    left->addWidget(list_, 1);
    // Stretches 2 and 3 give the list two fifths of the width and the description three fifths.
    body->addLayout(left, 2);

    description_box_ = new QGroupBox(QStringLiteral("Описание отчета"), this);
    description_box_->setObjectName(QStringLiteral("descriptionGroupBox"));
    auto* box_layout = new QVBoxLayout(description_box_);
    description_ = new QLabel(description_box_);
    description_->setObjectName(QStringLiteral("descriptionLabel"));
    description_->setWordWrap(true);
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box_layout->addWidget(description_, 1);
    body->addWidget(description_box_, 3);
    outer->addLayout(body, 1);

    auto* buttons = new QHBoxLayout;
    show_button_ = new QPushButton(QStringLiteral("Показать отчет"), this);
    show_button_->setObjectName(QStringLiteral("showReportButton"));
    show_button_->setMinimumSize(160, 32);
    show_button_->setToolTip(QStringLiteral("Подготовить выбранный отчет и показать его"));
    buttons->addStretch(1);
    buttons->addWidget(show_button_);
    outer->addLayout(buttons);

    // Choosing a row refreshes the description.
    connect(list_, &QListWidget::currentRowChanged, this, &TReportsPage::Describe);
    connect(show_button_, &QPushButton::clicked, this, [this] {
        // With nothing chosen, no signal is sent.
        if (!SelectedReport().isEmpty()) {
            emit showRequested(SelectedReport());
        }
    });
    // Activation goes through click, which does nothing while the button is disabled.
    connect(list_, &QListWidget::itemActivated, this, [this] { show_button_->click(); });
}

void TReportsPage::FillList(const QString& folder, bool in_production) {
    folder_ = folder;
    // Signals are blocked while the list is rebuilt, so clear and addItems do not call Describe.
    // The earlier blocking state is restored rather than forced off.
    const bool blocked = list_->blockSignals(true);
    list_->clear();
    list_->addItems(ListedReports(folder, in_production));
    list_->blockSignals(blocked);
    // An empty folder hides the description and disables the button.
    description_box_->setVisible(list_->count() > 0);
    show_button_->setEnabled(list_->count() > 0);
    if (list_->count() > 0) {
        list_->setCurrentRow(0);
        // Describe is also called directly, so the description is shown even if setCurrentRow
        // emits no change.
        Describe(0);
    } else {
        description_->clear();
    }
}

void TReportsPage::Describe(int row) {
    // Cleared first, so a row out of range, including -1 when nothing is chosen, leaves it empty.
    description_->clear();
    if (row < 0 || row >= list_->count()) {
        return;
    }
    // Reads from the folder of the last FillList.
    description_->setText(ReportDescription(folder_, list_->item(row)->text()));
}

QString TReportsPage::SelectedReport() const {
    const QListWidgetItem* item = list_->currentItem();
    // No current item gives an empty string, which the button handler treats as no choice.
    return item == nullptr ? QString() : item->text();
}

}  // namespace Kerfmate
