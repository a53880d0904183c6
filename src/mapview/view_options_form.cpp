/*
 * Edits the map view, colour and report options, plus advice-panel settings on a tab that stays
 * hidden. The constructor builds the four pages and LoadControls copies the records into the
 * controls. Pending colours and the advice font and colour are kept in the form's own members
 * rather than in the records, until accept runs WriteControls and writes every control back;
 * "Отмена" leaves both records as they were. A stored choice or placement with no matching control
 * is kept unchanged on write.
 */
#include "view_options_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "font_style.h"
#include "qt_canvas.h"
#include "user_dialogs.h"

namespace Kerfmate {

namespace {

// The stored font name holds at most 99 characters and 99 bytes.
constexpr qsizetype kFontNameLimit = 99;

// Shortens a name first to 99 UTF-16 units and then one unit at a time until its UTF-8 form fits
// in 99 bytes. For 60 Cyrillic letters (120 bytes), the result is 49 letters, or 98 bytes.
QString StoredFontName(const QString& family) {
    QString name = family.left(kFontNameLimit);
    while (name.toUtf8().size() > kFontNameLimit) {
        name.chop(1);
    }
    return name;
}

QCheckBox* CheckBox(const QString& caption, const QString& name, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

int Checked(const QCheckBox* box) {
    // The option records hold these flags as integers, so a checked box becomes 1 and an unchecked
    // one 0.
    return box->isChecked() ? 1 : 0;
}

// The index of the checked choice; a stored value outside the choices checks
// none of them and is kept.
int32_t ChoiceIndex(const QButtonGroup* group, int32_t stored) {
    // checkedId() is -1 when no button in the group is checked.
    return group->checkedId() >= 0 ? group->checkedId() : stored;
}

void CheckChoice(QButtonGroup* group, int32_t index) {
    // button() returns null for an id not in the group, which is how an out-of-range stored value
    // ends up with no choice checked.
    if (QAbstractButton* button = group->button(index)) {
        button->setChecked(true);
    }
}

}  // namespace

TViewOptionsForm::TViewOptionsForm(Vardel::ViewOptions& view, Vardel::ColorOptions& colors,
                                   UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), view_(view), colors_(colors), dialogs_(dialogs) {
    setObjectName(QStringLiteral("viewOptionsForm"));
    setWindowTitle(QStringLiteral("Настройка параметров отображения"));

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pagesTabWidget"));
    pages_->addTab(MakeMapsPage(), QStringLiteral("Отображение карт раскроя"));
    pages_->addTab(MakeColorsPage(), QStringLiteral("Настройки цвета"));
    pages_->addTab(MakeReportPage(), QStringLiteral("Настройки отчета"));
    pages_->addTab(MakeInterfacePage(), QStringLiteral("Интерфейс программы"));
    // The interface page is built and hidden, but LoadControls and WriteControls still carry its
    // values through unchanged unless they are edited.
    pages_->setTabVisible(kInterfacePage, false);
    // The window is made wide enough for every page's tab to show whole.
    pages_->tabBar()->setUsesScrollButtons(false);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("okButton"));
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &TViewOptionsForm::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);

    // Has to run after every page is built, since it fills controls on all of them.
    LoadControls();
}

QFont TViewOptionsForm::AdviceFont(const Vardel::AdvicePanelOptions& panel) {
    // A stored size of zero or less falls back to 12 points; each style flag sets the matching
    // font attribute.
    QFont font(QString::fromStdString(panel.font_name), panel.font_size > 0 ? panel.font_size : 12);
    font.setBold((panel.font_style & Vardel::font_bold) != 0);
    font.setItalic((panel.font_style & Vardel::font_italic) != 0);
    font.setUnderline((panel.font_style & Vardel::font_underline) != 0);
    font.setStrikeOut((panel.font_style & Vardel::font_strike_out) != 0);
    return font;
}

uint8_t TViewOptionsForm::FontStyle(const QFont& font) {
    // The reverse of AdviceFont: each font attribute that is set adds its flag, so a bold italic
    // font gives font_bold | font_italic.
    uint8_t style = 0;
    if (font.bold()) {
        style |= Vardel::font_bold;
    }
    if (font.italic()) {
        style |= Vardel::font_italic;
    }
    if (font.underline()) {
        style |= Vardel::font_underline;
    }
    if (font.strikeOut()) {
        style |= Vardel::font_strike_out;
    }
    return style;
}

QWidget* TViewOptionsForm::MakeMapsPage() {
    auto* page = new QWidget(pages_);
    page->setObjectName(QStringLiteral("mapsPage"));
    show_sizes_ =
        CheckBox(QStringLiteral("Указывать размеры"), QStringLiteral("showSizesCheckBox"), page);
    show_names_ = CheckBox(QStringLiteral("Указывать название изделия"),
                           QStringLiteral("showNamesCheckBox"), page);
    // The detail number is stored with the options, but the drawing does not
    // use it, so its box stays hidden.
    show_detail_number_ = CheckBox(QStringLiteral("Указывать номер детали"),
                                   QStringLiteral("showDetailNumberCheckBox"), page);
    // The hidden box is still loaded and written back, so the stored value passes through
    // unchanged.
    show_detail_number_->hide();
    hatch_remainders_ = CheckBox(QStringLiteral("Заштриховывать остатки"),
                                 QStringLiteral("hatchRemaindersCheckBox"), page);
    show_remainder_word_ = CheckBox(QStringLiteral("Отображать слово \"Остаток\""),
                                    QStringLiteral("showRemainderWordCheckBox"), page);

    // The layout must exist before the AddChoice calls below, because AddChoice adds its box to
    // page->layout() cast to QVBoxLayout.
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(show_sizes_);
    layout->addWidget(show_names_);
    layout->addWidget(show_detail_number_);
    layout->addWidget(hatch_remainders_);
    layout->addWidget(show_remainder_word_);
    coloring_ =
        AddChoice(page, QStringLiteral("Выделение деталей"), QStringLiteral("coloringGroupBox"),
                  {QStringLiteral("Не выделять цветом"), QStringLiteral("Контур детали"),
                   QStringLiteral("Заливка цветом")});
    info_mode_ =
        AddChoice(page, QStringLiteral("Подписи деталей"), QStringLiteral("infoModeGroupBox"),
                  {QStringLiteral("Полная информация только на одной детали на карте"),
                   QStringLiteral("Полная информация на каждой детали")});
    color_by_order_ =
        AddChoice(page, QStringLiteral("Цвет деталей"), QStringLiteral("colorByOrderGroupBox"),
                  {QStringLiteral("Каждый тип детали своим цветом"),
                   QStringLiteral("Все детали внутри заказа одним цветом")});
    layout->addStretch();
    return page;
}

// Button ids equal the item positions, so the checked id is the stored option value. chopped(8)
// removes the "GroupBox" suffix from the name, so "coloringGroupBox" gives buttons named
// "coloringRadioButton0" and so on.
QButtonGroup* TViewOptionsForm::AddChoice(QWidget* page, const QString& title, const QString& name,
                                          const QStringList& items) {
    auto* box = new QGroupBox(title, page);
    box->setObjectName(name);
    auto* group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items.at(i), box);
        radio->setObjectName(QStringLiteral("%1RadioButton%2").arg(name.chopped(8)).arg(i));
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    static_cast<QVBoxLayout*>(page->layout())->addWidget(box);
    return group;
}

QWidget* TViewOptionsForm::MakeColorsPage() {
    auto* page = new QWidget(pages_);
    page->setObjectName(QStringLiteral("colorsPage"));
    auto* form = new QFormLayout;
    // Each picker is a member, so the reference captured in the click lambda stays valid for as
    // long as the button exists.
    const auto add_picker = [&](ColorPicker& picker, const QString& caption, const QString& name) {
        picker.button = new QPushButton(page);
        picker.button->setObjectName(name);
        picker.button->setMinimumWidth(110);
        picker.button->setToolTip(caption);
        connect(picker.button, &QPushButton::clicked, this, [this, &picker] { PickColor(picker); });
        form->addRow(caption, picker.button);
    };
    add_picker(deleted_color_, QStringLiteral("Удаленные области"),
               QStringLiteral("deletedColorButton"));
    add_picker(font_color_, QStringLiteral("Цвет шрифта"), QStringLiteral("fontColorButton"));
    add_picker(free_background_, QStringLiteral("Задний фон свободных областей"),
               QStringLiteral("freeBackgroundColorButton"));
    add_picker(free_hatch_, QStringLiteral("Цвет закраски свободных областей"),
               QStringLiteral("freeHatchColorButton"));
    add_picker(cut_color_, QStringLiteral("Цвет реза"), QStringLiteral("cutColorButton"));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget* TViewOptionsForm::MakeReportPage() {
    auto* page = new QWidget(pages_);
    page->setObjectName(QStringLiteral("reportPage"));
    report_edge_trims_ = CheckBox(QStringLiteral("Помещать в отчет данные об обрезке листа"),
                                  QStringLiteral("reportEdgeTrimsCheckBox"), page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(report_edge_trims_);
    layout->addStretch();
    return page;
}

QWidget* TViewOptionsForm::MakeInterfacePage() {
    auto* page = new QWidget(pages_);
    page->setObjectName(QStringLiteral("interfacePage"));
    advice_placement_ = new QComboBox(page);
    advice_placement_->setObjectName(QStringLiteral("advicePlacementComboBox"));
    advice_placement_->addItems({QStringLiteral("Вверху"), QStringLiteral("Внизу")});
    font_sample_ = new QLabel(QStringLiteral("Шрифт"), page);
    font_sample_->setObjectName(QStringLiteral("fontSampleLabel"));
    auto* choose = new QPushButton(QStringLiteral("Выбрать"), page);
    choose->setObjectName(QStringLiteral("chooseFontButton"));
    connect(choose, &QPushButton::clicked, this, &TViewOptionsForm::ChooseSampleFont);

    auto* font_row = new QHBoxLayout;
    font_row->addWidget(font_sample_, 1);
    font_row->addWidget(choose);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(advice_placement_);
    layout->addLayout(font_row);
    layout->addStretch();
    return page;
}

void TViewOptionsForm::SetPickerColor(ColorPicker& picker, const QColor& color) {
    // Only the picker's colour changes here; the record gets it in WriteControls.
    picker.color = color;
    // A framed swatch, so that a white colour shows on the button too.
    QPixmap swatch(80, 14);
    swatch.fill(color);
    QPainter frame(&swatch);
    frame.setPen(Qt::darkGray);
    // The rect is shrunk by one pixel on the right and bottom so that the frame's last row and
    // column still fall inside the 80 x 14 pixmap.
    frame.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    frame.end();
    picker.button->setIcon(QIcon(swatch));
    picker.button->setIconSize(swatch.size());
}

void TViewOptionsForm::PickColor(ColorPicker& picker) {
    // A cancelled colour dialog returns no value, and the picker keeps its colour.
    if (const std::optional<QColor> color = dialogs_.ChooseColor(this, picker.color)) {
        SetPickerColor(picker, *color);
    }
}

void TViewOptionsForm::ChooseSampleFont() {
    // A cancelled font dialog leaves sample_font_ and the sample as they were.
    if (const std::optional<QFont> font = dialogs_.ChooseFont(this, sample_font_)) {
        sample_font_ = *font;
        ShowSample();
    }
}

void TViewOptionsForm::ShowSample() {
    font_sample_->setFont(sample_font_);
    QPalette palette = font_sample_->palette();
    // The sample's text colour comes from the palette's WindowText role, since a QLabel draws its
    // text in that colour.
    palette.setColor(QPalette::WindowText, sample_color_);
    font_sample_->setPalette(palette);
}

void TViewOptionsForm::LoadControls() {
    // The dialog always opens on the maps page.
    pages_->setCurrentIndex(kMapsPage);
    show_sizes_->setChecked(view_.show_sizes != 0);
    show_names_->setChecked(view_.show_names != 0);
    show_detail_number_->setChecked(view_.show_detail_number != 0);
    hatch_remainders_->setChecked(view_.hatch_remainders != 0);
    show_remainder_word_->setChecked(view_.show_remainder_word != 0);
    CheckChoice(coloring_, view_.coloring);
    CheckChoice(info_mode_, view_.info_mode);
    CheckChoice(color_by_order_, view_.color_by_order);
    report_edge_trims_->setChecked(view_.report_edge_trims != 0);

    SetPickerColor(deleted_color_, ToQColor(colors_.deleted_color));
    SetPickerColor(font_color_, ToQColor(colors_.font_color));
    SetPickerColor(free_background_, ToQColor(colors_.free_background));
    SetPickerColor(free_hatch_, ToQColor(colors_.free_hatch));
    SetPickerColor(cut_color_, ToQColor(colors_.cut_color));

    const Vardel::AdvicePanelOptions& panel = view_.advice_panel;
    // Only placements 0 and 1 select an item; any other stored value leaves the box empty at -1,
    // and WriteControls then keeps the stored value.
    advice_placement_->setCurrentIndex(
        panel.placement == 0 || panel.placement == 1 ? panel.placement : -1);
    sample_font_ = AdviceFont(panel);
    sample_color_ = ToQColor(panel.font_color);
    ShowSample();
}

void TViewOptionsForm::WriteControls() {
    view_.show_sizes = Checked(show_sizes_);
    view_.show_names = Checked(show_names_);
    view_.show_detail_number = Checked(show_detail_number_);
    view_.hatch_remainders = Checked(hatch_remainders_);
    view_.show_remainder_word = Checked(show_remainder_word_);
    // Each group writes the checked id, or keeps the stored value when no button is checked.
    view_.coloring = ChoiceIndex(coloring_, view_.coloring);
    view_.info_mode = ChoiceIndex(info_mode_, view_.info_mode);
    view_.color_by_order = ChoiceIndex(color_by_order_, view_.color_by_order);
    view_.report_edge_trims = Checked(report_edge_trims_);

    colors_.deleted_color = FromQColor(deleted_color_.color);
    colors_.font_color = FromQColor(font_color_.color);
    colors_.free_background = FromQColor(free_background_.color);
    colors_.free_hatch = FromQColor(free_hatch_.color);
    colors_.cut_color = FromQColor(cut_color_.color);

    Vardel::AdvicePanelOptions& panel = view_.advice_panel;
    panel.font_name = StoredFontName(sample_font_.family()).toStdString();
    // pointSize() is -1 for a font sized in pixels, so in that case the stored size is left as it
    // was.
    if (sample_font_.pointSize() > 0) {
        panel.font_size = sample_font_.pointSize();
    }
    panel.font_color = FromQColor(sample_color_);
    panel.font_style = FontStyle(sample_font_);
    // With no item selected, the stored placement is kept.
    if (advice_placement_->currentIndex() >= 0) {
        panel.placement = advice_placement_->currentIndex();
    }
}

void TViewOptionsForm::accept() {
    // The records are written before QDialog::accept, so they already hold the new values by the
    // time the caller's exec() returns.
    WriteControls();
    QDialog::accept();
}

}  // namespace Kerfmate
