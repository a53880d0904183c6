/*
 * Builds the preview shown before imported rows become details: a label saying where the rows came
 * from and how they were read, a read-only grid with one line per table row, a summary and the two
 * buttons. The constructor fills the grid from its own copy of the DetailTable, painting refused
 * rows red and listing their reasons in the last column. UsableRows later reads that same copy, so
 * the rows added are the ones the grid showed as usable.
 */
#include "detail_import_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Kerfmate {

namespace {

// Background for every cell of a row that cannot be used; kBadCell is the stronger shade, used
// only for the cells whose column has a problem.
const QColor kBadRow(0xFF, 0xD6, 0xD6);
const QColor kBadCell(0xFF, 0x9C, 0x9C);

// The grid's columns follow the table's, after the row number.
TDetailImportForm::Column GridColumn(ImportColumn column) {
    // The assertion checks the two ends of the run kName..kTexture, so reordering either enum
    // stops the build instead of putting problems in the wrong cells.
    static_assert(TDetailImportForm::kName == static_cast<int>(ImportColumn::kName) + 1 &&
                  TDetailImportForm::kTexture == static_cast<int>(ImportColumn::kTexture) + 1);
    return static_cast<TDetailImportForm::Column>(static_cast<int>(column) + 1);
}

// A tab has no visible glyph, so it is named in words; any other separator is shown in quotes,
// e.g. «;».
QString SeparatorName(QChar separator) {
    if (separator == u'\t') {
        return QStringLiteral("табуляция");
    }
    return QStringLiteral("«%1»").arg(separator);
}

}  // namespace

TDetailImportForm::TDetailImportForm(const DetailTable& table, const QString& source,
                                     const QString& default_material, QWidget* parent)
    : QDialog(parent), table_(table), default_material_(default_material) {
    setObjectName(QStringLiteral("detailImportForm"));
    setWindowTitle(QStringLiteral("Импорт деталей"));

    // For example "<source> (кодировка UTF-8, разделитель «;», первая строка - заголовок)"; the
    // encoding part is left out when the table's encoding is empty, as it is for pasted text.
    QString about = source;
    QStringList how;
    if (!table.encoding.isEmpty()) {
        how << QStringLiteral("кодировка %1").arg(table.encoding);
    }
    how << QStringLiteral("разделитель %1").arg(SeparatorName(table.separator));
    how << (table.header ? QStringLiteral("первая строка - заголовок")
                         : QStringLiteral("без заголовка: столбцы по порядку"));
    about += QStringLiteral(" (") + how.join(QStringLiteral(", ")) + QStringLiteral(")");
    auto* source_label = new QLabel(about, this);
    source_label->setObjectName(QStringLiteral("sourceLabel"));
    source_label->setWordWrap(true);

    grid_ = new QTableWidget(static_cast<int>(table.rows.size()), kColumnCount, this);
    grid_->setObjectName(QStringLiteral("importTableWidget"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Строка"), QStringLiteral("Наименование"),
                                      QStringLiteral("Длина"), QStringLiteral("Ширина"),
                                      QStringLiteral("Кол-во"), QStringLiteral("Материал"),
                                      QStringLiteral("Текстура"), QStringLiteral("Замечание")});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setWordWrap(false);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    const int widths[] = {55, 170, 60, 60, 55, 170, 65};
    for (int c = 0; c < kProblem; ++c) {
        grid_->setColumnWidth(c, widths[c]);
    }
    grid_->horizontalHeader()->setStretchLastSection(true);

    for (int r = 0; r < table.rows.size(); ++r) {
        const ImportedDetail& row = table.rows[r];
        // A size or count of 0 means the cell gave no valid number, so it is shown empty rather
        // than as 0; the problem loop below then puts the text actually read in its place.
        const auto number = [](int32_t value) {
            return value > 0 ? QString::number(value) : QString();
        };
        QString texts[kColumnCount];
        texts[kRow] = QString::number(row.source_row);
        texts[kName] = row.name;
        texts[kLength] = number(row.length);
        texts[kWidth] = number(row.width);
        texts[kCount] = number(row.count);
        texts[kMaterial] = row.material.isEmpty() ? default_material : row.material;
        texts[kTexture] = row.texture;
        QList<int> bad_columns;
        QStringList reasons;
        for (const ImportProblem& p : row.problems) {
            const Column column = GridColumn(p.column);
            texts[column] = p.read;
            bad_columns << column;
            // The cell shows what was read; the note says what is wrong.
            reasons << ImportColumnTitle(p.column) + QStringLiteral(": ") + p.why;
        }
        // For example "Длина: размер должен быть целым числом миллиметров; Количество: нет
        // значения"; a usable row has no problems, so its note stays empty.
        texts[kProblem] = reasons.join(QStringLiteral("; "));
        for (int c = 0; c < kColumnCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Every cell of a refused row carries the row's full problem text, so the reason shows
            // wherever the pointer rests; in a usable row only a material cell filled from the
            // default gets a tooltip.
            if (!row.Usable()) {
                item->setBackground(bad_columns.contains(c) ? kBadCell : kBadRow);
                item->setToolTip(row.ProblemText());
            } else if (c == kMaterial && row.material.isEmpty()) {
                item->setToolTip(QStringLiteral("Материал изделия по умолчанию"));
            }
            if (c == kRow || c == kLength || c == kWidth || c == kCount) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            grid_->setItem(r, c, item);
        }
    }

    const int usable = table.UsableCount();
    const int refused = static_cast<int>(table.rows.size()) - usable;
    QString summary = QStringLiteral("Будет добавлено деталей: %1.").arg(usable);
    if (refused > 0) {
        summary += QStringLiteral(
                       " Строк с ошибками: %1 - они отмечены красным и добавлены не "
                       "будут; исправьте их в таблице и повторите импорт, если они "
                       "нужны.")
                       .arg(refused);
    }
    summary_ = new QLabel(summary, this);
    summary_->setObjectName(QStringLiteral("summaryLabel"));
    summary_->setWordWrap(true);

    ok_ = new QPushButton(QStringLiteral("Добавить"), this);
    ok_->setObjectName(QStringLiteral("okButton"));
    // With no usable row "Добавить" stays disabled and the dialog can only be cancelled;
    // otherwise, as the default button, it is pressed by Enter.
    ok_->setEnabled(usable > 0);
    ok_->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(summary_, 1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(source_label);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(1100, 480);
}

// Reads the stored table, not the grid, which cannot be edited; rows keep the table's order and an
// empty material becomes the constructor's default, just as the grid displayed it.
QList<ImportedDetail> TDetailImportForm::UsableRows() const {
    QList<ImportedDetail> rows;
    for (const ImportedDetail& row : table_.rows) {
        if (row.Usable()) {
            rows.push_back(row);
            if (rows.back().material.isEmpty()) {
                rows.back().material = default_material_;
            }
        }
    }
    return rows;
}

}  // namespace Kerfmate
