// The shipping report run end to end through its form, on a manifest of 10,000
// boxes in plants of 10,000 and 1,000,000 boxes, both layouts:
// - Imprime: from the click on "Imprime" to the last page of the PDF file
//   written (the form's batch output);
// - Visualiza: from the click on "Visualiza" to the first page painted in the
//   preview, which is then closed.
// Times are wall-clock times, the first click on a fresh form included
// (first_s gives it alone).

#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/NumEdit.h"
#include "lookup/LookupForms.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroup.h"
#include "printing/U_Preview.h"
#include "reports/shipping/U_RExpedicaoV2.h"
#include "standin/DemoData.h"
#include "standin/Standin.h"
#include "tests/support/RecordedErrors.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long kLoadedManifest = 2;  // company 1's first manifest (region mode)
constexpr long kLoadedBoxes = 10000;

double secondsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double>(end - start).count();
}

void run(const std::string& sql) {
    db::Query query;
    query.setDatabaseName("Data_Base");
    query.sql().setText(sql);
    query.execSQL();
}

// Demo plants with the loaded manifest, generated once per size in the
// temporary folder, reached as "Data_Base" by GERENTE in company 1, as the
// form finds its database.
class Plants {
public:
    ~Plants() {
        database_.reset();
        for (const auto& [boxes, plant] : plants_) {
            std::filesystem::remove(plant.path);
        }
    }

    void use(long boxes) {
        if (current_ == boxes) {
            return;
        }
        auto found = plants_.find(boxes);
        if (found == plants_.end()) {
            standin::installStandin();
            Plant plant;
            plant.path = std::filesystem::temp_directory_path() /
                         ("vorda-bench-run-" + std::to_string(boxes) + ".db");
            const auto start = Clock::now();
            plant.settings = standin::writeDemoDatabase(plant.path.string(),
                                                        {boxes, 3, kLoadedManifest, kLoadedBoxes});
            plant.generationSeconds = secondsBetween(start, Clock::now());
            found = plants_.emplace(boxes, plant).first;
        }
        database_.reset();
        database_ = std::make_unique<db::Database>();
        database_->setDatabaseName("Data_Base");
        database_->setParams({"SERVER NAME=" + found->second.path.string(), "USER NAME=GERENTE",
                              "PASSWORD=" + found->second.settings.demoUsersPassword});
        run("BEGIN VORDA.SET_NLS_PARAMETERS; END;");
        run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(1); END;");
        current_ = boxes;
    }

    double generationSeconds(long boxes) const { return plants_.at(boxes).generationSeconds; }

    // Boxes shipped on a manifest.
    static double boxesOn(long manifest) {
        db::Query query;
        query.setDatabaseName("Data_Base");
        query.sql().setText(
            "SELECT COUNT(*) FROM VORDA_VEN.ITEM_PEDIDO_LOTE IPL, VORDA_VEN.ITEM_PEDIDO ITP, "
            "VORDA_VEN.PEDIDO PED WHERE ITP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO "
            "AND PED.SEQUENCIAL_PEDIDO = ITP.SEQUENCIAL_PEDIDO AND PED.SEQUENCIAL_ROMANEIO = " +
            std::to_string(manifest));
        query.open();
        return query.fields().at(0).asFloat();
    }

private:
    struct Plant {
        std::filesystem::path path;
        standin::DeploymentSettings settings;
        double generationSeconds = 0;
    };
    std::map<long, Plant> plants_;
    std::unique_ptr<db::Database> database_;
    long current_ = 0;
};

Plants* plants = nullptr;

// The report form as a user leaves it before a click: manifest filter on the
// loaded manifest, the layout chosen, no dialog that could block, errors
// collected instead of shown.
class FormRun {
public:
    FormRun(benchmark::State& state, int layout) {
        ui::setMessages(messages_);
        recordErrorsInto(errors_);
        F_PesquisaGlobal5 = lookup_.get();
        form_ = std::make_unique<TF_RExpedicaoV2>();
        form_->show();
        form_->activateWindow();
        if (!QTest::qWaitForWindowActive(form_.get())) {
            state.SkipWithError("the report form did not become active");
            return;
        }
        form_->builder().get<TNumEdit>("nEdit1").setValue(kLoadedManifest);
        form_->builder().get<ui::RadioGroup>("rgTipoImpressaoNovo").setItemIndex(layout);
    }

    ~FormRun() {
        form_.reset();
        F_PesquisaGlobal5 = nullptr;
        ui::setMessages(nullptr);
        ui::Application::setExceptionHandler(nullptr);
    }

    TF_RExpedicaoV2& form() { return *form_; }

    void click(const char* button) {
        QTest::mouseClick(&form_->builder().get<QToolButton>(button), Qt::LeftButton);
    }

    // Stops the benchmark when the click showed a message or failed.
    bool failed(benchmark::State& state) {
        if (!errors_.empty()) {
            state.SkipWithError(errors_.front().c_str());
            return true;
        }
        if (!messages_->shown.empty()) {
            state.SkipWithError(messages_->shown.front().text.toStdString().c_str());
            return true;
        }
        return false;
    }

private:
    std::shared_ptr<ui::ScriptedMessages> messages_ = std::make_shared<ui::ScriptedMessages>();
    std::unique_ptr<TF_PesquisaGlobal5> lookup_ = std::make_unique<TF_PesquisaGlobal5>();
    std::unique_ptr<TF_RExpedicaoV2> form_;
    std::vector<std::string> errors_;
};

void setCounters(benchmark::State& state, double first, double pages, double rows) {
    const long boxes = state.range(0);
    state.counters["db_boxes"] = static_cast<double>(boxes);
    state.counters["boxes"] = Plants::boxesOn(kLoadedManifest);
    state.counters["rows"] = rows;
    state.counters["pages"] = pages;
    state.counters["first_s"] = first;
    state.counters["plant_gen_s"] = plants->generationSeconds(boxes);
}

// range(0): boxes in the plant; range(1): 0 analytic, 1 synthetic.
void Imprime(benchmark::State& state) {
    plants->use(state.range(0));
    FormRun run(state, static_cast<int>(state.range(1)));
    QTemporaryDir work;
    const QString pdf = work.filePath("expedicao.pdf");
    run.form().printToFile(pdf);
    std::optional<double> first;
    for (auto _ : state) {
        QFile::remove(pdf);
        const auto start = Clock::now();
        run.click("B_Imprime");
        const double seconds = secondsBetween(start, Clock::now());
        if (run.failed(state)) {
            return;
        }
        if (!QFile::exists(pdf)) {
            state.SkipWithError("no PDF file written");
            return;
        }
        state.SetIterationTime(seconds);
        first = first.value_or(seconds);
    }
    if (!first) {
        return;  // the form could not be set up
    }
    setCounters(state, *first, run.form().chosenReport()->lastGeneration().pages,
                static_cast<double>(run.form().Q_Expedicao->recordCount()));
    state.counters["pdf_MB"] = static_cast<double>(QFile(pdf).size()) / 1e6;
}

// Stops the clock when the preview's viewer has painted a page, and closes the
// preview then. Paint events of every widget pass through it; all but the
// viewer's are let by untouched.
class FirstPageWatch : public QObject {
public:
    FirstPageWatch() { qApp->installEventFilter(this); }
    ~FirstPageWatch() override { qApp->removeEventFilter(this); }

    std::optional<Clock::time_point> painted;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || painted || !F_Preview) {
            return false;
        }
        report::ReportViewer* viewer = F_Preview->ppViewer1;
        if (watched != viewer->viewport() || viewer->absolutePageNo() < 1) {
            return false;
        }
        // The page is painted when the viewer is done with this event.
        qApp->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        painted = Clock::now();
        QTimer::singleShot(0, F_Preview, &QWidget::close);
        return true;
    }
};

// range(0): boxes in the plant; range(1): 0 analytic, 1 synthetic.
void Visualiza(benchmark::State& state) {
    plants->use(state.range(0));
    FormRun run(state, static_cast<int>(state.range(1)));
    std::optional<double> first;
    double closing = 0;
    for (auto _ : state) {
        FirstPageWatch watch;
        // A preview that never shows a page ends the run instead of hanging it.
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, [] {
            if (F_Preview) {
                F_Preview->close();
            }
        });
        giveUp.start(std::chrono::minutes(10));
        const auto start = Clock::now();
        run.click("B_Visualiza");
        const auto returned = Clock::now();
        if (run.failed(state)) {
            return;
        }
        if (!watch.painted) {
            state.SkipWithError("the preview painted no page");
            return;
        }
        const double seconds = secondsBetween(start, *watch.painted);
        closing = secondsBetween(*watch.painted, returned);
        state.SetIterationTime(seconds);
        first = first.value_or(seconds);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (!first) {
        return;  // the form could not be set up
    }
    // The report's length, from a generation of its own, untimed.
    report::Report& chosen = *run.form().chosenReport();
    const int pages = chosen.generateTo([](report::Page&&) {}).pages;
    setCounters(state, *first, pages, static_cast<double>(run.form().Q_Expedicao->recordCount()));
    state.counters["close_s"] = closing;
}

void arguments(benchmark::internal::Benchmark* bench) {
    bench->ArgsProduct({{10000, 1000000}, {0, 1}})
        ->ArgNames({"db_boxes", "layout"})
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kSecond);
}

BENCHMARK(Imprime)->Apply(arguments);
BENCHMARK(Visualiza)->Apply(arguments);

// The offscreen platform warns at every window shown that it keeps no size
// hints; the rest goes on to Qt's own output.
QtMessageHandler qtOutput = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message != QLatin1String("This plugin does not support propagateSizeHints()")) {
        qtOutput(type, context, message);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    benchmark::Initialize(&argc, argv);
    qtOutput = qInstallMessageHandler(quietOffscreen);
    ui::Application application(argc, argv);
    {
        Plants all;
        plants = &all;
        benchmark::RunSpecifiedBenchmarks();
        plants = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
