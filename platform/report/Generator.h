#pragma once

#include <functional>

#include "Layout.h"

namespace report {

// Lays a report out page by page. Pages are handed to the sink one at a time, so
// a long report is never held whole; "page N of M" is known from a first pass
// that only counts pages. Returns the page count.
int generate(ReportLayout& layout, DataPipeline& data, const std::function<void(Page&&)>& sink);

}  // namespace report
