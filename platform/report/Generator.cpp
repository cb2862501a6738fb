/*
 * Lays a report layout out on pages over the rows of a data pipeline. A Run makes one pass: it
 * starts a page with its header and prints the title. Then for each row it closes and opens the
 * groups whose break fields changed, adds the row to the running sums and prints the detail; it
 * ends with the group footers, the summary and the last page footer. A band that does not fit
 * moves to a new page. Footers and the summary read a KeptRow of the last printed row. generate
 * counts pages in one pass and prints in a second; generateInOnePass prints at once, leaving a
 * mark for withPageTotal.
 */
#include "Generator.h"

#include <QCoreApplication>

#include <algorithm>
#include <cassert>
#include <map>

#include "DisplayFormat.h"
#include "PagePainter.h"
#include "platform/db/EngineError.h"
#include "platform/db/ParameterList.h"

namespace report {

namespace {

// Thrown by startPage when progress reports a cancellation; the generate functions catch it and
// report a cancelled generation with no pages.
struct Cancelled {};

// The row a band reads: the pipeline's current one, or the last row of a
// finished group, kept for its footers.
class RowView {
public:
    virtual ~RowView() = default;
    virtual db::Variant value(const std::string& field) const = 0;
};

class LiveRow : public RowView {
public:
    // Past the last row it gives null rather than reading on, for a page header begun after the
    // rows ran out.
    explicit LiveRow(const DataPipeline& data) : data_(data) {}
    db::Variant value(const std::string& field) const override {
        return data_.eof() ? db::Variant() : data_.value(field);
    }

private:
    const DataPipeline& data_;
};

// The last printed row's values of the fields that footers and the summary
// show, kept because the pipeline has moved on when they print.
class KeptRow : public RowView {
public:
    // Each field is watched once, compared ignoring case, so repeats add nothing.
    void watch(const std::string& field) {
        const auto same = [&](const auto& kept) {
            return db::equalsIgnoringCase(kept.first, field);
        };
        if (std::none_of(values_.begin(), values_.end(), same)) {
            values_.emplace_back(field, db::Variant());
        }
    }
    // Must run while the pipeline is still on the printed row, before next(); only watched fields
    // are copied.
    void keep(const DataPipeline& data) {
        for (auto& [field, value] : values_) {
            value = data.value(field);
        }
    }
    // A field that was never watched reads as null.
    db::Variant value(const std::string& field) const override {
        for (const auto& [kept, value] : values_) {
            if (db::equalsIgnoringCase(kept, field)) {
                return value;
            }
        }
        return {};
    }

private:
    std::vector<std::pair<std::string, db::Variant>> values_;
};

double numberOf(const db::Variant& value) {
    if (value.isNull()) {
        return 0;
    }
    try {
        return value.toDouble();
    } catch (const db::EngineError&) {
        return 0;  // a text that holds no number adds nothing
    }
}

// A component where it lands: its top and height within its container after
// stretching, shifting and hiding; a memo's lines as measured.
struct Arranged {
    // Null marks an entry that resolve has not finished yet. The top is measured from the
    // container's top.
    const Component* component;
    Micrometres top;
    Micrometres height;
    std::vector<Arranged> children;
    QStringList lines;
};

// Depth first, each component before its own children, whatever its kind.
template <typename Visit>
void forEachComponent(std::vector<Component>& components, const Visit& visit) {
    for (auto& component : components) {
        visit(component);
        forEachComponent(component.children, visit);
    }
}

// In one pass systemText writes kPageTotalMark instead of M, and pageDone is told a total of 0.
constexpr int kTotalLater = -1;  // one pass: the page count is filled in afterwards

class Run {
public:
    Run(ReportLayout& layout, DataPipeline& data, const FormatSettings& format, int totalPages,
        const PageSink* sink, const Progress& progress, const QDateTime& printedAt)
        : layout_(layout),
          data_(data),
          format_(format),
          live_(data),
          totalPages_(totalPages),
          sink_(sink),
          progress_(progress),
          printedAt_(printedAt) {
        // Sums and the watched fields are settled before execute. Only the summary, the page
        // footer and the group footers read kept_, so only their fields are watched.
        collectSums();
        for (Band* band : {&layout_.summary, &layout_.pageFooter}) {
            keepFieldsOf(*band);
        }
        for (auto& group : layout_.groups) {
            keepFieldsOf(group.footer);
        }
    }

    // For example, with groups region then city, when only the city changes, changed is 1: the
    // city footer prints, then the city header. When the region changes, changed is 0: the city
    // and region footers print, then the region and city headers. On the first row every header
    // prints. When no break field changes, changed equals the group count and no footer or header
    // prints. The row is added to the sums before the detail prints, so a detail sum includes its
    // own row.
    int execute() {
        if (layout_.beforePrint) {
            layout_.beforePrint();
        }
        // The first page's header and the title read the first row, as every
        // later page's header reads the row it starts with.
        data_.first();
        // The page is started before the title, so the page header comes first on the first page.
        startPage();
        place(layout_.title, live_);
        const std::size_t groupCount = layout_.groups.size();
        std::vector<db::Variant> current(groupCount);
        bool any = false;
        while (!data_.eof()) {
            const std::size_t changed = any ? firstBrokenGroup(current) : 0;
            if (any) {
                closeGroups(changed);
            }
            for (std::size_t g = changed; g < groupCount; ++g) {
                current[g] = data_.value(layout_.groups[g].breakField);
                // Only sums that name this group as resetGroup start over; a sum without one runs
                // across the whole report.
                restartSums([&](const Component& c) {
                    return !c.resetGroup.empty() && c.resetGroup == layout_.groups[g].name;
                });
                place(layout_.groups[g].header, live_);
            }
            addRowToSums(data_);
            place(layout_.detail, live_);
            kept_.keep(data_);
            any = true;
            data_.next();
        }
        if (any) {
            closeGroups(0);
        }
        place(layout_.summary, kept_);
        finishPage();
        return pageNumber_;
    }

private:
    std::size_t firstBrokenGroup(const std::vector<db::Variant>& current) const {
        for (std::size_t g = 0; g < layout_.groups.size(); ++g) {
            // Returns the outermost group whose break field differs from its value when its header
            // printed, or the group count when none differs.
            if (!(data_.value(layout_.groups[g].breakField) == current[g])) {
                return g;
            }
        }
        return layout_.groups.size();
    }

    void closeGroups(std::size_t outermost) {
        // Runs from the innermost group out to `outermost` inclusive; when `outermost` equals the
        // group count it prints nothing.
        for (std::size_t g = layout_.groups.size(); g-- > outermost;) {
            place(layout_.groups[g].footer, kept_);
        }
    }

    // --- sums ---------------------------------------------------------------

    // Each sum adds the rows of the pipeline its band prints: the report's, or
    // its sub-report's.
    void collectSums() {
        // Sums in the report's own bands add the main pipeline's rows; those in a sub-report's
        // title, detail and summary add that sub-report's rows. This holds through nested
        // sub-reports, as the recursion passes each one's pipeline on.
        for (Band* band : layout_.bands()) {
            collectSums(*band, &data_);
        }
    }

    void collectSums(Band& band, const DataPipeline* source) {
        forEachComponent(band.components, [&](Component& c) {
            if (c.kind == ComponentKind::Sum) {
                sums_[&c] = {0, source};
            } else if (c.kind == ComponentKind::SubReport && c.subReport) {
                for (Band* sub :
                     {&c.subReport->title, &c.subReport->detail, &c.subReport->summary}) {
                    collectSums(*sub, c.subReport->data);
                }
            }
        });
    }

    void keepFieldsOf(Band& band) {
        forEachComponent(band.components, [&](const Component& c) {
            // Any component with a field is watched, whatever its kind.
            if (!c.field.empty()) {
                kept_.watch(c.field);
            }
        });
    }

    template <typename Restarts>
    void restartSums(const Restarts& restarts) {
        for (auto& [component, total] : sums_) {
            if (restarts(*component)) {
                total.value = 0;
            }
        }
    }

    // A sum adds only the rows of the pipeline it belongs to; a null value or a text holding no
    // number adds 0.
    void addRowToSums(const DataPipeline& source) {
        for (auto& [component, total] : sums_) {
            if (total.source == &source) {
                total.value += numberOf(source.value(component->field));
            }
        }
    }

    // --- pages --------------------------------------------------------------

    Micrometres bodyTop() const { return layout_.page.topMargin + pageHeaderHeight_; }
    // Only the page footer's design height is kept free above the bottom margin.
    Micrometres usableBottom() const {
        return layout_.page.pageSize().height - layout_.page.bottomMargin -
               layout_.pageFooter.height;
    }

    // Cancellation is checked only here, so a run stops between pages. The page header is placed
    // without breaking, and its height is measured from how far y_ moved; bodyTop then uses that
    // height.
    void startPage() {
        if (progress_.cancelled && progress_.cancelled()) {
            throw Cancelled{};
        }
        ++pageNumber_;
        page_ = Page{layout_.page.pageSize(), {}};
        y_ = layout_.page.topMargin;
        place(layout_.pageHeader, live_, false);
        pageHeaderHeight_ = y_ - layout_.page.topMargin;
    }

    void finishPage() {
        // The page footer's place is reserved from the start of the page.
        y_ = usableBottom();
        place(layout_.pageFooter, kept_, false);
        // In the counting pass there is no sink and the page is dropped; the layout is the same
        // either way.
        if (sink_) {
            (*sink_)(std::move(page_));
        }
        if (progress_.pageDone) {
            progress_.pageDone(pageNumber_, std::max(totalPages_, 0));
        }
    }

    void newPage() {
        finishPage();
        startPage();
    }

    // --- bands --------------------------------------------------------------

    QString textOf(const Component& c, const RowView& row) const {
        // A sum is written from its running total as a double, so it goes through the display
        // format or, without one, general number formatting.
        switch (c.kind) {
            case ComponentKind::DBText:
            case ComponentKind::DBMemo:
                return valueText(row.value(c.field), c.displayFormat, format_);
            case ComponentKind::Sum:
                return valueText(db::Variant(sums_.at(&c).value), c.displayFormat, format_);
            case ComponentKind::SystemVariable:
                return systemText(c.variable);
            case ComponentKind::Label:
            case ComponentKind::Memo:
                return c.text;
            case ComponentKind::Line:
            case ComponentKind::Shape:
            case ComponentKind::Image:
            case ComponentKind::Region:
            case ComponentKind::SubReport:
                break;  // no text of their own
        }
        return {};
    }

    // The date is written with the short date format of the settings; the time is always 24-hour
    // with seconds.
    QString systemText(SystemVariable variable) const {
        const QString date = printedAt_.date().toString(format_.shortDateFormat);
        switch (variable) {
            case SystemVariable::PageNofM:
                return QCoreApplication::translate("report::Generator", "Página %1 de %2")
                    .arg(pageNumber_)
                    .arg(totalPages_ == kTotalLater ? QString(kPageTotalMark)
                                                    : QString::number(totalPages_));
            case SystemVariable::PrintDate:
                return date;
            case SystemVariable::PrintDateTime:
                return date + QLatin1Char(' ') +
                       printedAt_.time().toString(QStringLiteral("HH:mm:ss"));
        }
        return {};
    }

    // Components are resolved in order, but one shifted below a sibling resolves that sibling
    // first, so the order of the list does not matter.
    std::vector<Arranged> arrange(const std::vector<Component>& components,
                                  const RowView& row) const {
        std::vector<Arranged> arranged(components.size(), Arranged{nullptr, 0, 0, {}, {}});
        for (std::size_t i = 0; i < components.size(); ++i) {
            resolve(components, i, arranged, row, 0);
        }
        return arranged;
    }

    // A shifted component keeps its design gap below the sibling's arranged bottom. For example, a
    // sibling at 10 mm, 5 mm high, and this one at 18 mm leave a 3 mm gap; if the sibling
    // stretches to 12 mm, this one lands at 10 + 12 + 3 = 25 mm. Only the first sibling of that
    // name counts; an unknown name leaves the design top. A hidden component keeps its top but
    // measures 0, so anything shifted below it moves up.
    void resolve(const std::vector<Component>& components, std::size_t i,
                 std::vector<Arranged>& arranged, const RowView& row, int depth) const {
        if (arranged[i].component || depth > static_cast<int>(components.size())) {
            return;  // done, or a circle of shifts (then the design top stands)
        }
        const Component& c = components[i];
        Micrometres top = c.box.y;
        if (!c.shiftRelativeTo.empty()) {
            for (std::size_t j = 0; j < components.size(); ++j) {
                if (j != i && components[j].name == c.shiftRelativeTo) {
                    resolve(components, j, arranged, row, depth + 1);
                    const Component& above = components[j];
                    top = arranged[j].top + arranged[j].height +
                          (c.box.y - (above.box.y + above.box.height));
                    break;
                }
            }
        }
        Arranged placed{&c, top, 0, {}, {}};
        if (c.visible) {
            placed.height = heightOf(c, row, placed);
        }
        arranged[i] = std::move(placed);
    }

    // A memo is broken into lines here, once: what prints is what was measured.
    Micrometres heightOf(const Component& c, const RowView& row, Arranged& placed) const {
        switch (c.kind) {
            case ComponentKind::Memo:
            case ComponentKind::DBMemo: {
                placed.lines = wrapText(textOf(c, row), c.font, c.box.width);
                if (!c.stretch) {
                    return c.box.height;
                }
                const auto lines = static_cast<Micrometres>(placed.lines.size());
                return std::max(c.box.height, lines * lineHeight(c.font));
            }
            case ComponentKind::Region: {
                placed.children = arrange(c.children, row);
                return c.stretch ? std::max(c.box.height, contentBottom(placed.children))
                                 : c.box.height;
            }
            case ComponentKind::SubReport:
                return 0;  // flows after its band
            case ComponentKind::Label:
            case ComponentKind::DBText:
            case ComponentKind::Line:
            case ComponentKind::Shape:
            case ComponentKind::Image:
            case ComponentKind::SystemVariable:
            case ComponentKind::Sum:
                break;
        }
        return c.box.height;
    }

    // Hidden components and sub-reports do not count toward the bottom.
    static Micrometres contentBottom(const std::vector<Arranged>& arranged) {
        Micrometres bottom = 0;
        for (const auto& a : arranged) {
            if (a.component->visible && a.component->kind != ComponentKind::SubReport) {
                bottom = std::max(bottom, a.top + a.height);
            }
        }
        return bottom;
    }

    // Design boxes of every component count, hidden ones too; only sub-reports are left out.
    static Micrometres designBottom(const std::vector<Component>& components) {
        Micrometres bottom = 0;
        for (const auto& c : components) {
            if (c.kind != ComponentKind::SubReport) {
                bottom = std::max(bottom, c.box.y + c.box.height);
            }
        }
        return bottom;
    }

    // A band whose height follows its content keeps its design margin below its lowest component.
    // For example, a 20 mm band whose lowest component ends at 15 mm keeps 5 mm; if a memo
    // stretches the content to 30 mm, the band is 35 mm. Hidden components can shrink it, but
    // never below 0. Any other band grows with its content but never shrinks below its design
    // height.
    static Micrometres bandHeight(const Band& band, const std::vector<Arranged>& arranged) {
        const Micrometres content = contentBottom(arranged);
        if (band.heightFollowsContent && !band.components.empty()) {
            return std::max<Micrometres>(0, band.height + content - designBottom(band.components));
        }
        return std::max(band.height, content);
    }

    // The beforePrint hook runs before the visibility test, so it can hide or change the band
    // first. A band too tall for the rest of the page moves to a new one only when the page
    // already holds body content. At the body's top the band is placed even when it does not fit,
    // so it cannot break again and again. The counting pass emits nothing but moves y_ the same
    // way. Sub-reports flow only after y_ has passed the whole band.
    void place(Band& band, const RowView& row, bool mayBreak = true) {
        if (band.beforePrint) {
            band.beforePrint(band);
        }
        if (!band.visible || (band.height == 0 && band.components.empty())) {
            return;
        }
        const auto arranged = arrange(band.components, row);
        const Micrometres height = bandHeight(band, arranged);
        if (mayBreak && y_ + height > usableBottom() && y_ > bodyTop()) {
            newPage();
        }
        const Micrometres top = y_;
        if (sink_) {
            emitAll(arranged, layout_.page.leftMargin, top, row);
        }
        y_ += height;
        for (const auto& a : arranged) {
            if (a.component->kind == ComponentKind::SubReport && a.component->visible &&
                a.component->subReport) {
                flowSubReport(*a.component->subReport, top + a.top);
            }
        }
    }

    // The sub-report's bands run on its own rows from `top`, breaking pages as
    // the main report does; what follows its band starts below whichever ends
    // lower.
    void flowSubReport(SubReport& sub, Micrometres top) {
        // Sums of the sub-report's pipeline start over each time it flows. Its summary watches its
        // own fields in a KeptRow of its own. When the sub-report stays on the page, what follows
        // starts below the lower of its end and the band's bottom. When it broke to a new page,
        // what follows starts where it ended. Without a pipeline it prints nothing and y_ comes
        // back to the band's bottom or its top, whichever is lower on the page.
        const int startPage = pageNumber_;
        const Micrometres resume = y_;
        y_ = top;
        if (sub.data) {
            restartSums([&](const Component& c) { return sums_.at(&c).source == sub.data; });
            // The summary reads the sub-report's last row, as the report's does.
            KeptRow last;
            forEachComponent(sub.summary.components, [&](const Component& c) {
                if (!c.field.empty()) {
                    last.watch(c.field);
                }
            });
            LiveRow row(*sub.data);
            sub.data->first();
            place(sub.title, row);
            while (!sub.data->eof()) {
                addRowToSums(*sub.data);
                place(sub.detail, row);
                last.keep(*sub.data);
                sub.data->next();
            }
            place(sub.summary, last);
        }
        if (pageNumber_ == startPage) {
            y_ = std::max(y_, resume);
        }
    }

    void emitAll(const std::vector<Arranged>& arranged, Micrometres left, Micrometres top,
                 const RowView& row) {
        // `left` and `top` are the container's position: the page margin and the band top, or a
        // region's box.
        for (const auto& a : arranged) {
            if (a.component->visible) {
                emitOne(a, left, top, row);
            }
        }
    }

    void emitOne(const Arranged& a, Micrometres left, Micrometres top, const RowView& row) {
        const Component& c = *a.component;
        // The width is the design width; the height is the arranged one.
        const Box box{left + c.box.x, top + a.top, c.box.width, a.height};
        switch (c.kind) {
            case ComponentKind::Line:
                // A box at least as wide as it is tall draws a horizontal line along its top edge;
                // any other draws a vertical line down its left edge.
                if (c.box.width >= c.box.height) {
                    page_.items.push_back(
                        LineItem{box.x, box.y, box.x + box.width, box.y, c.lineWeight, c.colour});
                } else {
                    page_.items.push_back(
                        LineItem{box.x, box.y, box.x, box.y + box.height, c.lineWeight, c.colour});
                }
                break;
            case ComponentKind::Shape:
                page_.items.push_back(RectItem{box, c.colour});
                break;
            case ComponentKind::Image:
                page_.items.push_back(ImageItem{box, c.image, c.keepAspectRatio});
                break;
            case ComponentKind::Region:
                emitAll(a.children, box.x, box.y, row);
                break;
            case ComponentKind::SubReport:
                break;
            case ComponentKind::Memo:
            case ComponentKind::DBMemo:
                emitLines(c, box, a.lines);
                break;
            case ComponentKind::Label:
            case ComponentKind::DBText:
            case ComponentKind::SystemVariable:
            case ComponentKind::Sum:
                page_.items.push_back(TextItem{box, textOf(c, row), c.font, c.colour, c.alignment,
                                               c.transparent, c.background});
                break;
        }
    }

    // A memo prints as one text a line, below its background.
    void emitLines(const Component& c, const Box& box, const QStringList& lines) {
        // The background rectangle goes in before the lines, so it is drawn under them.
        if (!c.transparent) {
            page_.items.push_back(RectItem{box, c.background});
        }
        const Micrometres step = lineHeight(c.font);
        Micrometres y = box.y;
        for (const QString& line : lines) {
            // A line that would pass the box's bottom ends the memo, so a box shorter than one
            // line shows nothing.
            if (y + step > box.y + box.height) {
                break;  // a memo that does not stretch shows what fits
            }
            page_.items.push_back(
                TextItem{{box.x, y, box.width, step}, line, c.font, c.colour, c.alignment});
            y += step;
        }
    }

    ReportLayout& layout_;
    DataPipeline& data_;
    const FormatSettings& format_;
    LiveRow live_;
    KeptRow kept_;
    struct Total {
        double value;
        const DataPipeline* source;
    };
    // Keyed by component address, so the layout's components must not move while a run lasts.
    std::map<const Component*, Total> sums_;
    int totalPages_;
    const PageSink* sink_;
    const Progress& progress_;
    QDateTime printedAt_;
    Page page_;
    // Where the next band starts on the page, from the page's top edge.
    Micrometres y_ = 0;
    Micrometres pageHeaderHeight_ = 0;
    // Counts from 1 once the first page starts; execute returns it as the page count.
    int pageNumber_ = 0;
};

}  // namespace

// The counting pass has no sink; the printing pass gets its page count as M. Both passes call the
// layout's and the bands' beforePrint hooks and report progress. The counting pass reports a total
// of 0. A cancellation in either pass gives no pages.
Generation generate(ReportLayout& layout, DataPipeline& data, const FormatSettings& format,
                    const PageSink& sink, const Progress& progress, const QDateTime& printedAt) {
    try {
        const int pages = Run(layout, data, format, 0, nullptr, progress, printedAt).execute();
        const int printed = Run(layout, data, format, pages, &sink, progress, printedAt).execute();
        // "Page N of M" took M from the counting pass: the printing pass must
        // lay out the same pages, so the pipeline must give the same rows each
        // time it starts over.
        assert(printed == pages);
        return {printed, false};
    } catch (const Cancelled&) {
        return {0, true};
    }
}

// Pages leave this pass with kPageTotalMark in place of the page count; withPageTotal fills it in
// once the count is known.
Generation generateInOnePass(ReportLayout& layout, DataPipeline& data, const FormatSettings& format,
                             const PageSink& sink, const Progress& progress,
                             const QDateTime& printedAt) {
    try {
        return {Run(layout, data, format, kTotalLater, &sink, progress, printedAt).execute(),
                false};
    } catch (const Cancelled&) {
        return {0, true};
    }
}

Page withPageTotal(Page page, int total) {
    // A total of zero or less, the count still unknown, prints "?". Only text items are searched.
    const QString count = total > 0 ? QString::number(total) : QStringLiteral("?");
    for (auto& item : page.items) {
        if (auto* text = std::get_if<TextItem>(&item);
            text && text->text.contains(kPageTotalMark)) {
            text->text.replace(kPageTotalMark, count);
        }
    }
    return page;
}

}  // namespace report
