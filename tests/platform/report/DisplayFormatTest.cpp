/*
 * These tests check how report::formatFloat and report::valueText turn doubles, integers, strings,
 * day numbers and nulls into text under a FormatSettings. They also check that a Report's format
 * member sets every text it emits. The first two tests call the formatting functions directly with
 * fixed cases. The third builds a layout from reportfixtures, runs generateTo and collects the
 * TextItem texts of each page.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "platform/report/DisplayFormat.h"
#include "platform/report/Report.h"
#include "support/ReportFixtures.h"

namespace {

// One table row: the input value, the format string, and the text expected under default symbols.
struct FormatCase {
    double value;
    const char* format;
    const char* expected;
};

// Format strings split on ';' into positive, negative and zero sections. For example, -7 through
// "0.00;(0.00)" takes the second section and prints "(7,00)" with no minus sign added. Quoted text
// and trailing literals such as " kg" are copied as they stand.
TEST(DisplayFormat, NumbersReadAsTheirFormatSays) {
    const report::FormatSettings symbols;  // ',' decimal, '.' thousands
    const FormatCase cases[] = {
        {1234567.891, "#,0.000;-#,0.000", "1.234.567,891"},
        {-1234.5, "#,0.000;-#,0.000", "-1.234,500"},
        {0, "#,0.000;-#,0.000", "0,000"},
        {0.0004, "#,0.000;-#,0.000", "0,000"},
        {-0.0004, "#,0.000;-#,0.000", "0,000"},  // rounds to zero: no minus
        {2.0005, "0.000", "2,001"},              // decimal half away from zero
        {-2.0005, "0.000", "-2,001"},
        {999.9996, "#,0.000", "1.000,000"},
        {12.5, "0", "13"},
        {1.5, "#.##", "1,5"},
        {0.25, "#.##", ",25"},
        {-7, "0.00;(0.00)", "(7,00)"},
        {0, "0.00;-0.00;zero", "zero"},
        {42, "\"R$ \"#,0.00", "R$ 42,00"},
        {3, "0 kg", "3 kg"},
        {1e15, "#,0", "1.000.000.000.000.000"},
    };
    for (const auto& c : cases) {
        // All cases share one test, so the streamed message identifies the failing value and
        // format.
        EXPECT_EQ(report::formatFloat(c.value, c.format, symbols).toStdString(), c.expected)
            << c.value << " through " << c.format;
    }
}

// valueText picks its output by variant type. A null gives empty text, and a string ignores the
// format. An empty format prints a double with the decimal separator and an integer as plain
// digits.
TEST(DisplayFormat, FieldValuesByType) {
    report::FormatSettings symbols;
    EXPECT_EQ(report::valueText(db::Variant(), "0.000", symbols), "");
    EXPECT_EQ(report::valueText(db::Variant(12.25), "", symbols), "12,25");
    EXPECT_EQ(report::valueText(db::Variant(std::int64_t{7}), "", symbols), "7");
    EXPECT_EQ(report::valueText(db::Variant(std::int64_t{1234567}), "#,0", symbols), "1.234.567");
    EXPECT_EQ(report::valueText(db::Variant("abc"), "0.000", symbols), "abc");
    // 2024-03-05 is day 45356; a time of day follows the date when there is one.
    EXPECT_EQ(report::valueText(db::Variant(db::DayNumber{45356}), "", symbols), "05/03/2024");
    // The fraction .75 of a day is 18 hours, so the time prints as 18:00:00.
    EXPECT_EQ(report::valueText(db::Variant(db::DayNumber{45356.75}), "", symbols),
              "05/03/2024 18:00:00");
    // Changing the separators on the same settings object flips the output to "-1,234.500".
    symbols.decimalSeparator = '.';
    symbols.thousandSeparator = ',';
    EXPECT_EQ(report::valueText(db::Variant(-1234.5), "#,0.000;-#,0.000", symbols), "-1,234.500");
}

// The settings a report is given are the only ones it writes with: one report
// after another with different settings, nothing carried over.
TEST(DisplayFormat, AReportWritesWithTheSettingsItIsGiven) {
    using namespace reportfixtures;
    const struct {
        QChar decimal;
        QChar thousands;
        const char* dateFormat;
        QStringList expected;
    } cases[] = {
        {'.', ',', "MM/dd/yyyy", {"1,234.500", "2.5", "03/05/2024", "1,237.000"}},
        {',', '.', "dd/MM/yyyy", {"1.234,500", "2,5", "05/03/2024", "1.237,000"}},
        {',', ' ', "yyyy-MM-dd", {"1 234,500", "2,5", "2024-03-05", "1 237,000"}},
    };
    for (const auto& c : cases) {
        // The second row has only peso, so the sum is 1234.5 + 2.5 = 1237, and taxa and data come
        // from the first row alone.
        Rows rows({{{"peso", 1234.5}, {"taxa", 2.5}, {"data", db::Variant(db::DayNumber{45356})}},
                   {{"peso", 2.5}}});
        report::Report r;
        r.layout = layout();
        // Emptying the header and footer keeps their texts out of the collected list.
        r.layout.pageHeader.components.clear();
        r.layout.pageFooter.components.clear();
        r.layout.detail.components = {field("peso"), field("taxa"), field("data")};
        // Only peso and the sum get a format, so taxa prints unformatted as "2.5" or "2,5".
        r.layout.detail.components[0].displayFormat = "#,0.000";
        r.layout.summary.height = fromMillimetres(5);
        r.layout.summary.components = {field("peso", report::ComponentKind::Sum)};
        r.layout.summary.components[0].displayFormat = "#,0.000";
        report::Component printed;
        printed.kind = report::ComponentKind::SystemVariable;
        printed.variable = report::SystemVariable::PrintDate;
        r.layout.summary.components.push_back(printed);
        r.data = &rows;
        r.format.decimalSeparator = c.decimal;
        r.format.thousandSeparator = c.thousands;
        r.format.shortDateFormat = c.dateFormat;
        QStringList texts;
        r.generateTo([&](report::Page&& page) {
            for (const auto& item : page.items) {
                if (const auto* text = std::get_if<report::TextItem>(&item)) {
                    texts << text->text;
                }
            }
        });
        const QString today = QDate::currentDate().toString(c.dateFormat);
        // The first three texts are the first row's detail fields, and the last two are the
        // summary sum and the print date.
        EXPECT_EQ(texts.mid(0, 3), c.expected.mid(0, 3)) << texts.join('|').toStdString();
        EXPECT_EQ(texts.mid(texts.size() - 2), (QStringList{c.expected[3], today}))
            << texts.join('|').toStdString();
    }
}

}  // namespace
