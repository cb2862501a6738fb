#include <gtest/gtest.h>

#include <map>

#include "platform/report/Generator.h"
#include "platform/report/PagePainter.h"

namespace {

using report::fromMillimetres;

class Rows : public report::DataPipeline {
public:
    explicit Rows(std::vector<std::map<std::string, QString>> rows) : rows_(std::move(rows)) {}
    void first() override { at_ = 0; }
    void next() override { ++at_; }
    bool eof() const override { return at_ >= rows_.size(); }
    db::Variant value(const std::string& field) const override {
        if (at_ >= rows_.size()) {
            return {};
        }
        const auto& row = rows_.at(at_);
        const auto it = row.find(field);
        return it == row.end() ? db::Variant() : db::Variant(it->second.toStdString());
    }

private:
    std::vector<std::map<std::string, QString>> rows_;
    std::size_t at_ = 0;
};

report::Component label(const QString& text, report::Micrometres height = fromMillimetres(5)) {
    report::Component c;
    c.text = text;
    c.box = {0, 0, fromMillimetres(100), height};
    return c;
}

report::Component field(const std::string& name,
                        report::ComponentKind kind = report::ComponentKind::DBText) {
    report::Component c;
    c.kind = kind;
    c.field = name;
    c.box = {0, 0, fromMillimetres(60), fromMillimetres(5)};
    return c;
}

// A4 with 10 mm margins, a 15 mm page header, a 10 mm page footer with "page N of M".
report::ReportLayout layout() {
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

std::vector<std::map<std::string, QString>> numbered(int count) {
    std::vector<std::map<std::string, QString>> rows;
    for (int i = 1; i <= count; ++i) {
        rows.push_back({{"nome", QString("linha %1").arg(i)},
                        {"grupo", i <= count / 2 ? "A" : "B"},
                        {"nota", "curta"}});
    }
    return rows;
}

struct Placed {
    QString text;
    report::Box box;
};

std::vector<std::vector<Placed>> generateTexts(report::ReportLayout& l, Rows& rows,
                                               int* count = nullptr) {
    std::vector<std::vector<Placed>> pages;
    const int n = report::generate(l, rows, [&](report::Page&& page) {
                      auto& texts = pages.emplace_back();
                      for (const auto& item : page.items) {
                          if (const auto* text = std::get_if<report::TextItem>(&item)) {
                              texts.push_back({text->text, text->box});
                          }
                      }
                  }).pages;
    if (count) {
        *count = n;
    }
    return pages;
}

TEST(Generator, BreaksPagesBeforeTheReservedFooterAndCountsThem) {
    auto l = layout();
    Rows rows(numbered(60));
    int count = 0;
    const auto pages = generateTexts(l, rows, &count);
    // 297 - 10 - 10 - 15 - 10 = 252 mm for details: 25 rows a page.
    ASSERT_EQ(count, 3);
    ASSERT_EQ(pages.size(), 3u);
    const report::Micrometres footerTop = fromMillimetres(297 - 10 - 10);
    int details = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const auto& placed : pages[p]) {
            if (placed.text.startsWith("linha")) {
                ++details;
                EXPECT_LE(placed.box.y + fromMillimetres(10), footerTop)
                    << placed.text.toStdString();
            }
        }
        EXPECT_EQ(pages[p].back().text, QString("Página %1 de 3").arg(p + 1));
        EXPECT_EQ(pages[p].back().box.y, footerTop);
        EXPECT_EQ(pages[p].front().text, "Conferência de Expedição");
    }
    EXPECT_EQ(details, 60);
}

TEST(Generator, ABandEndingExactlyAtTheBottomGivesNoBlankPage) {
    auto l = layout();
    Rows rows(numbered(25));  // exactly one page of details
    int count = 0;
    const auto pages = generateTexts(l, rows, &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(pages.size(), 1u);
}

TEST(Generator, GroupHeadersAndFootersFrameTheirRows) {
    auto l = layout();
    report::Group group;
    group.breakField = "grupo";
    group.header.height = fromMillimetres(6);
    group.header.components = {field("grupo")};
    group.footer.height = fromMillimetres(6);
    group.footer.components = {label("fim")};
    l.groups.push_back(group);
    Rows rows(numbered(4));
    const auto pages = generateTexts(l, rows);
    QStringList sequence;
    for (const auto& placed : pages.at(0)) {
        sequence << placed.text;
    }
    EXPECT_EQ(sequence, (QStringList{"Conferência de Expedição", "A", "linha 1", "linha 2", "fim",
                                     "B", "linha 3", "linha 4", "fim", "Página 1 de 1"}));
}

TEST(Generator, AStretchingMemoPushesWhatFollows) {
    auto l = layout();
    l.detail.components = {field("nome"), field("nota", report::ComponentKind::DBMemo)};
    l.detail.components[1].stretch = true;
    l.detail.components[1].box = {fromMillimetres(70), 0, fromMillimetres(30), fromMillimetres(5)};
    auto data = numbered(2);
    data[0]["nota"] =
        "uma nota comprida que não cabe numa só linha de trinta milímetros e estica a faixa";
    Rows rows(data);
    const auto pages = generateTexts(l, rows);
    report::Micrometres first = 0;
    report::Micrometres second = 0;
    for (const auto& placed : pages.at(0)) {
        if (placed.text == "linha 1") {
            first = placed.box.y;
        }
        if (placed.text == "linha 2") {
            second = placed.box.y;
        }
    }
    const auto lines = report::wrapText(data[0]["nota"], {}, fromMillimetres(30)).size();
    ASSERT_GT(lines, 2u);
    EXPECT_EQ(second - first, static_cast<report::Micrometres>(lines) * report::lineHeight({}));
}

TEST(Generator, BeforePrintHandlersSetTextsAndHideBands) {
    auto l = layout();
    int prints = 0;
    l.detail.beforePrint = [&](report::Band& band) {
        ++prints;
        band.components[0].visible = prints % 2 == 1;
    };
    l.summary.height = fromMillimetres(5);
    l.summary.components = {label("")};
    l.summary.beforePrint = [](report::Band& band) { band.components[0].text = "Total: 4"; };
    Rows rows(numbered(4));
    const auto pages = generateTexts(l, rows);
    QStringList texts;
    for (const auto& placed : pages.at(0)) {
        texts << placed.text;
    }
    EXPECT_TRUE(texts.contains("linha 1"));
    EXPECT_FALSE(texts.contains("linha 2"));
    EXPECT_TRUE(texts.contains("Total: 4"));
}

}  // namespace
