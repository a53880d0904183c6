/*
 * Presents an OrderHeader, held by reference, as a Qt table of one row and seven columns. data
 * gives the text of a column for the display and edit roles. setData writes typed text or a QDate
 * back into that header and emits dataChanged and then edited, but only when the value really
 * differs. The lock flag stops writes in setData and editing in flags. Reload repaints the whole
 * row after code changed the header directly.
 */
#include "order_header_model.h"

#include "russian_texts.h"

namespace Kerfmate {

OrderHeaderModel::OrderHeaderModel(OrderHeader& header, QObject* parent)
    : QAbstractTableModel(parent), header_(header) {}

void OrderHeaderModel::Reload() {
    // Spans columns 0 to kColumnCount - 1, that is 0 to 6, so every cell repaints; the row count
    // never changes, so no reset is needed.
    emit dataChanged(index(0, 0), index(0, kColumnCount - 1));
}

QString OrderHeaderModel::Text(int column) const {
    switch (column) {
        case kNo:
            return header_.number;
        case kName:
            return header_.name;
        case kCreation:
            return ShortDateText(header_.creation);
        case kCompletion:
            return ShortDateText(header_.completion);
        case kCustomer:
            return header_.customer;
        case kStatus:
            return header_.status;
        case kComment:
            return header_.comment;
        default:
            return QString();
    }
}

int OrderHeaderModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has the single row; any valid parent has no children, which keeps
    // the model a flat table.
    return parent.isValid() ? 0 : 1;
}

int OrderHeaderModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant OrderHeaderModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        return Text(index.column());
    }
    return {};
}

bool OrderHeaderModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // A locked model refuses every write, both from views and from code such as the due-date
    // calendar.
    if (locked_ || role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return false;
    }
    const int column = index.column();
    if (column == kCompletion || column == kCreation) {
        QDate& date = column == kCompletion ? header_.completion : header_.creation;
        // Writing the value already stored returns true and emits nothing, so edited only fires on
        // a real change.
        const QDate chosen = value.toDate();
        if (chosen == date) {
            return true;
        }
        date = chosen;
    } else {
        QString* field = nullptr;
        switch (column) {
            case kNo:
                field = &header_.number;
                break;
            case kName:
                field = &header_.name;
                break;
            case kCustomer:
                field = &header_.customer;
                break;
            case kStatus:
                field = &header_.status;
                break;
            case kComment:
                field = &header_.comment;
                break;
            default:
                // Any other column, kColumnCount included, has no field to write.
                return false;
        }
        // Any change counts, clearing a cell too, so that it is not lost.
        const QString text = value.toString();
        if (*field == text) {
            return true;
        }
        *field = text;
    }
    // Views repaint first, then listeners such as the page react to edited and mark the order
    // modified.
    emit dataChanged(index, index);
    emit edited(column);
    return true;
}

Qt::ItemFlags OrderHeaderModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int column = index.column();
    // Only the name, customer and comment can be typed; the other columns, the due date among
    // them, change only through setData called by code.
    if (!locked_ && (column == kName || column == kCustomer || column == kComment)) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

QVariant OrderHeaderModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Indexed by section, so the order must match the Column enum; the bounds check below keeps
    // the index inside the array.
    static const char* const kTitles[] = {"№",        "Наименование", "Дата приемки", "Дата сдачи",
                                          "Заказчик", "Статус",       "Примечание"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < kColumnCount) {
        return QString::fromUtf8(kTitles[section]);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

}  // namespace Kerfmate
