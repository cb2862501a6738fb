#pragma once

#include <QDateTime>

#include <functional>

#include "DisplayFormat.h"
#include "Layout.h"

namespace report {

// What a running generation tells and asks: each page as it is laid out (`total`
// is 0 while the count is not known: in the counting pass, or in one pass), and
// whether to stop.
struct Progress {
    std::function<void(int page, int total)> pageDone;
    std::function<bool()> cancelled;
};

struct Generation {
    int pages = 0;
    bool cancelled = false;
};

using PageSink = std::function<void(Page&&)>;

// Lays a report out page by page, writing numbers and dates as `format` says.
// Pages are handed to the sink one at a time, so a long report is never held
// whole; "page N of M" is known from a first pass that only counts pages. A
// cancelled generation stops at the next page and hands nothing more to the
// sink.
Generation generate(ReportLayout& layout, DataPipeline& data, const FormatSettings& format,
                    const PageSink& sink, const Progress& progress = {},
                    const QDateTime& printedAt = QDateTime::currentDateTime());

// The same in one pass, for a screen that shows pages as they come: "page N of
// M" carries kPageTotalMark where M goes, for withPageTotal to fill in once M
// is known.
Generation generateInOnePass(ReportLayout& layout, DataPipeline& data, const FormatSettings& format,
                             const PageSink& sink, const Progress& progress = {},
                             const QDateTime& printedAt = QDateTime::currentDateTime());

inline constexpr QChar kPageTotalMark(0xE000);  // a private-use character

// The page with the page count in place of kPageTotalMark ("?" while unknown: 0).
Page withPageTotal(Page page, int total);

}  // namespace report
