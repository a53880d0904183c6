/*
 * Builds the due-date pop-up: a calendar in the Russian locale, with Monday first and a grid,
 * above a right-aligned row of OK and Cancel buttons. It opens on the given date. The caller runs
 * it as a dialog and reads the date with SelectedDate once it is accepted.
 */
#include "calendar_form.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace Kerfmate {

TCalendarForm::TCalendarForm(const QDate& date, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("calendarForm"));
    setWindowTitle(QStringLiteral("Дата сдачи"));
    calendar_ = new QCalendarWidget(this);
    calendar_->setObjectName(QStringLiteral("calendarWidget"));
    calendar_->setLocale(QLocale(QLocale::Russian, QLocale::Russia));
    calendar_->setFirstDayOfWeek(Qt::Monday);
    calendar_->setGridVisible(true);
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setSelectedDate(date);
    // Activating a date (double-click or Enter in the calendar) accepts the dialog at once, the
    // same as OK.
    connect(calendar_, &QCalendarWidget::activated, this, &QDialog::accept);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // Passing this makes the vertical layout the dialog's own, and the button row is nested inside
    // it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(calendar_);
    layout->addLayout(buttons);
}

// This reads the widget live, so after Cancel it returns the last date clicked, not necessarily
// the opening one.
QDate TCalendarForm::SelectedDate() const {
    return calendar_->selectedDate();
}

void TCalendarForm::SetSelectedDate(const QDate& date) {
    calendar_->setSelectedDate(date);
}

}  // namespace Kerfmate
