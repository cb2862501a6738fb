/*
 * Runs report::generate and its one-pass variant on the fixture layout and checks where the
 * generator puts things: page breaks above the reserved page footer, group headers and footers,
 * stretching memos and regions, sums, subreports, before-print handlers and cancellation. Most
 * tests go through generateTexts, which hands generate a sink that keeps only the TextItem entries
 * of each page, in placement order, together with their boxes. Each test starts from layout(),
 * changes bands or groups, and feeds Rows built from numbered data. It then compares the texts,
 * their order, or their vertical positions in micrometres against values worked out from the band
 * heights.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/report/Generator.h"
#include "platform/report/PagePainter.h"
#include "support/ReportFixtures.h"

namespace {

using report::fromMillimetres;
using namespace reportfixtures;

// One text item as the sink received it: its string and the box it was placed in, copied out so
// the page itself need not be kept.
struct Placed {
    QString text;
    report::Box box;
};

// Runs the two-pass generate and returns, for each page sent to the sink, only its TextItem
// entries in page.items order; lines, rectangles and images are dropped. When count is non-null it
// receives the pages field of generate's result, so tests can check it against the number of pages
// actually sunk.
std::vector<std::vector<Placed>> generateTexts(report::ReportLayout& l, Rows& rows,
                                               int* count = nullptr) {
    std::vector<std::vector<Placed>> pages;
    // emplace_back opens a vector for the page before its items are scanned, so a page with no
    // text still gets an empty entry and page indices stay aligned.
    const int n = report::generate(l, rows, report::FormatSettings{}, [&](report::Page&& page) {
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

// A group named after its break field, with 6 mm bands around what it is given.
report::Group groupOn(const std::string& breakField, std::vector<report::Component> header,
                      std::vector<report::Component> footer,
                      report::Micrometres footerHeight = fromMillimetres(6)) {
    report::Group group;
    group.name = breakField;
    group.breakField = breakField;
    // A band with no components gets height 0 and takes no vertical space; groupOn("grupo", {},
    // {...}) therefore gives a group with only a footer.
    group.header.height = header.empty() ? 0 : fromMillimetres(6);
    group.header.components = std::move(header);
    group.footer.height = footer.empty() ? 0 : footerHeight;
    group.footer.components = std::move(footer);
    return group;
}

// Detail rows are checked as 10 mm tall, so 60 rows make three pages. Each row must end at or
// above the footer top, and each page must open with the title and close with its page number
// placed exactly at that top.
TEST(Generator, BreaksPagesBeforeTheReservedFooterAndCountsThem) {
    auto l = layout();
    Rows rows(numbered(60));
    int count = 0;
    const auto pages = generateTexts(l, rows, &count);
    // 297 - 10 - 10 - 15 - 10 = 252 mm for details: 25 rows a page.
    ASSERT_EQ(count, 3);
    ASSERT_EQ(pages.size(), 3u);
    // 297 - 10 - 10 = 277 mm, the y at which the page-number text is expected.
    const report::Micrometres footerTop = fromMillimetres(297 - 10 - 10);
    int details = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        for (const auto& placed : pages[p]) {
            if (placed.text.startsWith("linha")) {
                ++details;
                // A row starting at y fits only when y + 10 mm ≤ 277 mm; the last row may touch
                // the footer but never overlap it.
                EXPECT_LE(placed.box.y + fromMillimetres(10), footerTop)
                    << placed.text.toStdString();
            }
        }
        // The total comes from the counting pass, so page p + 1 reads e.g. "Página 2 de 3" for p =
        // 1, and it is the last text on every page.
        EXPECT_EQ(pages[p].back().text, QString("Página %1 de 3").arg(p + 1));
        EXPECT_EQ(pages[p].back().box.y, footerTop);
        EXPECT_EQ(pages[p].front().text, "Conferência de Expedição");
    }
    EXPECT_EQ(details, 60);
}

// For a screen, one pass: "Página N de" carries a mark where the count goes,
// "?" until it is known; filled in, the pages are those of the two passes.
TEST(Generator, OnePassLeavesThePageCountToBeFilledIn) {
    auto l = layout();
    Rows rows(numbered(60));
    std::vector<report::Page> pages;
    const auto made = report::generateInOnePass(
        l, rows, report::FormatSettings{}, [&](report::Page&& page) { pages.push_back(page); });
    // Even without a counting pass the run still reports how many pages it made: 3 for 60 rows,
    // the same as two passes.
    ASSERT_EQ(made.pages, 3);
    // Overwrites on each TextItem, so it returns the page's final text, which is the page-number
    // text.
    const auto lastText = [](const report::Page& page) {
        QString last;
        for (const auto& item : page.items) {
            if (const auto* text = std::get_if<report::TextItem>(&item)) {
                last = text->text;
            }
        }
        return last;
    };
    // A total of 0 keeps the placeholder, shown as "?".
    EXPECT_EQ(lastText(report::withPageTotal(pages[1], 0)), "Página 2 de ?");
    Rows again(numbered(60));
    const auto twoPasses = generateTexts(l, again);
    ASSERT_EQ(twoPasses.size(), pages.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Filling in the real total, 3, must reproduce the two-pass pages text by text, in both
        // string and y. t walks the two-pass texts in step and must end exactly at their count, so
        // neither side has an extra text.
        const report::Page filled = report::withPageTotal(pages[p], 3);
        std::size_t t = 0;
        for (const auto& item : filled.items) {
            if (const auto* text = std::get_if<report::TextItem>(&item)) {
                ASSERT_LT(t, twoPasses[p].size());
                EXPECT_EQ(text->text, twoPasses[p][t].text);
                EXPECT_EQ(text->box.y, twoPasses[p][t++].box.y);
            }
        }
        EXPECT_EQ(t, twoPasses[p].size());
    }
}

// Landscape swaps the paper to 297 x 210 mm and shortens the detail area, so the same 60 rows need
// four pages instead of three.
TEST(Generator, LandscapeTurnsThePaper) {
    auto l = layout();
    l.page.orientation = report::Orientation::Landscape;
    Rows rows(numbered(60));
    std::vector<report::PageSize> sizes;
    report::generate(l, rows, report::FormatSettings{},
                     [&](report::Page&& page) { sizes.push_back(page.size); });
    // 210 - 10 - 10 - 15 - 10 = 165 mm for details: 16 rows a page.
    ASSERT_EQ(sizes.size(), 4u);
    EXPECT_EQ(sizes[0].width, fromMillimetres(297));
    EXPECT_EQ(sizes[0].height, fromMillimetres(210));
}

// 25 rows of 10 mm fill the 252 mm detail area exactly; a band ending on the limit must not open a
// further, empty page.
TEST(Generator, ABandEndingExactlyAtTheBottomGivesNoBlankPage) {
    auto l = layout();
    Rows rows(numbered(25));  // exactly one page of details
    int count = 0;
    const auto pages = generateTexts(l, rows, &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(pages.size(), 1u);
}

// The group breaks on "grupo": its header shows the group's value before the first row and its
// footer "fim" after the last. With numbered(4) that gives two groups, A and B, of two rows each,
// all on page one.
TEST(Generator, GroupHeadersAndFootersFrameTheirRows) {
    auto l = layout();
    l.groups.push_back(groupOn("grupo", {field("grupo")}, {label("fim")}));
    Rows rows(numbered(4));
    const auto pages = generateTexts(l, rows);
    QStringList sequence;
    for (const auto& placed : pages.at(0)) {
        sequence << placed.text;
    }
    EXPECT_EQ(sequence, (QStringList{"Conferência de Expedição", "A", "linha 1", "linha 2", "fim",
                                     "B", "linha 3", "linha 4", "fim", "Página 1 de 1"}));
}

// A stretching memo grows the detail band to fit all its wrapped lines, so the next row moves down
// by the memo's full wrapped height rather than the band's design height.
TEST(Generator, AStretchingMemoPushesWhatFollows) {
    auto l = layout();
    l.detail.components = {field("nome"), field("nota", report::ComponentKind::DBMemo)};
    l.detail.components[1].stretch = true;
    // The memo sits at x = 70 mm, y = 0, 30 mm wide and 5 mm tall; only the first row's note is
    // long enough to wrap at that width.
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
    // Wraps the note with the default FontSpec at 30 mm to work out the expected gap the same way
    // the generator measures it.
    const auto lines = report::wrapText(QString::fromStdString(data[0]["nota"].toString()), {},
                                        fromMillimetres(30))
                           .size();
    ASSERT_GT(lines, 2u);
    // Because the memo starts at y = 0, the gap between the rows equals its wrapped height alone:
    // 3 lines give 3 x lineHeight({}).
    EXPECT_EQ(second - first, static_cast<report::Micrometres>(lines) * report::lineHeight({}));
}

// beforePrint runs on each band just before it is placed and may change its components. Here the
// detail handler shows the first component on odd calls and hides it on even ones, so "linha 2" is
// never placed. The summary handler fills its empty label with "Total: 4".
TEST(Generator, BeforePrintHandlersSetTextsAndHideBands) {
    auto l = layout();
    int prints = 0;
    l.detail.beforePrint = [&](report::Band& band) {
        ++prints;
        // prints counts the calls: call 1 (row 1) is odd and visible, call 2 (row 2) is even and
        // hidden.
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

// A Sum over fieldName that restarts whenever resetGroup breaks; an empty resetGroup, as in
// summaries, adds every row. The format gives three decimals with grouping, which FormatSettings{}
// renders as "35.603,750".
report::Component sum(const std::string& fieldName, const std::string& resetGroup) {
    report::Component c = field(fieldName, report::ComponentKind::Sum);
    c.resetGroup = resetGroup;
    c.displayFormat = "#,0.000;-#,0.000";
    return c;
}

// Texts of every page, in order of placement.
QStringList textsOf(const std::vector<std::vector<Placed>>& pages) {
    QStringList texts;
    for (const auto& page : pages) {
        for (const auto& placed : page) {
            texts << placed.text;
        }
    }
    return texts;
}

// Returns the first text on the page equal to text, or nullptr if there is none; the pointer
// points into page and is only valid while page lives.
const Placed* findText(const std::vector<Placed>& page, const QString& text) {
    for (const auto& placed : page) {
        if (placed.text == text) {
            return &placed;
        }
    }
    return nullptr;
}

// Group sums restart when "grupo" changes, not at page breaks, even though each 35-row group runs
// across pages. The summary sum, which has no reset group, adds all 70 rows.
TEST(Generator, SumsRestartPerGroupNotPerPageAndGrandTotalsAddThem) {
    auto l = layout();
    l.groups.push_back(groupOn("grupo", {field("grupo")}, {sum("peso", "grupo")}));
    l.summary.height = fromMillimetres(6);
    l.summary.components = {sum("peso", "")};
    std::vector<Row> data = numbered(70);  // 35 rows a group: the groups cross pages
    for (std::size_t i = 0; i < data.size(); ++i) {
        // Row i weighs 1000.25 + i, so each group's total is 35 x 1000.25 plus the sum of its own
        // row indices.
        data[i]["peso"] = 1000.25 + static_cast<double>(i);
    }
    Rows rows(data);
    int count = 0;
    const auto pages = generateTexts(l, rows, &count);
    ASSERT_GE(count, 3);
    const QStringList texts = textsOf(pages);
    // Group A: rows 0..34, 35 x 1000.25 + (0+...+34) = 35008.75 + 595.
    EXPECT_TRUE(texts.contains("35.603,750")) << texts.join('|').toStdString();
    // Group B: rows 35..69, 35 x 1000.25 + (35+...+69) = 35008.75 + 1820.
    EXPECT_TRUE(texts.contains("36.828,750"));
    // The page count, at least 3, must also be the total shown on the last page's number.
    EXPECT_EQ(texts.last(), QString("Página %1 de %1").arg(count));
    // 35603.75 + 36828.75 = 72432.5, formatted "72.432,500".
    EXPECT_TRUE(texts.contains("72.432,500"));  // the two group totals added
}

// A group footer reads the last row of its own group, not the first row of the next. With two-row
// groups, the footer after "linha 1" and "linha 2" shows "linha 2". The header is empty, so it has
// zero height, and mid(1, 6) skips the title.
TEST(Generator, FootersReadTheLastRowOfTheirGroup) {
    auto l = layout();
    l.groups.push_back(groupOn("grupo", {}, {field("nome")}));
    Rows rows(numbered(4));
    const QStringList texts = textsOf(generateTexts(l, rows));
    EXPECT_EQ(texts.mid(1, 6),
              (QStringList{"linha 1", "linha 2", "linha 2", "linha 3", "linha 4", "linha 4"}));
}

// A Region holds child components. Hiding it removes its height from the band; a stretching child
// makes it taller. Either way, components that name the region in shiftRelativeTo move by the same
// amount.
TEST(Generator, AHiddenRegionClosesUpAndAStretchingOnePushesWhatHangsBelow) {
    auto l = layout();
    report::Band& detail = l.detail;
    detail.height = fromMillimetres(25);
    // Lets the 25 mm band shrink or grow with its content instead of keeping its design height.
    detail.heightFollowsContent = true;
    report::Component region;
    region.kind = report::ComponentKind::Region;
    region.name = "notas";
    region.stretch = true;
    // The region spans y 5 to 15 mm, and "depois" at 20 mm sits 5 mm below its bottom.
    region.box = {0, fromMillimetres(5), fromMillimetres(190), fromMillimetres(10)};
    report::Component note = field("nota", report::ComponentKind::DBMemo);
    note.stretch = true;
    note.box = {0, 0, fromMillimetres(30), fromMillimetres(5)};
    region.children = {note};
    report::Component below = label("depois");
    below.box.y = fromMillimetres(20);
    below.shiftRelativeTo = "notas";
    detail.components = {field("nome"), region, below};
    std::vector<Row> data = numbered(3);
    data[2]["nota"] = "uma nota comprida que não cabe numa só linha de trinta milímetros";
    Rows rows(data);
    detail.beforePrint = [&rows](report::Band& band) {
        // The handler reads the row being printed through rows, so the region is hidden only for
        // "linha 2".
        band.find("notas")->visible = !(rows.value("nome") == db::Variant("linha 2"));
    };
    auto pages = generateTexts(l, rows);
    const auto& page = pages.at(0);
    std::vector<report::Micrometres> tops;
    for (const auto& placed : page) {
        if (placed.text == "depois" ||
            QStringList{"linha 1", "linha 2", "linha 3"}.contains(placed.text)) {
            tops.push_back(placed.box.y);
        }
    }
    // For each of the three rows, tops holds the top of its name and then the top of "depois": six
    // entries in all.
    ASSERT_EQ(tops.size(), 6u);
    const report::Micrometres mm5 = fromMillimetres(5);
    EXPECT_EQ(tops[1] - tops[0], fromMillimetres(20));  // visible region: design place
    EXPECT_EQ(tops[2] - tops[0], fromMillimetres(25));  // band of design height
    // With the 10 mm region hidden, "depois" rises from 20 to 10 mm below the row and the band
    // shrinks from 25 to 15 mm.
    EXPECT_EQ(tops[3] - tops[2], fromMillimetres(10));  // hidden region: closed up
    EXPECT_EQ(tops[4] - tops[2], fromMillimetres(15));  // and the band with it
    const auto lines = static_cast<report::Micrometres>(
        report::wrapText(QString::fromStdString(data[2]["nota"].toString()), {},
                         fromMillimetres(30))
            .size());
    // The third row's note must wrap taller than the region's 10 mm, or no push could be seen.
    ASSERT_GT(lines * report::lineHeight({}), fromMillimetres(10));
    // With L wrapped lines the gap is the 5 mm offset of the region, then L x lineHeight({}), then
    // the 5 mm design gap before "depois".
    EXPECT_EQ(tops[5] - tops[4], mm5 + lines * report::lineHeight({}) + mm5);  // pushed down
}

// A SubReport component in the summary runs over its own Rows after the main detail: title, then
// one detail band per lot, then summary. It breaks across pages like the main report, so every lot
// stays above the page footer and every page still gets the title and page number.
TEST(Generator, ASubReportFollowsTheDetailAndContinuesOnTheNextPage) {
    auto l = layout();
    auto sub = std::make_shared<report::SubReport>();
    std::vector<Row> lots;
    for (int i = 1; i <= 30; ++i) {
        lots.push_back({{"lote", QString("lote %1").arg(i).toStdString()}, {"peso", double(i)}});
    }
    Rows lotRows(lots);
    // Only the address of lotRows is stored, so it must outlive the generate call.
    sub->data = &lotRows;
    sub->title.height = fromMillimetres(6);
    sub->title.components = {label("Lote")};
    sub->detail.height = fromMillimetres(10);
    sub->detail.components = {field("lote")};
    sub->summary.height = fromMillimetres(6);
    sub->summary.components = {label("fim dos lotes"), sum("peso", "")};
    // Puts the sub-summary's sum 6 mm below its label, inside the same band.
    sub->summary.components[1].box.y = fromMillimetres(6);
    report::Component subReport;
    subReport.kind = report::ComponentKind::SubReport;
    // The subreport starts 6 mm down in the main summary, below "TOTAL", with a design height of
    // zero.
    subReport.box = {0, fromMillimetres(6), fromMillimetres(190), 0};
    subReport.subReport = sub;
    l.summary.height = fromMillimetres(6);
    l.summary.components = {label("TOTAL"), subReport, sum("peso", "")};
    l.summary.components[2].box.x = fromMillimetres(120);
    Rows rows(numbered(10));
    int count = 0;
    const auto pages = generateTexts(l, rows, &count);
    // 10 details (100 mm) + 6 + 6 + 300 mm of lots + 6: over two pages of 252 mm.
    ASSERT_EQ(count, 2);
    const QStringList texts = textsOf(pages);
    const auto total = texts.indexOf("TOTAL");
    EXPECT_GT(total, texts.indexOf("linha 10"));
    // The summary's own components come first ("TOTAL", then its sum), and only then does the
    // subreport's title follow.
    EXPECT_EQ(texts.indexOf("Lote"), total + 2);  // after the summary's own sum
    for (int i = 1; i < 30; ++i) {
        EXPECT_LT(texts.indexOf(QString("lote %1").arg(i)),
                  texts.indexOf(QString("lote %1").arg(i + 1)));
    }
    EXPECT_GT(texts.indexOf("fim dos lotes"), texts.indexOf("lote 30"));
    // Each sum adds the rows of its own pipeline: 1 + ... + 30 for the lots.
    EXPECT_EQ(texts.indexOf("465,000"), texts.indexOf("fim dos lotes") + 1);
    // The main summary sum shows "0,000", not the lots' 465: it adds only the main pipeline's
    // rows.
    EXPECT_EQ(texts.indexOf("0,000"), total + 1);
    const report::Micrometres footerTop = fromMillimetres(297 - 10 - 10);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        EXPECT_EQ(pages[p].front().text, "Conferência de Expedição");
        EXPECT_EQ(pages[p].back().text, QString("Página %1 de 2").arg(p + 1));
        for (const auto& placed : pages[p]) {
            if (placed.text.startsWith("lote")) {
                EXPECT_LE(placed.box.y + fromMillimetres(10), footerTop);
            }
        }
    }
    const Placed* total1 = findText(pages[0], "TOTAL");
    const Placed* title = findText(pages[0], "Lote");
    ASSERT_TRUE(total1 && title);
    // On page one, the subreport's title sits at the subreport's 6 mm offset below "TOTAL" at the
    // top of the summary band.
    EXPECT_EQ(title->box.y - total1->box.y, fromMillimetres(6));
    // The lots run past page one, so the last lot lands on page two.
    ASSERT_TRUE(findText(pages[1], "lote 30"));
}

// The page header is filled from the first row placed on its page. With 25 rows a page, page two's
// header reads "linha 26"; at(1) is the header field, right after the title.
TEST(Generator, EveryPageHeaderReadsTheRowItsPageStartsWith) {
    auto l = layout();
    l.pageHeader.components.push_back(field("nome"));
    l.pageHeader.components.back().box.x = fromMillimetres(120);
    Rows rows(numbered(30));  // 25 rows a page
    const auto pages = generateTexts(l, rows);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].at(1).text, "linha 1");
    EXPECT_EQ(pages[1].at(1).text, "linha 26");
}

// The subreport's summary reads its last lot row, so "validade" shows the second lot's date.
// mid(3, 3) skips the title and the two main rows.
TEST(Generator, ASubReportSummaryReadsItsLastRow) {
    auto l = layout();
    auto sub = std::make_shared<report::SubReport>();
    Rows lotRows({{{"lote", "310"}, {"validade", "30/12/2026"}},
                  {{"lote", "311"}, {"validade", "15/01/2027"}}});
    sub->data = &lotRows;
    sub->detail.height = fromMillimetres(5);
    sub->detail.components = {field("lote")};
    sub->summary.height = fromMillimetres(5);
    sub->summary.components = {field("validade")};
    report::Component subReport;
    subReport.kind = report::ComponentKind::SubReport;
    subReport.subReport = sub;
    l.summary.components = {subReport};
    Rows rows(numbered(2));
    const QStringList texts = textsOf(generateTexts(l, rows));
    EXPECT_EQ(texts.mid(3, 3), (QStringList{"310", "311", "15/01/2027"}));
}

// A footer that fits in the space left stays with its group: 25 rows use 250 of the 252 mm, and
// the 2 mm footer takes the rest, so neither it nor "linha 25" moves to page two.
TEST(Generator, AFooterLeftWithSpaceStaysOnItsPage) {
    auto l = layout();
    l.groups.push_back(
        groupOn("grupo", {}, {label("fim", fromMillimetres(2))}, fromMillimetres(2)));
    Rows rows(numbered(50));  // group A: 25 rows fill 250 of the 252 mm
    const auto pages = generateTexts(l, rows);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(findText(pages[0], "linha 25"));
    EXPECT_TRUE(findText(pages[0], "fim"));
    EXPECT_FALSE(findText(pages[1], "linha 25"));
}

// pageDone is called for each page in both passes, with the total known so far (0 while counting).
// cancelled is polled during the run: once it returns true, after the sink has taken two pages, no
// further page is sent and result.cancelled is set.
TEST(Generator, CancellingStopsAtTheNextPage) {
    auto l = layout();
    Rows rows(numbered(200));
    int sunk = 0;
    std::vector<std::pair<int, int>> reported;
    report::Progress progress;
    progress.pageDone = [&](int page, int total) { reported.emplace_back(page, total); };
    progress.cancelled = [&] { return sunk == 2; };
    const auto result = report::generate(
        l, rows, report::FormatSettings{}, [&](report::Page&&) { ++sunk; }, progress);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(sunk, 2);
    // 200 rows make 8 pages. reported[0] to reported[7] come from the counting pass, so
    // reported[8] is the first report of the generating pass.
    ASSERT_GE(reported.size(), 9u);
    EXPECT_EQ(reported[0], std::make_pair(1, 0));  // counting pass
    EXPECT_EQ(reported[8], std::make_pair(1, 8));  // generating pass knows the count
    // The last report is page 2: nothing is reported after the second sunk page.
    EXPECT_EQ(reported.back(), std::make_pair(2, 8));
}

}  // namespace
