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

QFont measuringFont(const FontSpec& spec) {
    QFont font = fontFor(spec);
    font.setPixelSize(static_cast<int>(std::lround(spec.pointSize * kMeasureDpi / 72.0)));
    return font;
}

// Font metrics are costly to build: one per font, kept for the thread.
const QFontMetricsF& metricsFor(const FontSpec& spec) {
    using Key = std::tuple<QString, double, bool, bool>;
    thread_local std::map<Key, QFontMetricsF> cache;
    const Key key{spec.family, spec.pointSize, spec.bold, spec.italic};
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.emplace(key, QFontMetricsF(measuringFont(spec))).first;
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

struct Drawer {
    QPainter& painter;
    double scale;  // device dots per micrometre

    QRectF rect(const Box& box) const {
        return {box.x * scale, box.y * scale, box.width * scale, box.height * scale};
    }

    void operator()(const TextItem& item) const {
        if (!item.transparent) {
            painter.fillRect(rect(item.box), item.background);
        }
        // Text is laid out in the measuring units and scaled to the device, so
        // every device places each glyph where the measure said: no rounding of
        // the font to whole device pixels, no line wider than its box.
        constexpr double unit = kMicrometresPerInch / kMeasureDpi;  // micrometres
        const auto measured = [](const Box& box) {
            return QRectF(box.x / unit, box.y / unit, box.width / unit, box.height / unit);
        };
        painter.save();
        painter.scale(scale * unit, scale * unit);
        painter.setFont(measuringFont(item.font));
        painter.setPen(item.colour);
        painter.drawText(measured(item.box), static_cast<int>(Qt::AlignTop | qtAlignment(item)),
                         item.text);
        painter.restore();
    }

    void operator()(const LineItem& item) const {
        QPen pen(item.colour);
        pen.setWidthF(std::max(1.0, item.weight * scale));
        painter.setPen(pen);
        painter.drawLine(QPointF(item.x1 * scale, item.y1 * scale),
                         QPointF(item.x2 * scale, item.y2 * scale));
    }

    void operator()(const RectItem& item) const { painter.fillRect(rect(item.box), item.fill); }

    void operator()(const ImageItem& item) const {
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
        painter.drawImage(target, *item.image);
    }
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
    const Drawer drawer{painter, dotsPerMillimetre / 1000.0};
    for (const auto& item : page.items) {
        std::visit(drawer, item);
    }
}

}  // namespace report
