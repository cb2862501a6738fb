// Report generation speed and peak memory by report length: to a PDF file and
// into the viewer's page store. The cost per page must stay flat as reports
// grow, and memory must not grow with the page count. The PDF is compared with
// a plain QPdfWriter loop and a plain libharu loop that draw the same text runs,
// lines, rectangles and images, already generated, as competent hand-written
// programs would.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <hpdf.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Measures.h"
#include "platform/report/Devices.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PageStore.h"
#include "platform/report/Report.h"
#include "tests/support/PageDifferences.h"
#include "tools/report-sample/SampleReport.h"

namespace {

using measures::peakMemoryMegabytes;
using measures::resetPeakMemory;
using measures::WallClock;

constexpr long long kRowsPerPage = 40;  // the sample layout prints about 40 boxes a page

double fileKilobytes(const QString& path) {
    return static_cast<double>(QFileInfo(path).size()) / 1024.0;
}

// The whole report to PDF, by page count, for the ratios against it.
struct ReportPdf {
    double pagesPerSecond = 0;
    double kilobytesPerPage = 0;
};
std::map<long long, ReportPdf>& reportPdfs() {
    static std::map<long long, ReportPdf> pdfs;
    return pdfs;
}
// The report's PDF device alone on pages generated beforehand, by page count.
std::map<long long, ReportPdf>& devicePdfs() {
    static std::map<long long, ReportPdf> pdfs;
    return pdfs;
}

// The sample analytic report over `rows` generated boxes.
struct SampleReport {
    explicit SampleReport(long long rows) : boxes(rows), lots(12) {
        report.layout = sample::analyticLayout(boxes, lots);
        report.data = &boxes;
    }
    sample::GeneratedBoxes boxes;
    sample::GeneratedLots lots;
    report::Report report;
};

// Each side of a ratio is timed as the fastest of three runs (one from 10,000
// pages on): on a shared machine the least disturbed run of each is the fairest
// measure of both.
int runsFor(const benchmark::State& state) {
    return state.range(0) < 10000 ? 3 : 1;
}

// The wall time of the fastest of `runs` runs of `work`.
template <typename Work>
double fastestSeconds(int runs, Work work) {
    double fastest = 0;
    for (int run = 0; run < runs; ++run) {
        const WallClock clock;
        work();
        const double seconds = clock.seconds();
        fastest = run == 0 ? seconds : std::min(fastest, seconds);
    }
    return fastest;
}

template <typename Print>
double runSample(benchmark::State& state, Print print) {
    const long long rows = state.range(0) * kRowsPerPage;
    int pages = 0;
    resetPeakMemory();
    double seconds = 0;
    for (auto _ : state) {
        seconds = fastestSeconds(runsFor(state), [&] {
            SampleReport sample(rows);
            pages = print(sample.report);
        });
    }
    const double rate = static_cast<double>(pages) / seconds;
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = rate;
    state.counters["peak_MB"] = peakMemoryMegabytes();
    return rate;
}

// The whole report to PDF, generation included.
void BM_ReportToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    int pages = 0;
    const double rate = runSample(state, [&](report::Report& report) {
        report.device = report::OutputDevice::PdfFile;
        report.textFileName = dir.filePath("sample.pdf");
        report.print();
        pages = report.lastGeneration().pages;
        return pages;
    });
    const double kilobytesPerPage = fileKilobytes(dir.filePath("sample.pdf")) / pages;
    state.counters["kB_per_page"] = kilobytesPerPage;
    reportPdfs()[state.range(0)] = {rate, kilobytesPerPage};
}
BENCHMARK(BM_ReportToPdf)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// QPdfWriter's own resolution, and the report's: Qt sizes fonts in whole device
// pixels, so at another resolution the loop would draw other glyph sizes.
constexpr double kPlainDotsPerInch = 1200;

// As the report's painter, the loops remember this many measured texts a font,
// then start afresh: reports print the same texts again and again, box numbers
// are all different.
constexpr qsizetype kMaxRememberedTexts = 50000;

using FontKey = std::tuple<QString, double, bool, bool>;

FontKey keyOf(const report::FontSpec& style) {
    return {style.family, style.pointSize, style.bold, style.italic};
}

// The plain loop: one font per run set only when it changes, each font's
// metrics made once and each text measured once in it, as the report measures,
// text drawn at its baseline, or clipped to its box by Qt where it is wider,
// lines, rectangles and images as they are, one page after another. It draws
// the report's pages.
class PlainPdf {
public:
    explicit PlainPdf(const QString& path) : writer_(path) {
        writer_.setResolution(static_cast<int>(kPlainDotsPerInch));
        writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
    }

    void draw(const std::vector<report::Page>& pages) {
        for (std::size_t i = 0; i < pages.size(); ++i) {
            const auto& size = pages[i].size;
            writer_.setPageSize(QPageSize(QSizeF(size.width / 1000.0, size.height / 1000.0),
                                          QPageSize::Millimeter));
            if (i == 0) {
                painter_.begin(&writer_);
            } else {
                writer_.newPage();
            }
            for (const auto& item : pages[i].items) {
                std::visit([this](const auto& primitive) { draw(primitive); }, item);
            }
        }
        painter_.end();
    }

private:
    // A font at the writer's resolution, its metrics and the widths of the texts
    // drawn in it.
    struct Font {
        Font(const QFont& face, const QPaintDevice* device) : font(face), metrics(face, device) {}

        double width(const QString& text) {
            if (widths.size() > kMaxRememberedTexts) {
                widths.clear();
            }
            auto it = widths.find(text);
            if (it == widths.end()) {
                it = widths.insert(text, metrics.horizontalAdvance(text));
            }
            return *it;
        }

        QFont font;
        QFontMetricsF metrics;
        QHash<QString, double> widths;
    };

    double dots(report::Micrometres length) const { return length * kPlainDotsPerInch / 25400.0; }

    Font& fontOf(const report::FontSpec& style) {
        const FontKey key = keyOf(style);
        auto it = fonts_.find(key);
        if (it == fonts_.end()) {
            QFont font = report::fontFor(style);
            font.setPointSizeF(style.pointSize);
            it = fonts_.try_emplace(key, font, &writer_).first;
        }
        return it->second;
    }

    void draw(const report::TextItem& item) {
        if (!item.transparent) {
            painter_.fillRect(rect(item.box), item.background);
        }
        Font& font = fontOf(item.font);
        if (&font != font_) {
            painter_.setFont(font.font);
            font_ = &font;
        }
        painter_.setPen(item.colour);
        const double free = dots(item.box.width) - font.width(item.text);
        if (free < 0) {
            // More than the box holds: Qt lays it out in the box and clips it there.
            painter_.drawText(rect(item.box), static_cast<int>(Qt::AlignTop | alignment(item)),
                              item.text);
            return;
        }
        double x = dots(item.box.x);
        if (item.alignment != report::HorizontalAlignment::Left) {
            x += item.alignment == report::HorizontalAlignment::Right ? free : free / 2;
        }
        painter_.drawText(QPointF(x, dots(item.box.y) + font.metrics.ascent()), item.text);
    }
    void draw(const report::LineItem& item) {
        painter_.setPen(QPen(item.colour, std::max(1.0, dots(item.weight))));
        painter_.drawLine(QPointF(dots(item.x1), dots(item.y1)),
                          QPointF(dots(item.x2), dots(item.y2)));
    }
    void draw(const report::RectItem& item) { painter_.fillRect(rect(item.box), item.fill); }
    void draw(const report::ImageItem& item) {
        if (item.image) {
            painter_.drawImage(rect(item.box), *item.image);
        }
    }
    static Qt::Alignment alignment(const report::TextItem& item) {
        switch (item.alignment) {
            case report::HorizontalAlignment::Right:
                return Qt::AlignRight;
            case report::HorizontalAlignment::Centre:
                return Qt::AlignHCenter;
            case report::HorizontalAlignment::Left:
                break;
        }
        return Qt::AlignLeft;
    }
    QRectF rect(const report::Box& box) const {
        return {dots(box.x), dots(box.y), dots(box.width), dots(box.height)};
    }

    QPdfWriter writer_;
    QPainter painter_;
    std::map<FontKey, Font> fonts_;
    const Font* font_ = nullptr;
};

// The font files the pages draw with, as fontconfig finds them: asked once, for
// every font of the pages, before any timing.
class FontFiles {
public:
    explicit FontFiles(const std::vector<report::Page>& pages) {
        for (const auto& page : pages) {
            for (const auto& item : page.items) {
                if (const auto* text = std::get_if<report::TextItem>(&item)) {
                    const FaceKey key = faceOf(text->font);
                    if (!files_.contains(key)) {
                        files_.emplace(key, match(key));
                    }
                }
            }
        }
    }

    const std::string& of(const report::FontSpec& style) const {
        const auto it = files_.find(faceOf(style));
        if (it == files_.end()) {
            throw std::runtime_error("pdf_bench: a font that no page drew");
        }
        return it->second;
    }

private:
    // The family asked for, bold, italic.
    using FaceKey = std::tuple<QString, bool, bool>;

    static FaceKey faceOf(const report::FontSpec& style) {
        return {style.family, style.bold, style.italic};
    }

    // The family drawn ("Arial" is Liberation Sans) in fontconfig's words.
    static std::string match(const FaceKey& face) {
        const auto& [family, bold, italic] = face;
        report::FontSpec style;
        style.family = family;
        QString pattern = report::fontFor(style).family();
        pattern += bold ? QStringLiteral(":bold") : QString();
        pattern += italic ? QStringLiteral(":italic") : QString();
        QProcess fcMatch;
        fcMatch.start(QStringLiteral("fc-match"),
                      {QStringLiteral("-f"), QStringLiteral("%{file}"), pattern});
        if (!fcMatch.waitForFinished(10000) || fcMatch.exitCode() != 0) {
            throw std::runtime_error("pdf_bench: fc-match cannot find " + pattern.toStdString());
        }
        return QString::fromLocal8Bit(fcMatch.readAllStandardOutput()).toStdString();
    }

    std::map<FaceKey, std::string> files_;
};

// The libharu loop, as a C program on libharu would draw the pages: TrueType
// fonts embedded, UTF-8 text, everything compressed; each text at the baseline
// the report's painter puts it on, measured as the report measures it (its
// measuring font: the size in whole 1/1200 inch dots, no hinting, no kerning)
// and each distinct text once a font, in one text object until a line, a
// rectangle, an image or a clipped text comes; text that does not fit its box,
// or has several lines, clipped to its box; lines with square caps, as Qt's pen
// draws them. Every page stays in the document until it is saved: that is how
// libharu writes.
class HaruPdf {
public:
    explicit HaruPdf(const FontFiles& files)
        : files_(files), pdf_(HPDF_New(&HaruPdf::failed, this)) {
        if (!pdf_) {
            throw std::runtime_error("pdf_bench: libharu cannot make a document");
        }
        HPDF_SetCompressionMode(pdf_, HPDF_COMP_ALL);
        HPDF_UseUTFEncodings(pdf_);
        HPDF_SetCurrentEncoder(pdf_, "UTF-8");
    }
    ~HaruPdf() { HPDF_Free(pdf_); }
    HaruPdf(const HaruPdf&) = delete;
    HaruPdf& operator=(const HaruPdf&) = delete;

    void draw(const std::vector<report::Page>& pages, const QString& path) {
        for (const auto& page : pages) {
            page_ = HPDF_AddPage(pdf_);
            // In whole points, as the report's PDF gives a page's size.
            HPDF_Page_SetWidth(page_, std::round(points(page.size.width)));
            height_ = std::round(points(page.size.height));
            HPDF_Page_SetHeight(page_, height_);
            state_ = State{};
            inText_ = false;
            squareCaps_ = false;
            for (const auto& item : page.items) {
                std::visit([this](const auto& primitive) { draw(primitive); }, item);
            }
            endText();
        }
        HPDF_SaveToFile(pdf_, QFile::encodeName(path).constData());
        if (error_ != HPDF_OK) {
            char message[96];
            std::snprintf(message, sizeof message, "pdf_bench: libharu error 0x%04X (%u)",
                          static_cast<unsigned>(error_), static_cast<unsigned>(detail_));
            throw std::runtime_error(message);
        }
    }

private:
    // Lengths are worked out in the report's measuring dots (1/1200 inch), as
    // its painter does, and written in points.
    static constexpr double kDotsPerMicrometre = 1200.0 / 25400.0;
    static constexpr double kPointsPerDot = 72.0 / 1200.0;
    // libharu keeps a glyph's width in whole thousandths of an em, cut short: a
    // line of a hundred characters of its glyphs falls short of the line the
    // report measured by a tenth of a millimetre. A text that would fall short
    // by this many dots or more gets the character spacing that gives it its
    // measured width.
    static constexpr double kMeasurableShortfall = 0.5;

    // A character's advance in the measuring font (dots) and in libharu's
    // widths (thousandths of an em).
    struct Advance {
        double measured = 0;
        double haru = 0;
    };
    // A line of a text in UTF-8, its measured width in dots and the character
    // spacing, in points, that draws libharu's glyphs that wide.
    struct Line {
        QByteArray utf8;
        double width = 0;
        double spacing = 0;
    };
    // A font at a size: libharu's font, the size, the report's measuring font
    // and what placing a text needs of it, in dots, and the characters and
    // texts measured in it.
    struct Font {
        explicit Font(const QFont& measuring) : metrics(measuring) {}

        HPDF_Font font = nullptr;
        double size = 0;  // dots
        QFontMetricsF metrics;
        double ascent = 0;
        double height = 0;  // ascent and descent
        double leading = 0;
        QHash<char16_t, Advance> advances;
        QHash<QString, std::vector<Line>> texts;
    };
    // What the page's graphics state holds, so that nothing is set twice.
    struct State {
        const Font* font = nullptr;
        double spacing = 0;
        QRgb fill = qRgb(0, 0, 0);
        QRgb stroke = qRgb(0, 0, 0);
        double lineWidth = 1;
    };

    static void HPDF_STDCALL failed(HPDF_STATUS error, HPDF_STATUS detail, void* self) {
        auto* pdf = static_cast<HaruPdf*>(self);
        if (pdf->error_ == HPDF_OK) {
            pdf->error_ = error;
            pdf->detail_ = detail;
        }
    }

    static double dots(report::Micrometres length) { return length * kDotsPerMicrometre; }
    static HPDF_REAL points(report::Micrometres length) {
        return static_cast<HPDF_REAL>(dots(length) * kPointsPerDot);
    }
    static HPDF_REAL toPoints(double dots) { return static_cast<HPDF_REAL>(dots * kPointsPerDot); }
    // A distance down from the page's top as PDF counts it, up from the bottom,
    // in points.
    HPDF_REAL fromBottom(double dots) const {
        return static_cast<HPDF_REAL>(height_ - dots * kPointsPerDot);
    }

    Font& fontOf(const report::FontSpec& style) {
        const FontKey key = keyOf(style);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) {
            return it->second;
        }
        const std::string& file = files_.of(style);
        auto loaded = faces_.find(file);
        if (loaded == faces_.end()) {
            const char* name = HPDF_LoadTTFontFromFile(pdf_, file.c_str(), HPDF_TRUE);
            const HPDF_Font face = name ? HPDF_GetFont(pdf_, name, "UTF-8") : nullptr;
            if (face) {
                mapCodesToCharacters(face);
            }
            loaded = faces_.emplace(file, face).first;
        }
        if (!loaded->second) {
            throw std::runtime_error("pdf_bench: libharu cannot load " + file);
        }
        // The report's measuring font: a whole number of dots.
        QFont measuring = report::fontFor(style);
        const int size = static_cast<int>(std::lround(style.pointSize * 1200.0 / 72.0));
        measuring.setPixelSize(size);
        Font& font = fonts_.try_emplace(key, measuring).first->second;
        font.font = loaded->second;
        font.size = size;
        font.ascent = font.metrics.ascent();
        font.height = font.metrics.height();
        font.leading = font.metrics.leading();
        return font;
    }

    // libharu 2.3.0 writes a UTF-8 font's text as its characters' UTF-16 codes
    // (Identity-H) but gives the font the encoder's CID map as the map from
    // codes to characters (ToUnicode), where a reader finds no character at all:
    // the text could not be searched or copied. Each font gets the map its codes
    // need instead, every code its own character.
    void mapCodesToCharacters(HPDF_Font font) {
        static const std::string map = [] {
            std::string text =
                "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
            // At most 100 ranges a block; a range changes only the last byte.
            for (int block = 0; block < 256; block += 100) {
                const int ranges = std::min(100, 256 - block);
                text += std::to_string(ranges) + " beginbfrange\n";
                for (int high = block; high < block + ranges; ++high) {
                    char range[48];
                    std::snprintf(range, sizeof range, "<%02X00> <%02XFF> <%02X00>\n", high, high,
                                  high);
                    text += range;
                }
                text += "endbfrange\n";
            }
            return text + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
        }();
        HPDF_Dict stream = HPDF_DictStream_New(pdf_->mmgr, pdf_->xref);
        if (stream) {
            HPDF_Stream_Write(stream->stream, reinterpret_cast<const HPDF_BYTE*>(map.data()),
                              static_cast<HPDF_UINT>(map.size()));
            stream->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
            HPDF_Dict_Add(font, "ToUnicode", stream);
        }
    }

    static const Advance& advanceOf(Font& font, QChar character) {
        auto it = font.advances.find(character.unicode());
        if (it == font.advances.end()) {
            it = font.advances.insert(
                character.unicode(),
                {font.metrics.horizontalAdvance(character),
                 static_cast<double>(HPDF_Font_GetUnicodeWidth(font.font, character.unicode()))});
        }
        return *it;
    }

    // A line measured: its spaces at the end, which Qt's layout leaves out of
    // its width, are drawn but not measured.
    static Line measured(Font& font, const QString& text) {
        Line line{text.toUtf8()};
        qsizetype drawn = text.size();
        while (drawn > 0 && text[drawn - 1].isSpace()) {
            --drawn;
        }
        double haru = 0;
        for (qsizetype i = 0; i < drawn; ++i) {
            const Advance& advance = advanceOf(font, text[i]);
            line.width += advance.measured;
            haru += advance.haru * font.size / 1000.0;
        }
        if (line.width - haru >= kMeasurableShortfall) {
            line.spacing = (line.width - haru) / static_cast<double>(drawn) * kPointsPerDot;
        }
        return line;
    }

    // A text's lines, measured: as Qt lays a text out, a carriage return is a
    // space and a line feed ends a line.
    static const std::vector<Line>& linesOf(Font& font, const QString& text) {
        if (font.texts.size() > kMaxRememberedTexts) {
            font.texts.clear();
        }
        auto it = font.texts.find(text);
        if (it != font.texts.end()) {
            return *it;
        }
        const auto breaks = [](QChar c) {
            return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator;
        };
        std::vector<Line> lines;
        if (std::none_of(text.begin(), text.end(), breaks)) {
            lines.push_back(measured(font, text));
        } else {
            QString spaced = text;
            spaced.replace(QLatin1Char('\r'), QLatin1Char(' '));
            spaced.replace(QChar::LineSeparator, QLatin1Char('\n'));
            for (const QString& piece : spaced.split(QLatin1Char('\n'))) {
                lines.push_back(measured(font, piece));
            }
        }
        return *font.texts.insert(text, std::move(lines));
    }

    void beginText() {
        if (!inText_) {
            HPDF_Page_BeginText(page_);
            inText_ = true;
        }
    }
    void endText() {
        if (inText_) {
            HPDF_Page_EndText(page_);
            inText_ = false;
        }
    }
    void fill(const QColor& colour) {
        if (colour.rgb() != state_.fill) {
            HPDF_Page_SetRGBFill(page_, static_cast<HPDF_REAL>(colour.redF()),
                                 static_cast<HPDF_REAL>(colour.greenF()),
                                 static_cast<HPDF_REAL>(colour.blueF()));
            state_.fill = colour.rgb();
        }
    }
    void fillBox(const report::Box& box, const QColor& colour) {
        endText();
        fill(colour);
        HPDF_Page_Rectangle(page_, toPoints(dots(box.x)), fromBottom(dots(box.y + box.height)),
                            points(box.width), points(box.height));
        HPDF_Page_Fill(page_);
    }

    void draw(const report::TextItem& item) {
        if (!item.transparent) {
            fillBox(item.box, item.background);
        }
        if (item.text.isEmpty()) {
            return;
        }
        Font& font = fontOf(item.font);
        const std::vector<Line>& lines = linesOf(font, item.text);
        const double left = dots(item.box.x);
        const double top = dots(item.box.y);
        const double width = dots(item.box.width);
        const double height = dots(item.box.height);
        const bool clipped =
            lines.size() > 1 || lines.front().width > width || font.height > height;
        State outside;
        if (clipped) {
            endText();
            HPDF_Page_GSave(page_);
            outside = state_;
            HPDF_Page_Rectangle(page_, toPoints(left), fromBottom(top + height), toPoints(width),
                                toPoints(height));
            HPDF_Page_Clip(page_);
            HPDF_Page_EndPath(page_);
        }
        beginText();
        if (&font != state_.font) {
            HPDF_Page_SetFontAndSize(page_, font.font, toPoints(font.size));
            state_.font = &font;
        }
        fill(item.colour);
        double lineTop = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                // Qt puts each further line on a whole dot.
                lineTop = std::ceil(lineTop + font.height + font.leading);
            }
            const Line& line = lines[i];
            if (line.utf8.isEmpty()) {
                continue;
            }
            if (line.spacing != state_.spacing) {
                HPDF_Page_SetCharSpace(page_, static_cast<HPDF_REAL>(line.spacing));
                state_.spacing = line.spacing;
            }
            double start = left;
            if (item.alignment == report::HorizontalAlignment::Right) {
                start = left + width - line.width;
            } else if (item.alignment == report::HorizontalAlignment::Centre) {
                start += (width - line.width) / 2;
            }
            HPDF_Page_TextOut(page_, toPoints(start), fromBottom(top + lineTop + font.ascent),
                              line.utf8.constData());
        }
        if (clipped) {
            endText();
            HPDF_Page_GRestore(page_);
            state_ = outside;
        }
    }

    void draw(const report::LineItem& item) {
        endText();
        if (!squareCaps_) {
            HPDF_Page_SetLineCap(page_, HPDF_PROJECTING_SCUARE_END);
            squareCaps_ = true;
        }
        // At least one dot wide, as the report's painter draws it.
        const double lineWidth = std::max(1.0, dots(item.weight)) * kPointsPerDot;
        if (lineWidth != state_.lineWidth) {
            HPDF_Page_SetLineWidth(page_, static_cast<HPDF_REAL>(lineWidth));
            state_.lineWidth = lineWidth;
        }
        if (item.colour.rgb() != state_.stroke) {
            HPDF_Page_SetRGBStroke(page_, static_cast<HPDF_REAL>(item.colour.redF()),
                                   static_cast<HPDF_REAL>(item.colour.greenF()),
                                   static_cast<HPDF_REAL>(item.colour.blueF()));
            state_.stroke = item.colour.rgb();
        }
        HPDF_Page_MoveTo(page_, toPoints(dots(item.x1)), fromBottom(dots(item.y1)));
        HPDF_Page_LineTo(page_, toPoints(dots(item.x2)), fromBottom(dots(item.y2)));
        HPDF_Page_Stroke(page_);
    }

    void draw(const report::RectItem& item) { fillBox(item.box, item.fill); }

    void draw(const report::ImageItem& item) {
        if (!item.image || item.image->isNull()) {
            return;
        }
        const HPDF_Image image = imageOf(*item.image);
        if (!image) {
            return;
        }
        double left = dots(item.box.x);
        double top = dots(item.box.y);
        double width = dots(item.box.width);
        double height = dots(item.box.height);
        if (item.keepAspectRatio) {
            // Scaled to fit, centred in its box, as the report's painter does.
            const QSizeF fitted =
                QSizeF(item.image->size()).scaled(QSizeF(width, height), Qt::KeepAspectRatio);
            left += (width - fitted.width()) / 2;
            top += (height - fitted.height()) / 2;
            width = fitted.width();
            height = fitted.height();
        }
        endText();
        HPDF_Page_DrawImage(page_, image, toPoints(left), fromBottom(top + height), toPoints(width),
                            toPoints(height));
    }

    // An image of the pages in the document, made the first time it is drawn:
    // its pixels in RGB, its alpha channel as a soft mask.
    HPDF_Image imageOf(const QImage& picture) {
        const auto known = images_.find(picture.cacheKey());
        if (known != images_.end()) {
            return known->second;
        }
        const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
        const auto width = static_cast<HPDF_UINT>(rgb.width());
        const auto height = static_cast<HPDF_UINT>(rgb.height());
        std::vector<HPDF_BYTE> pixels(std::size_t{width} * height * 3);
        for (int row = 0; row < rgb.height(); ++row) {
            std::copy_n(rgb.constScanLine(row), width * 3, pixels.data() + row * width * 3);
        }
        HPDF_Image image =
            HPDF_LoadRawImageFromMem(pdf_, pixels.data(), width, height, HPDF_CS_DEVICE_RGB, 8);
        if (image && picture.hasAlphaChannel()) {
            const QImage alpha = picture.convertToFormat(QImage::Format_Alpha8);
            std::vector<HPDF_BYTE> mask(std::size_t{width} * height);
            for (int row = 0; row < alpha.height(); ++row) {
                std::copy_n(alpha.constScanLine(row), width, mask.data() + row * width);
            }
            HPDF_Image smask =
                HPDF_LoadRawImageFromMem(pdf_, mask.data(), width, height, HPDF_CS_DEVICE_GRAY, 8);
            if (smask) {
                HPDF_Image_AddSMask(image, smask);
            }
        }
        images_.emplace(picture.cacheKey(), image);
        return image;
    }

    const FontFiles& files_;
    HPDF_Doc pdf_;
    HPDF_STATUS error_ = HPDF_OK;
    HPDF_STATUS detail_ = HPDF_OK;
    std::map<std::string, HPDF_Font> faces_;
    std::map<FontKey, Font> fonts_;
    std::map<qint64, HPDF_Image> images_;
    HPDF_Page page_ = nullptr;
    HPDF_REAL height_ = 0;
    State state_;
    bool inText_ = false;
    bool squareCaps_ = false;
};

// A loop on the same pages as the report, generated beforehand, timed as the
// report is: `prepare(pages)`, untimed, does what a program does once when it
// starts and returns what writes the pages to a file, timed. report_vs_NAME is
// the ratio of pages per second of wall time (the report's generation
// included), device_vs_NAME that of the report's PDF device alone on the same
// generated pages, size_vs_NAME that of the files' sizes per page; peak_MB is
// the process's peak while the loop runs, the pages it draws (pages_MB before
// it starts) included.
template <typename Prepare>
void timeLoop(benchmark::State& state, const std::string& name, Prepare prepare) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromStdString(name) + QStringLiteral(".pdf"));
    std::vector<report::Page> pages = sample::analyticPages(state.range(0) * kRowsPerPage);
    const double pagesMegabytes = measures::residentMegabytes();
    auto draw = prepare(pages);
    resetPeakMemory();
    double seconds = 0;
    for (auto _ : state) {
        seconds = fastestSeconds(runsFor(state), [&] { draw(path); });
    }
    const double rate = static_cast<double>(pages.size()) / seconds;
    state.counters["pages"] = static_cast<double>(pages.size());
    state.counters["pages_per_s"] = rate;
    state.counters["peak_MB"] = peakMemoryMegabytes();
    state.counters["pages_MB"] = pagesMegabytes;
    const double kilobytesPerPage = fileKilobytes(path) / pages.size();
    state.counters["kB_per_page"] = kilobytesPerPage;
    if (const auto ours = reportPdfs().find(state.range(0)); ours != reportPdfs().end()) {
        state.counters["report_vs_" + name] = ours->second.pagesPerSecond / rate;
        state.counters["size_vs_" + name] = ours->second.kilobytesPerPage / kilobytesPerPage;
    }
    if (const auto device = devicePdfs().find(state.range(0)); device != devicePdfs().end()) {
        state.counters["device_vs_" + name] = device->second.pagesPerSecond / rate;
    }
    if (name == "device") {
        devicePdfs()[state.range(0)] = {rate, kilobytesPerPage};
    }
    pages.clear();
    pages.shrink_to_fit();
    malloc_trim(0);  // the pages held here must not count in the next peak
}

// The report's own PDF device on the generated pages: what printing costs
// once the pages are made, against the loops on the same pages.
void BM_PdfDevice(benchmark::State& state) {
    timeLoop(state, "device", [](const std::vector<report::Page>& pages) {
        return [&pages](const QString& path) {
            report::PageDevice device = report::PageDevice::pdfFile(path);
            report::printPages(device, [&](const auto& sink) {
                std::ranges::for_each(pages, sink);
                return true;
            });
        };
    });
}
BENCHMARK(BM_PdfDevice)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

void BM_PlainPdfLoop(benchmark::State& state) {
    timeLoop(state, "plain", [](const std::vector<report::Page>& pages) {
        return [&pages](const QString& path) { PlainPdf(path).draw(pages); };
    });
}
BENCHMARK(BM_PlainPdfLoop)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The font files are found before the timing; loading them into each document
// is timed.
void BM_HaruPdfLoop(benchmark::State& state) {
    timeLoop(state, "haru", [](const std::vector<report::Page>& pages) {
        return [&pages, files = std::make_shared<const FontFiles>(pages)](const QString& path) {
            HaruPdf(*files).draw(pages, path);
        };
    });
}
BENCHMARK(BM_HaruPdfLoop)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// What the preview does: pages generated in one pass into the page store (a
// file), none of them rendered until shown; vs_pdf is its pages per second
// against the whole report to PDF's.
void BM_ReportToViewerStore(benchmark::State& state) {
    double bytes = 0;
    int pages = 0;
    const double rate = runSample(state, [&](report::Report& report) {
        report::PageStore store;
        report.generateInOnePassTo([&](report::Page&& page) { store.append(page); });
        bytes = static_cast<double>(store.bytes());
        pages = store.count();
        return pages;
    });
    state.counters["kB_per_page"] = bytes / 1024.0 / pages;
    if (const auto pdf = reportPdfs().find(state.range(0)); pdf != reportPdfs().end()) {
        state.counters["vs_pdf"] = rate / pdf->second.pagesPerSecond;
    }
}
BENCHMARK(BM_ReportToViewerStore)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// How long the preview waits for its first page, whatever the report's length:
// the generation is stopped once the first page is stored.
void BM_PreviewFirstPage(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        SampleReport sample(state.range(0) * kRowsPerPage);
        report::Report& report = sample.report;
        report::PageStore store;
        const WallClock clock;
        report::Progress stopAfterFirst;
        stopAfterFirst.cancelled = [&] { return store.count() > 0; };
        report.generateInOnePassTo([&](report::Page&& page) { store.append(page); },
                                   stopAfterFirst);
        seconds = clock.seconds();
    }
    state.counters["first_page_s"] = seconds;
}
BENCHMARK(BM_PreviewFirstPage)
    ->Arg(51)
    ->Arg(5001)
    ->Arg(25000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first page of a PDF as pdftoppm (poppler-utils) draws it in grey at
// 1200 dpi, averaged down to 300 dpi; a null image when it cannot. pdftoppm
// puts the glyphs of a font whose bounding box is over 50 pixels high on whole
// pixels, those of a smaller one on quarter pixels: at 300 dpi the same glyph
// in two files could land three quarters of a pixel apart only because one
// embeds a whole font (libharu) and the other a subset of it (Qt). At 1200 dpi
// every glyph lands on a whole dot, a quarter of a compared pixel.
QImage firstPageOf(const QString& pdf) {
    constexpr int kAveraged = 4;  // 1200 dpi dots a side of a 300 dpi pixel
    constexpr int kDots = kAveraged * kAveraged;
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("1200"),
                    QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                    QStringLiteral("-l"), QStringLiteral("1"), pdf});
    // A binary PGM on its output, read a band of dots at a time (a whole page
    // at 1200 dpi is 140 MB): "P5", width, height and the largest value (255),
    // each after white space, one white space character, then a byte a dot.
    QByteArray pending;
    qsizetype at = 0;
    const auto available = [&](qsizetype bytes) {
        while (pending.size() - at < bytes) {
            if (!pdftoppm.bytesAvailable() && !pdftoppm.waitForReadyRead(60000)) {
                return false;
            }
            pending += pdftoppm.readAll();
        }
        return true;
    };
    const auto number = [&] {
        long long value = 0;
        while (available(1) && std::isspace(static_cast<unsigned char>(pending[at]))) {
            ++at;
        }
        while (available(1) && std::isdigit(static_cast<unsigned char>(pending[at]))) {
            value = value * 10 + (pending[at++] - '0');
        }
        return value;
    };
    if (!pdftoppm.waitForStarted(60000) || !available(2) || !pending.startsWith("P5")) {
        return {};
    }
    at = 2;
    const long long width = number();
    const long long height = number();
    if (number() != 255 || !available(1) || width < kAveraged || height < kAveraged) {
        return {};
    }
    ++at;
    QImage pixels(static_cast<int>(width / kAveraged), static_cast<int>(height / kAveraged),
                  QImage::Format_Grayscale8);
    for (int y = 0; y < pixels.height(); ++y) {
        if (!available(kAveraged * width)) {
            return {};
        }
        const auto* dots = reinterpret_cast<const uchar*>(pending.constData() + at);
        uchar* pixel = pixels.scanLine(y);
        for (int x = 0; x < pixels.width(); ++x) {
            int sum = 0;
            for (int row = 0; row < kAveraged; ++row) {
                for (int column = 0; column < kAveraged; ++column) {
                    sum += dots[row * width + x * kAveraged + column];
                }
            }
            pixel[x] = static_cast<uchar>((sum + kDots / 2) / kDots);
        }
        at += kAveraged * width;
        pending.remove(0, at);
        at = 0;
    }
    pdftoppm.readAll();
    if (!pdftoppm.waitForFinished(60000) || pdftoppm.exitCode() != 0) {
        return {};
    }
    return pixels;
}

// The text of a PDF's first page as pdftotext (poppler-utils) reads it; none
// when it cannot.
std::optional<QString> firstPageTextOf(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), QStringLiteral("1"),
         QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The first page of the report's PDF, as drawn and as read.
struct ReportPage {
    QImage picture;
    std::optional<QString> text;
};

// Whether a loop's PDF draws the report's first page: compared pixel by pixel
// (anti-aliasing may differ by a fraction of a pixel, a moved, resized or
// unclipped glyph differs in whole strokes), and read as the same text.
bool drawsTheReportsPage(const char* loop, const ReportPage& ours, const QString& theirs) {
    const QImage drawn = firstPageOf(theirs);
    if (ours.picture.isNull() || ours.picture.size() != drawn.size()) {
        std::fprintf(stderr, "pdf_bench: cannot compare the %s's page (is pdftoppm there?)\n",
                     loop);
        return false;
    }
    const int differing = strongDifferences(ours.picture, drawn);
    if (differing > 0) {
        std::fprintf(stderr, "pdf_bench: the %s's page differs in %d pixels\n", loop, differing);
    }
    const std::optional<QString> drawnText = firstPageTextOf(theirs);
    if (!ours.text || !drawnText) {
        std::fprintf(stderr, "pdf_bench: cannot read the %s's text (is pdftotext there?)\n", loop);
        return false;
    }
    const bool sameText = *ours.text == *drawnText;
    if (!sameText) {
        const QStringList ourLines = ours.text->split(QLatin1Char('\n'));
        const QStringList drawnLines = drawnText->split(QLatin1Char('\n'));
        qsizetype line = 0;
        while (line < ourLines.size() && line < drawnLines.size() &&
               ourLines[line] == drawnLines[line]) {
            ++line;
        }
        std::fprintf(stderr, "pdf_bench: the %s's text differs at line %lld: \"%s\" for \"%s\"\n",
                     loop, static_cast<long long>(line + 1), qPrintable(drawnLines.value(line)),
                     qPrintable(ourLines.value(line)));
    }
    return differing == 0 && sameText;
}

// Whether the loops draw the report's pages: the same generated pages through
// the report's PDF device and through each loop, their first pages compared.
// Run before any timing, it also loads the fonts, Qt's PDF engine and libharu,
// so that the first benchmark does not pay for what every later one finds
// ready.
bool loopsDrawTheReportsPages() {
    QTemporaryDir dir;
    const std::vector<report::Page> pages = sample::analyticPages(kRowsPerPage);
    report::PageDevice device = report::PageDevice::pdfFile(dir.filePath("report.pdf"));
    report::printPages(device, [&](const auto& sink) {
        std::ranges::for_each(pages, sink);
        return true;
    });
    PlainPdf(dir.filePath("plain.pdf")).draw(pages);
    const FontFiles files(pages);
    HaruPdf(files).draw(pages, dir.filePath("haru.pdf"));
    const ReportPage ours{firstPageOf(dir.filePath("report.pdf")),
                          firstPageTextOf(dir.filePath("report.pdf"))};
    const bool plain = drawsTheReportsPage("plain loop", ours, dir.filePath("plain.pdf"));
    const bool haru = drawsTheReportsPage("libharu loop", ours, dir.filePath("haru.pdf"));
    if (!plain || !haru) {
        dir.setAutoRemove(false);
        std::fprintf(stderr, "pdf_bench: the files compared are in %s\n", qPrintable(dir.path()));
    }
    return plain && haru;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!loopsDrawTheReportsPages()) {
        return 1;  // a ratio against other pages would mean nothing
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
