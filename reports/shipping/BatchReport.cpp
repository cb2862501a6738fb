/*
 * Turns the words after "report" into a BatchRequest, then drives the report form as a clerk
 * would, with no window on screen. Three tables tie each filter option to its BatchRequest member,
 * its check box and its field, so parsing, filling the form and the help text all read the same
 * rows. runBatch keeps one order: a Recorder captures messages and errors, the form is shown so it
 * fills its lists, fillForm sets the controls, "B_Imprime" prints into the PDF held in an
 * OutputGroup, and the report's rows give totals and the workbook. Only then is the form closed.
 */
#include "BatchReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "U_RExpedicaoV2.h"
#include "forms/NumEdit.h"
#include "platform/db/Query.h"
#include "platform/report/OutputFile.h"
#include "platform/report/Report.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroup.h"
#include "printing/QueryWorkbook.h"

namespace shipping {

namespace {

using Moments = std::pair<QDateTime, QDateTime>;

// A filter row with a code: its option, its check box, its field and the
// handler that describes the code when the field is left.
struct CodeOption {
    const char* option;
    // Member of BatchRequest that parseBatchRequest sets and fillForm reads; left empty, the row
    // stays unchecked.
    std::optional<double> BatchRequest::*value;
    // Object name of the row's check box in the form's builder.
    const char* check;
    // Object name of the TNumEdit that takes the code.
    const char* field;
    // Called with the field as its argument once the value is set, as leaving the field would be;
    // it may query the database and throw.
    void (TF_RExpedicaoV2::*describe)(QObject*);
    // The option's line in batchOptionsHelp.
    const char* help;
};

// Parsing, filling and help all walk this table in this order, so each row is checked and
// described in turn, top to bottom.
const CodeOption kCodeOptions[] = {
    {"--manifest", &BatchRequest::manifest, "cbRomaneio", "nEdit1", &TF_RExpedicaoV2::nEdit1Exit,
     "load manifest number"},
    {"--order", &BatchRequest::order, "cbPedido", "nEdit2", &TF_RExpedicaoV2::nEdit2Exit,
     "order number"},
    {"--agent", &BatchRequest::agent, "cbAgente", "nEdit5", &TF_RExpedicaoV2::nEdit5Exit,
     "sales agent code"},
    {"--client", &BatchRequest::client, "cbCliente", "nEdit4", &TF_RExpedicaoV2::nEdit4Exit,
     "client code"},
    {"--product", &BatchRequest::product, "cbProduto", "nEdit3", &TF_RExpedicaoV2::nEdit3Exit,
     "product code"},
    {"--op", &BatchRequest::productionOrder, "cbOp", "nEdit7", &TF_RExpedicaoV2::nEdit7Exit,
     "production order (prints the analytic layout)"},
    {"--region", &BatchRequest::region, "cbRegiao", "nEdit6", &TF_RExpedicaoV2::nEdit6Exit,
     "sales region, or sales team for a company in team mode"},
};

// A filter row whose value is free text put into a QLineEdit; unlike code rows it has no describe
// handler.
struct TextOption {
    const char* option;
    std::optional<QString> BatchRequest::*value;
    const char* check;
    const char* field;
    const char* help;
};

// Each value is passed to the field as typed; nothing here checks its shape.
const TextOption kTextOptions[] = {
    {"--lines", &BatchRequest::lines, "cbLinhas", "sEdit1", "product line codes, as 1,2"},
    {"--box", &BatchRequest::box, "cbCaixa", "sEdit4", "box number (analytic layout)"},
    {"--unit", &BatchRequest::unit, "cbUnidadeFabril", "sEdit2", "plant unit"},
};

// A filter row with two date edits, filled with the start and the end moments in that order.
struct RangeOption {
    const char* option;
    std::optional<Moments> BatchRequest::*value;
    const char* check;
    const char* start;
    const char* end;
    bool withTime;
    const char* help;
};

// Only --movement has withTime set: its values carry hours and minutes, the others are whole days.
const RangeOption kRangeOptions[] = {
    {"--production", &BatchRequest::production, "cbProducao", "FerloxDateTimeEdit1",
     "FerloxDateTimeEdit2", false, "production dates"},
    {"--packing", &BatchRequest::packing, "CbEtiqueta", "cxDateEtiquetaInicial",
     "cxDateEtiquetaFinal", false, "packing dates"},
    {"--movement", &BatchRequest::movement, "cbMovimento", "FerloxDateTimeEdit3",
     "FerloxDateTimeEdit4", true, "movement times"},
    {"--invoicing", &BatchRequest::invoicing, "cbFaturamento", "FerloxDateTimeEdit5",
     "FerloxDateTimeEdit6", false, "invoicing dates"},
};

// Qt date format for day-only options; momentOf sets their time to midnight.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
// Qt format for --movement values, with a 24-hour clock.
const QString kTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm");

// A cursor over the option words. It keeps a reference, so the list must outlive it, as
// parseBatchRequest's parameter does.
class Arguments {
public:
    explicit Arguments(const QStringList& options) : options_(options) {}

    bool atEnd() const { return next_ >= options_.size(); }
    // No bounds check here: callers test atEnd first, and value checks it itself.
    QString take() { return options_[next_++]; }
    // Takes the next word as the value of `option`. A following option is refused, so "--order
    // --synthetic" is an error rather than a code of "--synthetic".
    QString value(const QString& option) {
        if (atEnd()) {
            throw BatchUsageError(option.toStdString() + " needs a value");
        }
        if (isOption(options_[next_])) {
            throw BatchUsageError(option.toStdString() + " needs a value, not the option " +
                                  options_[next_].toStdString());
        }
        return take();
    }

private:
    const QStringList& options_;
    qsizetype next_ = 0;
};

// A day-only text is parsed as a date and given time 00:00. Any text that Qt cannot read in the
// chosen format gives an invalid QDateTime, which becomes a BatchUsageError naming the option and
// the expected format.
QDateTime momentOf(const QString& option, const QString& text, bool withTime) {
    const QString& format = withTime ? kTimeFormat : kDateFormat;
    const QDateTime moment = withTime ? QDateTime::fromString(text, format)
                                      : QDateTime(QDate::fromString(text, format), QTime(0, 0));
    if (!moment.isValid()) {
        throw BatchUsageError(option.toStdString() + " needs " +
                              (withTime ? "\"DD/MM/YYYY HH:MM\"" : "DD/MM/YYYY") + ", not \"" +
                              text.toStdString() + "\"");
    }
    return moment;
}

// Returns false when `option` is in none of the three tables, so the caller can try the layout
// options. Range options take two words, start then end, in the order given.
bool takeFilterOption(const QString& option, Arguments& arguments, BatchRequest& request) {
    for (const auto& code : kCodeOptions) {
        if (option == QLatin1String(code.option)) {
            request.*code.value = codeOf(option, arguments.value(option));
            return true;
        }
    }
    for (const auto& text : kTextOptions) {
        if (option == QLatin1String(text.option)) {
            request.*text.value = arguments.value(option);
            return true;
        }
    }
    for (const auto& range : kRangeOptions) {
        if (option == QLatin1String(range.option)) {
            const QDateTime start = momentOf(option, arguments.value(option), range.withTime);
            const QDateTime end = momentOf(option, arguments.value(option), range.withTime);
            request.*range.value = Moments{start, end};
            return true;
        }
    }
    return false;
}

// Any word that is neither a filter nor a layout option ends parsing with "unknown option".
// `breakGiven` is set because breakOn's default of 0 cannot show whether --break was given.
void takeLayoutOption(const QString& option, Arguments& arguments, BatchRequest& request,
                      bool& breakGiven) {
    if (option == QLatin1String("--company")) {
        request.company = codeOf(option, arguments.value(option));
    } else if (option == QLatin1String("--synthetic")) {
        request.synthetic = true;
    } else if (option == QLatin1String("--break")) {
        const QString on = arguments.value(option);
        if (on != QLatin1String("line") && on != QLatin1String("order")) {
            throw BatchUsageError("--break is line or order, not \"" + on.toStdString() + "\"");
        }
        // "order" gives 1 and "line" gives 0: the item index set on the "rdgQuebra" radio group.
        request.breakOn = on == QLatin1String("order") ? 1 : 0;
        breakGiven = true;
    } else if (option == QLatin1String("--notes")) {
        request.notes = true;
    } else if (option == QLatin1String("--traceability")) {
        request.traceability = true;
    } else if (option == QLatin1String("--title")) {
        request.title = arguments.value(option);
    } else if (option == QLatin1String("--pdf")) {
        request.pdf = arguments.value(option);
    } else if (option == QLatin1String("--xlsx")) {
        request.xlsx = arguments.value(option);
    } else {
        throw BatchUsageError("unknown option " + option.toStdString());
    }
}

// --- Filling the form ---------------------------------------------------------

// Checks or clears a row as a click would, with the row's click handler.
void setRow(QCheckBox& box, bool on) {
    // Clicks only when the state differs, so the row's click handler runs at most once.
    if (box.isChecked() != on) {
        box.click();
    }
    // The handler may set the box back. Checking again turns that into a refusal instead of a row
    // that is silently left wrong.
    if (box.isChecked() != on) {
        throw BatchUsageError("the form does not let " + box.objectName().toStdString() +
                              " be changed here");
    }
}

// The company is never chosen here. The form's own selection after show must exist, and with
// --company it must equal that code; otherwise the run is refused.
void fillForm(TF_RExpedicaoV2& form, const BatchRequest& request) {
    const auto& controls = form.builder();
    const auto& companies = controls.get<QComboBox>("DBLookupComboBox1");
    if (companies.count() == 0) {
        throw BatchUsageError("the user may see no company");
    }
    if (companies.currentIndex() < 0 ||
        (request.company && form.selectedCompany() != *request.company)) {
        throw BatchUsageError(
            "the user may not see " +
            (request.company ? "company " + std::to_string(static_cast<long long>(*request.company))
                             : std::string("the session's company")));
    }
    // Item 1 is the synthetic layout and item 0 the analytic one.
    controls.get<ui::RadioGroup>("rgTipoImpressaoNovo").setItemIndex(request.synthetic ? 1 : 0);
    controls.get<ui::RadioGroup>("rdgQuebra").setItemIndex(request.breakOn);
    // Every filter row starts clear: only those asked for are checked.
    const auto clear = [&](const auto& options) {
        for (const auto& option : options) {
            setRow(controls.get<QCheckBox>(option.check), false);
        }
    };
    // Clearing every row first means that a row checked when the form opened cannot add a filter
    // the request did not ask for.
    clear(kCodeOptions);
    clear(kTextOptions);
    clear(kRangeOptions);
    // Each row is checked before its field is set. Then the describe handler fills the code's
    // description; a query failure there reaches runBatch as a Failed outcome.
    for (const auto& option : kCodeOptions) {
        if (const auto& value = request.*option.value) {
            setRow(controls.get<QCheckBox>(option.check), true);
            controls.get<TNumEdit>(option.field).setValue(*value);
            (form.*option.describe)(&controls.get<TNumEdit>(option.field));
        }
    }
    for (const auto& option : kTextOptions) {
        if (const auto& value = request.*option.value) {
            setRow(controls.get<QCheckBox>(option.check), true);
            controls.get<QLineEdit>(option.field).setText(*value);
        }
    }
    for (const auto& option : kRangeOptions) {
        if (const auto& value = request.*option.value) {
            setRow(controls.get<QCheckBox>(option.check), true);
            controls.get<QDateTimeEdit>(option.start).setDateTime(value->first);
            controls.get<QDateTimeEdit>(option.end).setDateTime(value->second);
        }
    }
    // These two boxes are outside the tables, so they are set both ways here rather than cleared
    // above.
    setRow(controls.get<QCheckBox>("CheckBox1"), request.notes);
    setRow(controls.get<QCheckBox>("cbCodRastreabilidade"), request.traceability);
    // Without --title, the form's own title text stays.
    if (request.title) {
        controls.get<QLineEdit>("EdtNomeRelatorio").setText(*request.title);
    }
}

// While a run lasts, what the form says and what fails are recorded instead of
// shown.
class Recorder {
public:
    // Installs scripted messages and an exception handler and keeps the previous ones for the
    // destructor to restore. The handler captures `this`, which is why copying is deleted. A later
    // failure overwrites an earlier one.
    Recorder()
        : messages_(std::make_shared<ui::ScriptedMessages>()),
          previousMessages_(ui::setMessages(messages_)),
          previousHandler_(ui::Application::setExceptionHandler(
              [this](std::exception_ptr error) { failure_ = error; })) {}

    ~Recorder() {
        ui::setMessages(previousMessages_);
        ui::Application::setExceptionHandler(previousHandler_);
    }

    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // A captured failure outranks any message. Otherwise the first message shown is the refusal
    // text, and no message means Printed. Pages and totals are left for runBatch to fill.
    BatchOutcome outcome() const {
        if (failure_) {
            return {BatchOutcome::Result::Failed, QString::fromStdString(ui::messageOf(failure_)),
                    0};
        }
        if (!messages_->shown.empty()) {
            return {BatchOutcome::Result::Refused, messages_->shown.front().text, 0};
        }
        return {BatchOutcome::Result::Printed, {}, 0};
    }

private:
    // Shared with ui::setMessages, so every message the form shows lands in `shown`.
    std::shared_ptr<ui::ScriptedMessages> messages_;
    std::shared_ptr<ui::Messages> previousMessages_;
    ui::Application::ExceptionHandler previousHandler_;
    std::exception_ptr failure_;
};

// Walks every row from the first. For two rows with QTDE_LOTE 3 and 5, boxes grows by 8 and rows
// by 2; netWeight sums PESO the same way.
void addTotals(db::Query& rows, BatchOutcome& outcome) {
    for (rows.first(); !rows.eof(); rows.next()) {
        outcome.boxes += rows.fieldByName("QTDE_LOTE").asFloat();
        outcome.netWeight += rows.fieldByName("PESO").asFloat();
        ++outcome.rows;
    }
}

// The workbook joins the PDF in `outputs`, and both take their places: or
// neither, when either fails.
void saveRows(db::Query& rows, const QString& workbook, report::OutputGroup& outputs,
              BatchOutcome& outcome) {
    // Any std::exception from writing or committing turns the outcome into Failed with its text;
    // pages and totals already set stay.
    try {
        // With no --xlsx, only the PDF waiting in the group is committed.
        if (!workbook.isEmpty()) {
            QueryWorkbookWriter().write(rows, workbook, &outputs);
        }
        outputs.commit();
    } catch (const std::exception& error) {
        outcome.result = BatchOutcome::Result::Failed;
        outcome.message = QString::fromUtf8(error.what());
    }
}

// A negative field width left-aligns the option in 26 characters: "--pdf OUT.pdf" (13 characters)
// gets 13 spaces. Longer options are not cut, so their help starts further right.
QString twoColumns(const QString& option, const QString& help) {
    return QStringLiteral("  %1 %2\n").arg(option, -26).arg(help);
}

}  // namespace

// "--pdf" and "-v" are options; "-" and "-1" are not. A negative number can therefore reach codeOf
// as a value, where the sign fails the digit test.
bool isOption(const QString& word) {
    return word.size() > 1 && word[0] == '-' && (word[1] == '-' || word[1].isLetter());
}

// Only plain digits pass, so signs, spaces and decimal points are refused. Leading zeros are
// allowed: "007" gives 7. toULongLong fails on more than 64 bits, and a value such as
// 9007199254740993 passes that but exceeds 2^53, so both give the same range error.
double codeOf(const QString& option, const QString& text) {
    // Above 2^53 a double skips whole numbers: 2^53 + 1 would become 2^53.
    constexpr qulonglong kLargest = qulonglong{1} << 53;
    const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= '0' && c <= '9';
    });
    if (!digits) {
        throw BatchUsageError(option.toStdString() + " needs a whole number, not \"" +
                              text.toStdString() + "\"");
    }
    bool ok = false;
    const qulonglong code = text.toULongLong(&ok);
    if (!ok || code > kLargest) {
        throw BatchUsageError(option.toStdString() + " takes codes up to " +
                              std::to_string(kLargest) + ", not " + text.toStdString());
    }
    return static_cast<double>(code);
}

// Filter options are tried before layout options. A repeated option overwrites its earlier value.
// The cross-option rules are checked only after every word has been read.
BatchRequest parseBatchRequest(const QStringList& options) {
    BatchRequest request;
    Arguments arguments(options);
    bool breakGiven = false;
    while (!arguments.atEnd()) {
        const QString option = arguments.take();
        if (!takeFilterOption(option, arguments, request)) {
            takeLayoutOption(option, arguments, request, breakGiven);
        }
    }
    // An empty value, as in --pdf "", also lands here.
    if (request.pdf.isEmpty()) {
        throw BatchUsageError("--pdf names the file that takes the report");
    }
    if (breakGiven && !request.synthetic) {
        throw BatchUsageError("--break goes with --synthetic");
    }
    if (request.box && request.synthetic) {
        throw BatchUsageError("--box goes with the analytic layout, not --synthetic");
    }
    // report::sameOutputFile judges the two names, so different spellings of one file are caught
    // too.
    if (!request.xlsx.isEmpty() && report::sameOutputFile(request.pdf, request.xlsx)) {
        throw BatchUsageError("--pdf and --xlsx name the same file");
    }
    return request;
}

// --company comes first, then the three tables in their parsing order, then the layout options.
QString batchOptionsHelp() {
    QString help;
    help += twoColumns("--company N", "company (default: the session's)");
    for (const auto& code : kCodeOptions) {
        help += twoColumns(QString::fromLatin1(code.option) + " N", code.help);
    }
    for (const auto& text : kTextOptions) {
        help += twoColumns(QString::fromLatin1(text.option) + " TEXT", text.help);
    }
    for (const auto& range : kRangeOptions) {
        help +=
            twoColumns(QString::fromLatin1(range.option) + (range.withTime ? " T1 T2" : " D1 D2"),
                       QString::fromLatin1(range.help) +
                           (range.withTime ? ", \"DD/MM/YYYY HH:MM\"" : ", DD/MM/YYYY"));
    }
    help += twoColumns("--synthetic", "synthetic layout (default: analytic)");
    help += twoColumns("--break line|order", "synthetic layout's break (default: line)");
    help += twoColumns("--notes", "order and manifest notes");
    help += twoColumns("--traceability", "slaughter traceability instead of expiry date");
    help += twoColumns("--title TEXT", "report title");
    help += twoColumns("--pdf OUT.pdf", "the PDF file that takes the report (required)");
    help += twoColumns("--xlsx OUT.xlsx", "also the report's rows as a workbook");
    return help;
}

// The Recorder is made before show, so messages and errors raised while the form opens are
// captured too.
BatchOutcome runBatch(TF_RExpedicaoV2& form, const BatchRequest& request) {
    Recorder recorder;
    // Set before show so the form opens without appearing on any screen.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.show();  // opening fills the company list and the dates
    // A form that already refused or failed while opening is not filled.
    if (BatchOutcome opened = recorder.outcome(); opened.result != BatchOutcome::Result::Printed) {
        return opened;
    }
    try {
        // BatchUsageError derives from std::exception, so its catch must come first. A form that
        // will not take the request is a refusal; any other error is a failure.
        fillForm(form, request);
    } catch (const BatchUsageError& error) {
        return {BatchOutcome::Result::Refused, QString::fromUtf8(error.what()), 0};
    } catch (const std::exception& error) {  // a description's query failed
        return {BatchOutcome::Result::Failed, QString::fromUtf8(error.what()), 0};
    }
    // Made before printing so that the PDF joins the group and waits for the workbook.
    report::OutputGroup outputs;  // the PDF waits there for the workbook
    // The print target is given before the click and turned off again with an empty name right
    // after it.
    form.printToFile(request.pdf, &outputs);
    form.builder().get<QToolButton>("B_Imprime").click();
    form.printToFile({});
    // The outcome is read after the click, so messages raised while printing count.
    BatchOutcome outcome = recorder.outcome();
    // Without a chosen report, pages stay 0, no workbook is written and the group is not
    // committed.
    if (outcome.result == BatchOutcome::Result::Printed && form.chosenReport()) {
        outcome.pages = form.chosenReport()->lastGeneration().pages;
        // Totals are read before saving, so a save failure still reports them.
        addTotals(*form.Q_Expedicao, outcome);
        saveRows(*form.Q_Expedicao, request.xlsx, outputs, outcome);
    }
    form.close();  // closing frees the report's rows
    return outcome;
}

}  // namespace shipping
