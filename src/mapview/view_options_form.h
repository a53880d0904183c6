#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

#include "view_options.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace Kerfmate {

class UserDialogs;

// "Настройка параметров отображения": edits the view options and the map
// colours in place. The controls show the records when the window is made;
// "OK" writes every control back, "Отмена" leaves both records as they were.
// The colours and the advice panel's font are chosen through `dialogs`.
class TViewOptionsForm : public QDialog {
    Q_OBJECT
public:
    enum Page { kMapsPage, kColorsPage, kReportPage, kInterfacePage };

    TViewOptionsForm(Vardel::ViewOptions& view, Vardel::ColorOptions& colors, UserDialogs& dialogs,
                     QWidget* parent = nullptr);

    // Writes the controls into the records and closes with "OK".
    void accept() override;

    // The advice panel's font as the record gives it (the size in points,
    // 12 when the record has none) and the record's style bits of a font.
    static QFont AdviceFont(const Vardel::AdvicePanelOptions& panel);
    static uint8_t FontStyle(const QFont& font);

    QTabWidget* Pages() const { return pages_; }
    // The advice panel's font as the sample label shows it.
    QFont SampleFont() const { return sample_font_; }

private:
    // A colour picker: a button showing its colour that opens the colour
    // chooser when pressed.
    struct ColorPicker {
        QPushButton* button = nullptr;
        QColor color;
    };

    QWidget* MakeMapsPage();
    QWidget* MakeColorsPage();
    QWidget* MakeReportPage();
    QWidget* MakeInterfacePage();
    QButtonGroup* AddChoice(QWidget* page, const QString& title, const QString& name,
                            const QStringList& items);
    void SetPickerColor(ColorPicker& picker, const QColor& color);
    void PickColor(ColorPicker& picker);
    void ChooseSampleFont();
    void ShowSample();

    void LoadControls();
    void WriteControls();

    Vardel::ViewOptions& view_;
    Vardel::ColorOptions& colors_;
    UserDialogs& dialogs_;

    QTabWidget* pages_ = nullptr;
    QCheckBox* show_sizes_ = nullptr;
    QCheckBox* show_names_ = nullptr;
    QCheckBox* show_detail_number_ = nullptr;
    QCheckBox* hatch_remainders_ = nullptr;
    QCheckBox* show_remainder_word_ = nullptr;
    QButtonGroup* coloring_ = nullptr;
    QButtonGroup* info_mode_ = nullptr;
    QButtonGroup* color_by_order_ = nullptr;
    QCheckBox* report_edge_trims_ = nullptr;
    ColorPicker deleted_color_;
    ColorPicker font_color_;
    ColorPicker free_background_;
    ColorPicker free_hatch_;
    ColorPicker cut_color_;
    QComboBox* advice_placement_ = nullptr;
    QLabel* font_sample_ = nullptr;
    QFont sample_font_;
    QColor sample_color_;
};

}  // namespace Kerfmate
