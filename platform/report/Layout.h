#pragma once

#include <functional>
#include <string>
#include <vector>

#include "DisplayList.h"

namespace report {

// What a component shows: fixed text, a field of the current row, or a system
// variable ("page N of M", the print date).
enum class ComponentKind { Label, DBText, Memo, Line, Shape, PageNofM, PrintDate };

struct Component {
    ComponentKind kind = ComponentKind::Label;
    std::string name;
    Box box;  // relative to its band
    QString text;
    std::string field;
    FontSpec font;
    HorizontalAlignment alignment = HorizontalAlignment::Left;
    QColor colour = Qt::black;
    bool visible = true;
};

struct Band {
    std::string name;
    Micrometres height = 0;
    bool visible = true;
    std::vector<Component> components;
    // Runs before every print of the band: handlers set texts, visibility and
    // heights between prints.
    std::function<void(Band&)> beforePrint;
};

struct Group {
    std::string breakField;
    Band header;
    Band footer;
};

struct ReportLayout {
    PageSize page;
    Micrometres topMargin = fromMillimetres(10);
    Micrometres bottomMargin = fromMillimetres(10);
    Micrometres leftMargin = fromMillimetres(10);
    Band title;
    Band pageHeader;
    std::vector<Group> groups;  // outermost first
    Band detail;
    Band summary;
    Band pageFooter;
    std::function<void()> beforePrint;
};

// The rows a report prints, read forward from the first.
class DataPipeline {
public:
    virtual ~DataPipeline() = default;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual QString text(const std::string& field) const = 0;
};

}  // namespace report
