#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DisplayList.h"
#include "platform/db/Variant.h"

namespace report {

// What a component shows: fixed text, a field of the current row, a system
// variable, a running sum, a picture, or other components (a region, a
// sub-report).
enum class ComponentKind {
    Label,
    DBText,
    Memo,    // fixed text that wraps and stretches downward
    DBMemo,  // a field's text that wraps and stretches downward
    Line,
    Shape,
    Image,
    Region,
    SubReport,
    SystemVariable,
    Sum,
};

enum class SystemVariable { PageNofM, PrintDate, PrintDateTime };

struct SubReport;

struct Component {
    ComponentKind kind = ComponentKind::Label;
    std::string name;
    Box box;  // relative to its band (a region's children: to the region)
    QString text;
    std::string field;  // DBText, DBMemo, Sum
    FontSpec font;
    HorizontalAlignment alignment = HorizontalAlignment::Left;
    QColor colour = Qt::black;
    bool transparent = true;
    QColor background = Qt::white;
    bool visible = true;
    // Numbers print with it ("#,0.000;-#,0.000"); empty: as they come.
    QString displayFormat;
    Micrometres lineWeight = 250;
    // Memos and regions grow to their content.
    bool stretch = false;
    // Placed below this component (of the same band or region) at its design
    // distance, wherever that one ended: a stretching memo or a hidden region
    // moves what hangs below it.
    std::string shiftRelativeTo;
    SystemVariable variable = SystemVariable::PageNofM;
    // Sum: restarts when this group breaks; empty: covers the whole report.
    std::string resetGroup;
    std::shared_ptr<const QImage> image;
    bool keepAspectRatio = false;
    std::vector<Component> children;  // Region
    std::shared_ptr<SubReport> subReport;
};

struct Band {
    std::string name;
    Micrometres height = 0;
    // The band ends where its content ends ("height follows content"): it
    // closes up around hidden parts and grows with stretching ones.
    bool heightFollowsContent = false;
    bool visible = true;
    std::vector<Component> components;
    // Runs before every print of the band: handlers set texts, visibility,
    // field bindings and heights between prints.
    std::function<void(Band&)> beforePrint;

    Component* find(const std::string& name);
};

struct Group {
    std::string name;
    std::string breakField;
    Band header;
    Band footer;
};

// The rows a report prints, read forward from the first. A report reads them
// twice (counting its pages, then printing them): first() starts the same rows
// over. Field names are matched without regard to case.
class DataPipeline {
public:
    virtual ~DataPipeline() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    // A null value for an unknown field or past the last row.
    virtual db::Variant value(const std::string& field) const = 0;
};

// Printed inside a band of its parent, on its own rows; continues across
// pages as the parent's bands do.
struct SubReport {
    DataPipeline* data = nullptr;
    Band title;
    Band detail;
    Band summary;
};

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    PageSize paper;  // as it stands in portrait
    Orientation orientation = Orientation::Portrait;
    Micrometres topMargin = fromMillimetres(6.35);
    Micrometres bottomMargin = fromMillimetres(6.35);
    Micrometres leftMargin = fromMillimetres(6.35);
    Micrometres rightMargin = fromMillimetres(6.35);
    QString printerName;  // empty: the default printer
    QString bin;          // empty: the default bin

    // The page as printed: the paper turned for landscape.
    PageSize pageSize() const {
        return orientation == Orientation::Portrait ? paper : PageSize{paper.height, paper.width};
    }
};

struct ReportLayout {
    PageSetup page;
    Band title;
    Band pageHeader;
    std::vector<Group> groups;  // outermost first
    Band detail;
    Band summary;
    Band pageFooter;
    std::function<void()> beforePrint;

    // Every band of the report (not of its sub-reports), groups' after the others.
    std::vector<Band*> bands();
    // A band or component by name, searched through every band and region.
    Component* find(const std::string& name);
};

}  // namespace report
