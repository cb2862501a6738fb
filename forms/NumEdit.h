#pragma once

#include <QLineEdit>

#include <cstdint>
#include <functional>

#include "platform/db/Decimal.h"

// A single-line edit box for numbers. The text is its only state: `value()` is
// parsed from it on every read. With the focus it shows the plain fixed text;
// without, it draws the value formatted, with thousands separators if wanted. It
// filters keystrokes to digits, one decimal separator and the minus sign, limits
// the digits after the separator, and can check a range when the focus leaves.
class TNumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TNumEdit(QWidget* parent = nullptr);

    double value() const;
    void setValue(double value);

    std::uint8_t decimals() const { return FDecimals; }
    void setDecimals(std::uint8_t decimals);

    Qt::Alignment numberAlignment() const { return FAlignment; }
    void setNumberAlignment(Qt::Alignment alignment);

    bool showSeparator() const { return FShowSeparator; }
    void setShowSeparator(bool show);

    double minValue() const { return FMinValue; }
    void setMinValue(double value) { FMinValue = value; }
    double maxValue() const { return FMaxValue; }
    void setMaxValue(double value) { FMaxValue = value; }

    // Called when the range check fails as the focus leaves; without it, a beep.
    std::function<void(TNumEdit*)> OnOutOfRange;
    // Sees each typed character first and may clear it (the edit's OnKeyPress).
    std::function<void(QChar&)> OnKeyPress;

    // The text drawn while the control has no focus.
    QString displayText() const;

signals:
    void entered();
    // The focus left and the range check passed.
    void exited();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The text's number with every digit typed (value() is its nearest double).
    db::Decimal exactValue() const;
    QString fixedText() const;
    bool allSelected() const;
    bool rangeCheckPasses() const;
    // The four steps that a typed character goes through; returns it, or a null
    // character when it is consumed or rejected.
    QChar filterKey(QChar key);
    QChar reject();
    int visibleTextWidth() const;
    void editKeepingTextInView(QKeyEvent* event);

    Qt::Alignment FAlignment = Qt::AlignRight;
    std::uint8_t FDecimals = 2;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool FShowSeparator = true;
    bool focusedByClick_ = false;
};
