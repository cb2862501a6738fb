#include "PagePainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace report {

namespace {

// Metrics are taken at a fixed high resolution and scaled to micrometres, so that
// measuring never depends on the target device.
constexpr double kMeasureDpi = kMeasuringDotsPerInch;
constexpr double kMicrometresPerInch = 25400.0;
constexpr double kMeasureUnit = kMicrometresPerInch / kMeasureDpi;  // micrometres

using FontKey = std::tuple<QString, double, bool, bool>;

FontKey keyOf(const FontSpec& spec) {
    return {spec.family, spec.pointSize, spec.bold, spec.italic};
}

// What drawing needs to know of a text in a font.
struct TextShape {
    double width = 0;  // in measuring units
    // One line in the font's own glyphs without spaces at its ends: it lies in
    // a box exactly as its width and the font's ascent say. Known once asked.
    std::optional<bool> plainLine;
};

// The widths of texts whose characters all lie below the combining marks
// (U+0300) and are in the font: with kerning off, Qt lays such a text out as
// its glyphs' advances one after another, so its width is their sum, found
// without shaping the text. A font whose probes Qt lays out otherwise (a
// ligature, say) is measured by Qt alone.
class SimpleTextWidths {
public:
    explicit SimpleTextWidths(const QFont& font, const QFontMetricsF& metrics) {
        const QRawFont raw = QRawFont::fromFont(font);
        advances_.fill(kNotInFont);
        for (char16_t c = kFirst; c < kEnd; ++c) {
            const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(c)));
            if (glyphs.size() == 1 && glyphs.front() != 0) {
                advances_[c] = raw.advancesForGlyphIndexes(glyphs).front().x();
            }
        }
        static const QString kProbes[] = {QStringLiteral("fi fl ff ffi ffl"),
                                          QStringLiteral("AV Wa To Ty LT 11"),
                                          QStringLiteral("Conferência de Expedição: 1.234,56 kg")};
        usable_ = std::all_of(std::begin(kProbes), std::end(kProbes), [&](const QString& probe) {
            const auto width = this->width(probe);
            return width && *width == metrics.horizontalAdvance(probe);
        });
    }

    // None when the text is not such a text, or the font not such a font.
    std::optional<double> width(QStringView text) const {
        double width = 0;
        for (const QChar c : text) {
            if (c.unicode() < kFirst || c.unicode() >= kEnd || advances_[c.unicode()] < 0) {
                return std::nullopt;
            }
            width += advances_[c.unicode()];
        }
        return width;
    }
    bool usable() const { return usable_; }

private:
    static constexpr char16_t kFirst = 0x20;
    static constexpr char16_t kEnd = 0x300;
    static constexpr double kNotInFont = -1;

    std::array<double, kEnd> advances_{};
    bool usable_ = false;
};

// A font at the measuring resolution with its metrics, made once per font for
// the thread, and the shapes of the texts measured in it: reports print the
// same texts again and again, and shaping a text is what measuring costs.
class MeasuringFont {
public:
    explicit MeasuringFont(const FontSpec& spec)
        : font_(measuringFontFor(spec)),
          metrics_(font_),
          ascent_(metrics_.ascent()),
          height_(metrics_.height()),
          simple_(font_, metrics_) {}

    const QFont& font() const { return font_; }
    const QFontMetricsF& metrics() const { return metrics_; }
    double ascent() const { return ascent_; }
    double height() const { return height_; }

    double width(const QString& text) {
        if (const auto simple = simpleWidth(text)) {
            return *simple;
        }
        return shape(text).width;
    }

    // The shape of a text being drawn, whether it is a plain line known too
    // (asked only when drawing: line breaking measures many candidate lines).
    TextShape drawnShape(const QString& text) {
        if (const auto simple = simpleWidth(text)) {
            // Every character is in the font and none is a control or a break.
            return {*simple, !text.isEmpty() && !text.front().isSpace() && !text.back().isSpace()};
        }
        TextShape& known = shape(text);
        if (!known.plainLine) {
            known.plainLine = plainLine(text);
        }
        return known;
    }

private:
    static constexpr qsizetype kMaxRememberedShapes = 50000;

    std::optional<double> simpleWidth(const QString& text) const {
        return simple_.usable() ? simple_.width(text) : std::nullopt;
    }

    TextShape& shape(const QString& text) {
        if (shapes_.size() > kMaxRememberedShapes) {
            shapes_.clear();
        }
        auto it = shapes_.find(text);
        if (it == shapes_.end()) {
            it = shapes_.insert(text, TextShape{metrics_.horizontalAdvance(text), std::nullopt});
        }
        return *it;
    }

    bool plainLine(const QString& text) const {
        if (text.isEmpty() || text.front().isSpace() || text.back().isSpace()) {
            return false;
        }
        return std::all_of(text.begin(), text.end(), [this](QChar c) {
            return c.unicode() >= 0x20 && c != QChar::LineSeparator &&
                   c != QChar::ParagraphSeparator && metrics_.inFont(c);
        });
    }

    QFont font_;
    QFontMetricsF metrics_;
    double ascent_;
    double height_;
    SimpleTextWidths simple_;
    QHash<QString, TextShape> shapes_;
};

MeasuringFont& measuringFont(const FontSpec& spec) {
    thread_local std::map<FontKey, MeasuringFont> cache;
    auto it = cache.find(keyOf(spec));
    if (it == cache.end()) {
        it = cache.emplace(keyOf(spec), MeasuringFont(spec)).first;
    }
    return it->second;
}

Micrometres toMicrometres(double measurePixels) {
    return static_cast<Micrometres>(std::lround(measurePixels * kMicrometresPerInch / kMeasureDpi));
}

QRectF rect(const Box& box) {
    return {box.x / kMeasureUnit, box.y / kMeasureUnit, box.width / kMeasureUnit,
            box.height / kMeasureUnit};
}

// The free width of a box before a line of `width`, as its alignment places it.
double alignedOffset(const TextItem& item, double freeWidth) {
    switch (item.alignment) {
        case HorizontalAlignment::Left:
            return 0;
        case HorizontalAlignment::Centre:
            return freeWidth / 2;
        case HorizontalAlignment::Right:
            return freeWidth;
    }
    return 0;  // no other value is written
}

// Where a plain line that fits its box starts its baseline, in measuring
// units: the same place as the box's top-aligned layout puts it, without
// laying it out. None for any other text.
std::optional<QPointF> plainLineStart(const TextItem& item, MeasuringFont& font) {
    const QRectF box = rect(item.box);
    const TextShape shape = font.drawnShape(item.text);
    if (shape.width > box.width() || font.height() > box.height() || !*shape.plainLine) {
        return std::nullopt;
    }
    return QPointF(box.x() + alignedOffset(item, box.width() - shape.width),
                   box.y() + font.ascent());
}

// The lines of a text laid out in its box the way QPainter::drawText(QRectF,
// Qt::AlignTop | alignment, text) lays them out: carriage returns and tabs are
// spaces, each line is aligned without its closing spaces and starts at a whole unit below the last
// one's descent and the font's leading, and no line is laid out once the lines fill the box.
std::vector<PlacedLine> linesInBox(const TextItem& item, MeasuringFont& font) {
    QString text = item.text;
    for (QChar& c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\t')) {
            c = QLatin1Char(' ');
        } else if (c == QLatin1Char('\n') || c == QChar::ParagraphSeparator) {
            c = QChar::LineSeparator;
        }
    }
    const QRectF box = rect(item.box);
    const QFontMetricsF& metrics = font.metrics();
    std::vector<PlacedLine> lines;
    double height = -metrics.leading();
    for (const QString& line : text.split(QChar::LineSeparator)) {
        height = std::ceil(height + metrics.leading());
        // Spaces that end a line take no room in its alignment.
        qsizetype shown = line.size();
        while (shown > 0 && line[shown - 1].isSpace()) {
            --shown;
        }
        const double width = font.width(line.left(shown));
        lines.push_back({line, box.x() + alignedOffset(item, box.width() - width),
                         box.y() + height + metrics.ascent()});
        height += metrics.ascent() + metrics.descent();
        if (height >= box.height()) {
            break;
        }
    }
    return lines;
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

// Draws one page's items in the measuring units, the painter scaled once to
// them where the device's resolution differs:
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
        MeasuringFont& font = measuringFont(item.font);
        if (&font != font_) {
            painter_.setFont(font.font());
            font_ = &font;
        }
        // Text is filled, never stroked: only the pen's colour counts.
        usePen(item.colour, penSet_ ? penWidth_ : 0);
        if (const auto start = plainLineStart(item, font)) {
            painter_.drawText(*start, item.text);
        } else {
            // Several lines, or more than the box holds: laid out in the box and
            // clipped to it.
            painter_.drawText(rect(item.box), static_cast<int>(Qt::AlignTop | qtAlignment(item)),
                              item.text);
        }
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
    const MeasuringFont* font_ = nullptr;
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

int measuringPixelSize(const FontSpec& spec) {
    return static_cast<int>(std::lround(spec.pointSize * kMeasureDpi / 72.0));
}

QFont measuringFontFor(const FontSpec& spec) {
    QFont font = fontFor(spec);
    font.setPixelSize(measuringPixelSize(spec));
    return font;
}

TextPlacement placeText(const TextItem& item) {
    MeasuringFont& font = measuringFont(item.font);
    if (const auto start = plainLineStart(item, font)) {
        return {{{item.text, start->x(), start->y()}}, false};
    }
    return {linesInBox(item, font), true};
}

Micrometres textWidth(const QString& text, const FontSpec& font) {
    return toMicrometres(measuringFont(font).width(text));
}

Micrometres lineHeight(const FontSpec& font) {
    return toMicrometres(measuringFont(font).metrics().lineSpacing());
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
    const double toDevice = scale * kMeasureUnit;
    const bool scaled = std::abs(toDevice - 1.0) > 1e-9;
    if (scaled) {
        painter.save();
        painter.scale(toDevice, toDevice);
    }
    Drawer drawer(painter, scale);
    for (const auto& item : page.items) {
        std::visit(drawer, item);
    }
    if (scaled) {
        painter.restore();
    }
}

}  // namespace report
