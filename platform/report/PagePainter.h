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

// Text measured once, in micrometres, with the font's own metrics: every device
// breaks lines the same way.
Micrometres textWidth(const QString& text, const FontSpec& font);
Micrometres lineHeight(const FontSpec& font);
// Lines of `text` broken at word boundaries to fit `width`.
QStringList wrapText(const QString& text, const FontSpec& font, Micrometres width);

}  // namespace report
