#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace ui {

// A framed group of radio buttons laid out in columns, read and set by the
// index of the chosen item (-1: none). `changed` comes whenever the index
// changes, by the user or by code.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, int columns,
               QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    int count() const;
    void setItemText(int index, const QString& text);

signals:
    void changed(int index);

private:
    QButtonGroup* buttons_;
};

}  // namespace ui
