#pragma once

#include <memory>
#include <vector>

#include "platform/report/DisplayList.h"
#include "platform/report/Layout.h"

namespace sample {

// Shipped boxes made up as they are read, never stored: any number of rows in
// constant memory. 32 boxes an order, two product lines an order, two label
// dates a line; every third order carries a long note.
class GeneratedBoxes : public report::DataPipeline {
public:
    explicit GeneratedBoxes(long long rows) : rows_(rows) {}
    void first() override { at_ = 0; }
    void next() override { ++at_; }
    bool eof() const override { return at_ >= rows_; }
    db::Variant value(const std::string& field) const override;

private:
    long long rows_;
    long long at_ = 0;
};

// The slaughter lots of the summary's sub-report.
class GeneratedLots : public report::DataPipeline {
public:
    explicit GeneratedLots(int rows) : rows_(rows) {}
    void first() override { at_ = 0; }
    void next() override { ++at_; }
    bool eof() const override { return at_ >= rows_; }
    db::Variant value(const std::string& field) const override;

private:
    int rows_;
    int at_ = 0;
};

// An analytic shipping layout: order, product line and label date groups with
// their sums, the order's note stretching its header, a lot sub-report in the
// summary and "page N of M" in the footer.
report::ReportLayout analyticLayout(GeneratedBoxes& boxes, GeneratedLots& lots);

// The pages of the analytic layout over `boxes` generated boxes and 12 lots,
// held in memory: for comparing devices on the same pages.
std::vector<report::Page> analyticPages(long long boxes);

}  // namespace sample
