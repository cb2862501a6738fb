#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "DisplayList.h"

class QPainter;
class QFont;

namespace report {

// The resolution pages are measured at: a device of this resolution draws them
// unscaled, with no transformation to carry for every text.
constexpr int kMeasuringDotsPerInch = 1200;

// The one painter of pages: the same drawing for the viewer, the printer and PDF.
// `dotsPerMillimetre` is the device's resolution.
void paintPage(const Page& page, QPainter& painter, double dotsPerMillimetre);

// The font a FontSpec draws with (Arial through Liberation Sans).
QFont fontFor(const FontSpec& spec);
// The same font at the measuring resolution, the size every device draws it
// at: whole pixels of kMeasuringDotsPerInch.
QFont measuringFontFor(const FontSpec& spec);
// That font's size in whole pixels of kMeasuringDotsPerInch.
int measuringPixelSize(const FontSpec& spec);

// Where a text item's lines go, in measuring units (dots of
// kMeasuringDotsPerInch from the page's top left corner). A plain line that
// fits its box is one line at its box's top, not clipped. Any other text is
// laid out in its box as Qt's painter lays out the text of a box, top-aligned:
// one line per line break, each aligned on its own, the lines that start
// below the box dropped, the rest clipped to the box.
struct PlacedLine {
    QString text;
    double x = 0;
    double baseline = 0;
};
struct TextPlacement {
    std::vector<PlacedLine> lines;
    bool clipped = false;
};
TextPlacement placeText(const TextItem& item);

// Text measured once, in micrometres, with the font's own metrics: every device
// breaks lines the same way.
Micrometres textWidth(const QString& text, const FontSpec& font);
Micrometres lineHeight(const FontSpec& font);
// Lines of `text` broken at word boundaries to fit `width`.
QStringList wrapText(const QString& text, const FontSpec& font, Micrometres width);

}  // namespace report
