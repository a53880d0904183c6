#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace Kerfmate {

// "Штрихкод": a field a barcode scanner types into, ending with Enter, and a
// line under it saying what the code found or that it found nothing. The
// code stays selected after Enter, so that the next scan replaces it.
class BarcodeField : public QWidget {
    Q_OBJECT

public:
    explicit BarcodeField(const QString& tip, QWidget* parent = nullptr);

    QLineEdit* Edit() const { return edit_; }
    QLabel* ResultLabel() const { return result_; }
    // What the last code found (green), or why it found nothing (red).
    void ShowFound(const QString& text);
    void ShowMissing(const QString& text);

protected:
    // Enter ends a scan here: it never reaches the window's default button.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The code typed, spaces around it dropped; never empty.
    void Scanned(const QString& code);

private:
    QLineEdit* edit_ = nullptr;
    QLabel* result_ = nullptr;
};

}  // namespace Kerfmate
