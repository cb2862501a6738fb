#include "Generator.h"

#include <QDateTime>

#include "PagePainter.h"

namespace report {

namespace {

class Run {
public:
    Run(ReportLayout& layout, DataPipeline& data, int totalPages,
        const std::function<void(Page&&)>* sink)
        : layout_(layout), data_(data), totalPages_(totalPages), sink_(sink) {}

    int execute() {
        if (layout_.beforePrint) {
            layout_.beforePrint();
        }
        startPage();
        place(layout_.title);
        data_.first();
        std::vector<QString> current(layout_.groups.size());
        bool any = false;
        while (!data_.eof()) {
            std::size_t changed = layout_.groups.size();
            for (std::size_t g = 0; g < layout_.groups.size(); ++g) {
                const QString value = data_.text(layout_.groups[g].breakField);
                if (!any || value != current[g]) {
                    changed = g;
                    break;
                }
            }
            if (any) {
                for (std::size_t g = layout_.groups.size(); g-- > changed;) {
                    place(layout_.groups[g].footer);
                }
            }
            for (std::size_t g = changed; g < layout_.groups.size(); ++g) {
                current[g] = data_.text(layout_.groups[g].breakField);
                place(layout_.groups[g].header);
            }
            place(layout_.detail);
            any = true;
            data_.next();
        }
        if (any) {
            for (std::size_t g = layout_.groups.size(); g-- > 0;) {
                place(layout_.groups[g].footer);
            }
        }
        place(layout_.summary);
        finishPage();
        return pageNumber_;
    }

private:
    Micrometres usableBottom() const {
        return layout_.page.height - layout_.bottomMargin - layout_.pageFooter.height;
    }

    void startPage() {
        ++pageNumber_;
        page_ = Page{layout_.page, {}};
        y_ = layout_.topMargin;
        place(layout_.pageHeader, false);
    }

    void finishPage() {
        // The page footer has its place reserved from the start of the page.
        const Micrometres saved = y_;
        y_ = layout_.page.height - layout_.bottomMargin - layout_.pageFooter.height;
        draw(layout_.pageFooter);
        y_ = saved;
        if (sink_) {
            (*sink_)(std::move(page_));
        }
    }

    QString textOf(const Component& c) const {
        switch (c.kind) {
            case ComponentKind::DBText:
            case ComponentKind::Memo:
                return data_.eof() ? QString() : data_.text(c.field);
            case ComponentKind::PageNofM:
                return QStringLiteral("Página %1 de %2").arg(pageNumber_).arg(totalPages_);
            case ComponentKind::PrintDate:
                return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm"));
            default:
                return c.text;
        }
    }

    // The band's height once its memos stretched to their text.
    Micrometres heightOf(const Band& band) const {
        Micrometres height = band.height;
        for (const auto& c : band.components) {
            if (c.visible && c.kind == ComponentKind::Memo) {
                const auto lines = wrapText(textOf(c), c.font, c.box.width).size();
                height = std::max(height,
                                  c.box.y + static_cast<Micrometres>(lines) * lineHeight(c.font));
            }
        }
        return height;
    }

    void place(Band& band, bool mayBreak = true) {
        if (band.beforePrint) {
            band.beforePrint(band);
        }
        if (!band.visible || (band.height == 0 && band.components.empty())) {
            return;
        }
        const Micrometres height = heightOf(band);
        if (mayBreak && y_ + height > usableBottom() &&
            y_ > layout_.topMargin + layout_.pageHeader.height) {
            finishPage();
            startPage();
        }
        draw(band);
        y_ += height;
    }

    void draw(const Band& band) {
        if (!band.visible) {
            return;
        }
        for (const auto& c : band.components) {
            if (!c.visible) {
                continue;
            }
            Box box{layout_.leftMargin + c.box.x, y_ + c.box.y, c.box.width, c.box.height};
            switch (c.kind) {
                case ComponentKind::Line:
                    page_.items.push_back(LineItem{box.x, box.y, box.x + box.width,
                                                   box.y + box.height, 250, c.colour});
                    break;
                case ComponentKind::Shape:
                    page_.items.push_back(RectItem{box, c.colour});
                    break;
                case ComponentKind::Memo:
                    box.height = heightOf(band) - c.box.y;
                    page_.items.push_back(
                        TextItem{box, textOf(c), c.font, c.colour, c.alignment, true});
                    break;
                default:
                    page_.items.push_back(
                        TextItem{box, textOf(c), c.font, c.colour, c.alignment, false});
                    break;
            }
        }
    }

    ReportLayout& layout_;
    DataPipeline& data_;
    int totalPages_;
    const std::function<void(Page&&)>* sink_;
    Page page_;
    Micrometres y_ = 0;
    int pageNumber_ = 0;
};

}  // namespace

int generate(ReportLayout& layout, DataPipeline& data, const std::function<void(Page&&)>& sink) {
    const int pages = Run(layout, data, 0, nullptr).execute();
    return Run(layout, data, pages, &sink).execute();
}

}  // namespace report
