#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <utility>

class TF_RExpedicaoV2;

namespace shipping {

// A report run asked for on the command line: the filter rows to check with
// their values, the layout, and the PDF file that takes the pages.
struct BatchRequest {
    std::optional<double> company;
    std::optional<double> manifest;
    std::optional<double> order;
    std::optional<double> agent;
    std::optional<double> client;
    std::optional<double> product;
    std::optional<double> productionOrder;
    std::optional<double> region;
    std::optional<QString> lines;
    std::optional<QString> box;
    std::optional<QString> unit;
    std::optional<std::pair<QDateTime, QDateTime>> production;
    std::optional<std::pair<QDateTime, QDateTime>> packing;
    std::optional<std::pair<QDateTime, QDateTime>> movement;
    std::optional<std::pair<QDateTime, QDateTime>> invoicing;
    bool synthetic = false;
    int breakOn = 0;  // 0: product line, 1: order
    bool notes = false;
    bool traceability = false;
    std::optional<QString> title;
    QString pdf;
    QString xlsx;  // empty: no workbook of the report's rows
};

// A command line the batch run cannot take; the text says why.
class BatchUsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Reads the options that follow "report". Dates are DD/MM/YYYY, movement times
// "DD/MM/YYYY HH:MM"; --pdf is required, --xlsx optional and never the same file
// as --pdf, however spelt.
BatchRequest parseBatchRequest(const QStringList& options);

// One line per option, for --help.
QString batchOptionsHelp();

// Whether a word of the command line is an option ("-" and a letter, or "--"),
// which no option takes as its value.
bool isOption(const QString& word);

// A code given to `option` (a company, a manifest, ...): a whole number from 0
// to 2^53, every one of which the form's numeric fields hold exactly; anything
// else is a BatchUsageError naming the option.
double codeOf(const QString& option, const QString& text);

// How a run ended: printed, refused by the form (its message), or failed (the
// error's text).
struct BatchOutcome {
    enum class Result { Printed, Refused, Failed };
    Result result = Result::Failed;
    QString message;
    // What a printed report holds: its pages, and the totals of its quantity
    // ("Qtde.") and net weight columns.
    int pages = 0;
    double boxes = 0;
    double netWeight = 0;
    int rows = 0;  // the report query's rows
};

// Opens the form without showing it on any screen, fills its controls as a
// clerk would and runs "Imprime" into the request's PDF file; a printed report's
// rows then go to the request's workbook, written as the export dialog writes
// workbooks. The PDF file and the workbook take their places together once both
// are complete, or neither does. Nothing the form says reaches the screen: its
// messages and errors make the outcome.
BatchOutcome runBatch(TF_RExpedicaoV2& form, const BatchRequest& request);

}  // namespace shipping
