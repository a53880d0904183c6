#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace Kerfmate {

// The pop-up calendar of the order header's due date.
class TCalendarForm : public QDialog {
    Q_OBJECT
public:
    explicit TCalendarForm(const QDate& date, QWidget* parent = nullptr);

    QDate SelectedDate() const;
    void SetSelectedDate(const QDate& date);

private:
    QCalendarWidget* calendar_ = nullptr;
};

}  // namespace Kerfmate
