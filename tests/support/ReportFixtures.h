#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/report/Layout.h"

// Small layouts and rows for the report engine's tests.
namespace reportfixtures {

using report::fromMillimetres;

using Row = std::map<std::string, db::Variant>;

class Rows : public report::DataPipeline {
public:
    explicit Rows(std::vector<Row> rows) : rows_(std::move(rows)) {}
    void first() override { at_ = 0; }
    void next() override { ++at_; }
    bool eof() const override { return at_ >= rows_.size(); }
    db::Variant value(const std::string& field) const override {
        if (at_ >= rows_.size()) {
            return {};
        }
        const auto& row = rows_.at(at_);
        const auto it = row.find(field);
        return it == row.end() ? db::Variant() : it->second;
    }

private:
    std::vector<Row> rows_;
    std::size_t at_ = 0;
};

inline report::Component label(const QString& text,
                               report::Micrometres height = fromMillimetres(5)) {
    report::Component c;
    c.text = text;
    c.box = {0, 0, fromMillimetres(100), height};
    return c;
}

inline report::Component field(const std::string& name,
                               report::ComponentKind kind = report::ComponentKind::DBText) {
    report::Component c;
    c.kind = kind;
    c.field = name;
    c.box = {0, 0, fromMillimetres(60), fromMillimetres(5)};
    return c;
}

// A4 with 10 mm margins, a 15 mm page header, a 10 mm page footer with "page N of M".
inline report::ReportLayout layout() {
    report::ReportLayout l;
    l.page.topMargin = l.page.bottomMargin = l.page.leftMargin = fromMillimetres(10);
    l.pageHeader.height = fromMillimetres(15);
    l.pageHeader.components = {label("Conferência de Expedição")};
    l.pageFooter.height = fromMillimetres(10);
    report::Component page;
    page.kind = report::ComponentKind::SystemVariable;
    page.variable = report::SystemVariable::PageNofM;
    page.box = {0, 0, fromMillimetres(60), fromMillimetres(5)};
    l.pageFooter.components = {page};
    l.detail.height = fromMillimetres(10);
    l.detail.components = {field("nome")};
    return l;
}

inline std::vector<Row> numbered(int count) {
    std::vector<Row> rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back({{"nome", QString("linha %1").arg(i).toStdString()},
                        {"grupo", i <= count / 2 ? "A" : "B"},
                        {"nota", "curta"}});
    }
    return rows;
}

}  // namespace reportfixtures
