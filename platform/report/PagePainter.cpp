#include "PagePainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <map>
#include <tuple>

namespace report {

namespace {

// Metrics are taken at a fixed high resolution and scaled to micrometres, so that
// measuring never depends on the target device.
constexpr double kMeasureDpi = 1200.0;
constexpr double kMicrometresPerInch = 25400.0;
constexpr double kMeasureUnit = kMicrometresPerInch / kMeasureDpi;  // micrometres

using FontKey = std::tuple<QString, double, bool, bool>;

FontKey keyOf(const FontSpec& spec) {
    return {spec.family, spec.pointSize, spec.bold, spec.italic};
}

// The font at the measuring resolution, made once per font for the thread.
const QFont& measuringFont(const FontSpec& spec) {
    thread_local std::map<FontKey, QFont> cache;
    auto it = cache.find(keyOf(spec));
    if (it == cache.end()) {
        QFont font = fontFor(spec);
        font.setPixelSize(static_cast<int>(std::lround(spec.pointSize * kMeasureDpi / 72.0)));
        it = cache.emplace(keyOf(spec), font).first;
    }
    return it->second;
}

// Font metrics are costly to build: one per font, kept for the thread.
const QFontMetricsF& metricsFor(const FontSpec& spec) {
    thread_local std::map<FontKey, QFontMetricsF> cache;
    auto it = cache.find(keyOf(spec));
    if (it == cache.end()) {
        it = cache.emplace(keyOf(spec), QFontMetricsF(measuringFont(spec))).first;
    }
    return it->second;
}

Micrometres toMicrometres(double measurePixels) {
    return static_cast<Micrometres>(std::lround(measurePixels * kMicrometresPerInch / kMeasureDpi));
}

Qt::Alignment qtAlignment(const TextItem& item) {
    switch (item.alignment) {
        case HorizontalAlignment::Left:
            return Qt::AlignLeft;
        case HorizontalAlignment::Centre:
            return Qt::AlignHCenter;
        case HorizontalAlignment::Right:
            return Qt::AlignRight;
    }
    return Qt::AlignLeft;  // no other value is written
}

// Draws one page's items with the painter scaled once to the measuring units:
// text is laid out in those units, so every device places each glyph where the
// measure said (no rounding of the font to whole device pixels, no line wider
// than its box). The font and the pen are set only when they change, so that a
// page carries no redundant graphics state.
class Drawer {
public:
    Drawer(QPainter& painter, double scale) : painter_(painter), scale_(scale) {}

    void operator()(const TextItem& item) {
        if (!item.transparent) {
            painter_.fillRect(rect(item.box), item.background);
        }
        const QFont& font = measuringFont(item.font);
        if (&font != font_) {
            painter_.setFont(font);
            font_ = &font;
        }
        usePen(item.colour, 0);
        painter_.drawText(rect(item.box), static_cast<int>(Qt::AlignTop | qtAlignment(item)),
                          item.text);
    }

    void operator()(const LineItem& item) {
        // At least one device dot wide, whatever the device.
        usePen(item.colour,
               std::max(1.0, static_cast<double>(item.weight) * scale_) / (scale_ * kMeasureUnit));
        painter_.drawLine(QPointF(item.x1 / kMeasureUnit, item.y1 / kMeasureUnit),
                          QPointF(item.x2 / kMeasureUnit, item.y2 / kMeasureUnit));
    }

    void operator()(const RectItem& item) { painter_.fillRect(rect(item.box), item.fill); }

    void operator()(const ImageItem& item) {
        if (!item.image || item.image->isNull()) {
            return;
        }
        QRectF target = rect(item.box);
        if (item.keepAspectRatio) {
            // Scaled to fit, centred in its box.
            const QSizeF fitted =
                QSizeF(item.image->size()).scaled(target.size(), Qt::KeepAspectRatio);
            target =
                QRectF(target.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        }
        painter_.drawImage(target, *item.image);
    }

private:
    static QRectF rect(const Box& box) {
        return {box.x / kMeasureUnit, box.y / kMeasureUnit, box.width / kMeasureUnit,
                box.height / kMeasureUnit};
    }

    void usePen(const QColor& colour, double width) {
        if (!penSet_ || colour != penColour_ || width != penWidth_) {
            QPen pen(colour);
            pen.setWidthF(width);
            painter_.setPen(pen);
            penSet_ = true;
            penColour_ = colour;
            penWidth_ = width;
        }
    }

    QPainter& painter_;
    double scale_;  // device dots per micrometre
    const QFont* font_ = nullptr;
    bool penSet_ = false;
    QColor penColour_;
    double penWidth_ = 0;
};

}  // namespace

QFont fontFor(const FontSpec& spec) {
    QFont font(spec.family == QLatin1String("Arial") ? QStringLiteral("Liberation Sans")
                                                     : spec.family);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

Micrometres textWidth(const QString& text, const FontSpec& font) {
    return toMicrometres(metricsFor(font).horizontalAdvance(text));
}

Micrometres lineHeight(const FontSpec& font) {
    return toMicrometres(metricsFor(font).lineSpacing());
}

QStringList wrapText(const QString& text, const FontSpec& font, Micrometres width) {
    QStringList lines;
    // Texts from the database end their lines with CR LF as often as with LF.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& paragraph : text.split(lineBreak)) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && textWidth(candidate, font) > width) {
                lines << line;
                line = word;
            } else {
                line = candidate;
            }
        }
        lines << line;
    }
    return lines;
}

void paintPage(const Page& page, QPainter& painter, double dotsPerMillimetre) {
    const double scale = dotsPerMillimetre / 1000.0;
    painter.save();
    painter.scale(scale * kMeasureUnit, scale * kMeasureUnit);
    Drawer drawer(painter, scale);
    for (const auto& item : page.items) {
        std::visit(drawer, item);
    }
    painter.restore();
}

}  // namespace report
