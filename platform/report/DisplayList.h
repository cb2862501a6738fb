#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace report {

// Geometry in whole micrometres: no accumulated floating point, the same numbers
// on screen, printer and PDF.
using Micrometres = std::int64_t;
constexpr Micrometres fromMillimetres(double millimetres) {
    return static_cast<Micrometres>(millimetres * 1000.0 + (millimetres < 0 ? -0.5 : 0.5));
}

struct Box {
    Micrometres x = 0;
    Micrometres y = 0;
    Micrometres width = 0;
    Micrometres height = 0;
};

// "Arial" is drawn with Liberation Sans, its metric-compatible stand-in.
struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
};

enum class HorizontalAlignment { Left, Centre, Right };

// Page primitives, device-independent; a page owns its primitives.
struct TextItem {
    Box box;
    QString text;
    FontSpec font;
    QColor colour = Qt::black;
    HorizontalAlignment alignment = HorizontalAlignment::Left;
    bool transparent = true;
    QColor background = Qt::white;
};

struct LineItem {
    Micrometres x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Micrometres weight = 250;  // a quarter millimetre
    QColor colour = Qt::black;
};

struct RectItem {
    Box box;
    QColor fill = Qt::lightGray;
};

struct ImageItem {
    Box box;
    std::shared_ptr<const QImage> image;
    bool keepAspectRatio = true;
};

using PageItem = std::variant<TextItem, LineItem, RectItem, ImageItem>;

struct PageSize {
    Micrometres width = fromMillimetres(210);  // A4 portrait
    Micrometres height = fromMillimetres(297);
};

struct Page {
    PageSize size;
    std::vector<PageItem> items;
};

}  // namespace report
