/*
 * GUI tests of the shipping report form TF_RExpedicaoV2 on a small plant, driven by keyboard and
 * mouse through QTest. ShippingForm collects application errors, installs its look-up dialog as
 * the F_PesquisaGlobal5 global and opens a fresh, shown and active form. open() can be called
 * again after the session company is switched with PKG_VORDA.SET_EMPRESA, so that the new form
 * reads that company. A modal dialog's exec blocks the test, so dialogs are answered from a timer
 * through whenModal. RunChecks adds scripted messages, to check the refusals and the focus a run
 * gives before any query.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>
#include <ostream>

#include "ShippingPlant.h"
#include "forms/NumEdit.h"
#include "lookup/LookupForms.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Translation.h"
#include "reports/shipping/BaseQueries.h"
#include "reports/shipping/U_RExpedicaoLinhas.h"
#include "reports/shipping/U_RExpedicaoV2.h"
#include "support/RecordedErrors.h"
#include "support/TypedText.h"

namespace {

// The report form on the small plant, shown and active, with the module's
// look-up dialog; errors that reach the application are collected.
class ShippingForm : public testing::Test {
protected:
    // Declared first, so the plant outlives the form and the look-up dialog, which are destroyed
    // before it.
    ShippingPlant plant;
    // The form's look-ups find this dialog through the F_PesquisaGlobal5 global set in SetUp.
    std::unique_ptr<TF_PesquisaGlobal5> lookup = std::make_unique<TF_PesquisaGlobal5>();
    std::unique_ptr<TF_RExpedicaoV2> form;
    std::vector<std::string> errors;

    void SetUp() override {
        // Errors are recorded before the form opens, so errors raised while opening are caught
        // too.
        recordErrorsInto(errors);
        F_PesquisaGlobal5 = lookup.get();
        open();
    }

    void TearDown() override {
        // The form goes before the global is cleared, so it never lives on with a null look-up
        // dialog.
        form.reset();
        F_PesquisaGlobal5 = nullptr;
        ui::Application::setExceptionHandler(nullptr);
        // The streamed front() runs only when the expectation fails, that is, when the list holds
        // an error.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    void open() {
        // The assignment makes the new form before the previous one is released.
        form = std::make_unique<TF_RExpedicaoV2>();
        form->show();
        form->activateWindow();
        // A failure here is fatal but returns only from open, not from the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    template <typename T>
    T& get(const char* name) {
        return form->builder().get<T>(name);
    }
    QCheckBox& check(const char* name) { return get<QCheckBox>(name); }
    TNumEdit& code(const char* name) { return get<TNumEdit>(name); }
    QString label(const char* name) { return get<QLabel>(name).text(); }
    ui::RadioGroup& layout() { return get<ui::RadioGroup>("rgTipoImpressaoNovo"); }

    // Ticks or unticks a check box from the keyboard.
    void click(const char* checkBox) {
        // Focus by Tab first, so the previous field's focus-out handling runs as it would for a
        // user.
        check(checkBox).setFocus(Qt::TabFocusReason);
        QTest::keyClick(&check(checkBox), Qt::Key_Space);
    }

    // Types into a code field as a user does and leaves it with Tab.
    void typeAndLeave(const char* field, const QString& text) {
        TNumEdit& edit = code(field);
        edit.setFocus(Qt::TabFocusReason);
        // Ctrl+A selects the old text so the typed text replaces it; the Tab afterwards leaves the
        // field and makes the form fill its description.
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&edit, text);
        QTest::keyClick(&edit, Qt::Key_Tab);
    }

    // Runs `step` on the first modal window that comes up (a window may let
    // events through while it is being made, before it is shown).
    static void whenModal(const std::function<void(QWidget&)>& step) {
        // Polls every 5 ms and requires the modal widget to be the active window as well, since a
        // dialog being built can come up before it is shown; the timer deletes itself once the
        // step has run.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [poll, step] {
            if (QWidget* modal = QApplication::activeModalWidget();
                modal && modal->isActiveWindow()) {
                poll->stop();
                poll->deleteLater();
                step(*modal);
            }
        });
        poll->start(5);
    }

    // Runs `open`, answers the look-up dialog that comes up with the row at
    // `row` (or cancels it when negative), and returns the dialog's rows.
    std::vector<QString> answerLookup(const std::function<void()>& open, int row) {
        std::vector<QString> rows;
        // Capturing rows and row by reference works because open() blocks until the dialog closes,
        // so the step runs before answerLookup returns.
        whenModal([&](QWidget& modal) {
            ASSERT_EQ(&modal, lookup.get());
            QAbstractItemModel* model = lookup->DBGrid1->model();
            for (int r = 0; r < model->rowCount(); ++r) {
                // Column 0 of each row holds the code the dialog offers.
                rows.push_back(model->data(model->index(r, 0)).toString());
            }
            if (row < 0) {
                // Cancelling returns without touching the field, which the cancel test relies on.
                lookup->B_Cancela->click();
                return;
            }
            // Marks the chosen row before confirming, so its code is what comes back.
            lookup->DBGrid1->setCurrentIndex(model->index(row, 0));
            lookup->B_OK->click();
        });
        open();
        return rows;
    }
};

TEST_F(ShippingForm, OpensOnTheSessionCompanyWithTheManifestRowOnly) {
    auto& companies = get<QComboBox>("DBLookupComboBox1");
    // Session company 1 is shown with its two-digit code; the list holds four companies.
    EXPECT_EQ(companies.currentText(), "( 01) Frigorífico Um");
    EXPECT_EQ(companies.count(), 4);
    EXPECT_EQ(form->selectedCompany(), 1);
    // Company 1 is in region mode, so the first row reads "Região".
    EXPECT_EQ(form->filtroDigitacaoPedido(), "R");
    EXPECT_EQ(check("cbRegiao").text(), "Região");
    EXPECT_TRUE(check("cbRomaneio").isChecked());
    EXPECT_TRUE(code("nEdit1").isEnabled());
    EXPECT_TRUE(get<QToolButton>("B_Romaneio").isEnabled());
    for (const char* off :
         {"cbRegiao", "cbPedido", "cbAgente", "cbCliente", "cbProduto", "cbLinhas", "cbCaixa",
          "cbOp", "cbProducao", "CbEtiqueta", "cbMovimento", "cbFaturamento", "cbUnidadeFabril"}) {
        EXPECT_FALSE(check(off).isChecked()) << off;
    }
    for (const char* disabled : {"nEdit2", "nEdit6", "sEdit1", "sEdit4", "FerloxDateTimeEdit1",
                                 "FerloxDateTimeEdit4", "cxDateEtiquetaFinal", "sEdit2"}) {
        EXPECT_FALSE(get<QWidget>(disabled).isEnabled()) << disabled;
    }
    // Every date edit checked here starts at today's midnight.
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    for (const char* date : {"FerloxDateTimeEdit1", "FerloxDateTimeEdit3", "cxDateEtiquetaInicial",
                             "FerloxDateTimeEdit6"}) {
        EXPECT_EQ(get<QDateTimeEdit>(date).dateTime(), today) << date;
    }
    EXPECT_EQ(layout().itemIndex(), 0);
    // Both break groups are hidden in the analytic layout.
    EXPECT_FALSE(get<QWidget>("rdgQuebra").isVisible());
    EXPECT_FALSE(get<QWidget>("rgTipoImpressao").isVisible());
    EXPECT_EQ(get<QLineEdit>("EdtNomeRelatorio").text(), "Conferência de Expedição - Analítico");
    EXPECT_EQ(form->windowTitle(), "Relatório de Expedição");
}

// The session company's order-entry mode: "R" is region mode; another value, a
// null one or a company without parameters as tabled.
TEST_F(ShippingForm, OrderEntryModeOfTheSessionCompany) {
    const struct {
        int company;
        const char* caption;
        const char* mode;
    } cases[] = {{2, "Equipe", "E"}, {3, "Região", "R"}, {4, "Equipe", ""}, {1, "Região", "R"}};
    for (const auto& c : cases) {
        // A PL/SQL block switches the session company; the form reads it only when it is opened
        // again.
        ShippingPlant::run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(" + std::to_string(c.company) +
                           "); END;");
        open();
        EXPECT_EQ(check("cbRegiao").text(), c.caption) << c.company;
        EXPECT_EQ(form->filtroDigitacaoPedido(), c.mode) << c.company;
        EXPECT_EQ(form->selectedCompany(), c.company);
    }
}

TEST_F(ShippingForm, ACompanyOutsideThePermittedListShowsNoEntry) {
    // Company 4 is outside this user's list, so the combo selects nothing while selectedCompany
    // falls back to the list's first and the mode stays the session company's.
    plant.login("VENDEDOR", 4);  // may see companies 1 and 2 only
    open();
    EXPECT_EQ(get<QComboBox>("DBLookupComboBox1").currentIndex(), -1);
    EXPECT_EQ(form->selectedCompany(), 1);         // the list's first: "( 01) Frigorífico Um"
    EXPECT_EQ(form->filtroDigitacaoPedido(), "");  // still the session company's mode
}

TEST_F(ShippingForm, ChoosingACompanySwitchesTheModeAtOnce) {
    auto& companies = get<QComboBox>("DBLookupComboBox1");
    companies.setFocus();
    // One Down arrow moves to the next entry, and the mode follows without any other event.
    QTest::keyClick(&companies, Qt::Key_Down);  // from "( 01) ..." to "( 02) Frigorífico Dois"
    EXPECT_EQ(companies.currentText(), "( 02) Frigorífico Dois");
    EXPECT_EQ(form->selectedCompany(), 2);
    EXPECT_EQ(check("cbRegiao").text(), "Equipe");
    EXPECT_EQ(form->filtroDigitacaoPedido(), "E");
}

// Unchecking a row resets its value and description; checking it again gives
// an enabled, empty field. Date edits keep their dates.
TEST_F(ShippingForm, EnablingRulesRowByRow) {
    const struct {
        const char* check;
        const char* field;
        const char* button;
        const char* description;
        // Each code exists in the plant, so a description appears after typing it.
        const char* code;  // one that exists
    } rows[] = {
        {"cbRegiao", "nEdit6", "B_Regiao", "Label10", "1"},
        {"cbPedido", "nEdit2", "B_Pedido", "Label2", "100"},
        {"cbAgente", "nEdit5", "B_Agente", "Label8", "1"},
        {"cbCliente", "nEdit4", "B_Cliente", "Label6", "1"},
        {"cbProduto", "nEdit3", "B_Produto", "Label3", "100"},
        {"cbOp", "nEdit7", "b_Op", "Label12", "5"},
    };
    for (const auto& row : rows) {
        click(row.check);
        EXPECT_TRUE(code(row.field).isEnabled()) << row.check;
        EXPECT_TRUE(get<QToolButton>(row.button).isEnabled()) << row.check;
        typeAndLeave(row.field, row.code);
        // The field holds the typed code as a number, read back as a double.
        EXPECT_EQ(code(row.field).value(), QString(row.code).toDouble()) << row.check;
        EXPECT_FALSE(label(row.description).isEmpty()) << row.check;
        click(row.check);
        EXPECT_FALSE(code(row.field).isEnabled()) << row.check;
        EXPECT_FALSE(get<QToolButton>(row.button).isEnabled()) << row.check;
        // Unticking resets the value to 0 and clears the description.
        EXPECT_EQ(code(row.field).value(), 0) << row.check;
        EXPECT_EQ(label(row.description), "") << row.check;
        click(row.check);
        EXPECT_TRUE(code(row.field).isEnabled()) << row.check;
        // Ticking again gives an empty field; the old code does not return.
        EXPECT_EQ(code(row.field).value(), 0) << row.check;
    }
    // Lines, box and plant-unit rows hold text edits.
    for (const char* textRow : {"cbLinhas", "cbCaixa", "cbUnidadeFabril"}) {
        click(textRow);
    }
    get<QLineEdit>("sEdit1").setText("3,7");
    get<QLineEdit>("sEdit4").setText("123");
    get<QLineEdit>("sEdit2").setText("A");
    click("cbProducao");
    // The date is set after production is ticked, because the edit is disabled while the row is
    // off.
    get<QDateTimeEdit>("FerloxDateTimeEdit1").setDate(QDate(2026, 1, 2));
    for (const char* off : {"cbLinhas", "cbCaixa", "cbUnidadeFabril", "cbProducao"}) {
        click(off);
    }
    for (const char* emptied : {"sEdit1", "sEdit4", "sEdit2"}) {
        EXPECT_EQ(get<QLineEdit>(emptied).text(), "") << emptied;
        EXPECT_FALSE(get<QLineEdit>(emptied).isEnabled()) << emptied;
    }
    // Unticking production disables its date edit but keeps its date.
    EXPECT_EQ(get<QDateTimeEdit>("FerloxDateTimeEdit1").date(), QDate(2026, 1, 2));
    EXPECT_FALSE(get<QDateTimeEdit>("FerloxDateTimeEdit1").isEnabled());
}

// The description a code field shows once the focus leaves it.
struct DescriptionCase {
    const char* name;
    int company;
    const char* field;
    const char* typed;
    double region;  // the region field's value first
    const char* description;
};

// Gives each parameter its name in gtest's output.
void PrintTo(const DescriptionCase& c, std::ostream* out) {
    *out << c.name;
}

class Descriptions : public ShippingForm, public testing::WithParamInterface<DescriptionCase> {};

TEST_P(Descriptions, AfterLeavingTheField) {
    const DescriptionCase& c = GetParam();
    // Company 1 is already open from SetUp; any other company needs the session switched and the
    // form opened again.
    if (c.company != 1) {
        ShippingPlant::run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(" + std::to_string(c.company) +
                           "); END;");
        open();
    }
    // Maps each code field to its row's check box and its description label.
    const std::map<std::string, std::pair<const char*, const char*>> rows = {
        {"nEdit6", {"cbRegiao", "Label10"}}, {"nEdit1", {"cbRomaneio", "Label1"}},
        {"nEdit2", {"cbPedido", "Label2"}},  {"nEdit5", {"cbAgente", "Label8"}},
        {"nEdit4", {"cbCliente", "Label6"}}, {"nEdit3", {"cbProduto", "Label3"}},
        {"nEdit7", {"cbOp", "Label12"}}};
    const auto& [checkBox, description] = rows.at(c.field);
    // The manifest row starts ticked, and clicking it would untick it, so only unticked rows are
    // clicked.
    if (!check(checkBox).isChecked()) {
        click(checkBox);
    }
    // The region is set directly, without leaving its field, before the tested field is typed, so
    // the manifest description can be narrowed by region.
    if (c.region != 0) {
        click("cbRegiao");
        code("nEdit6").setValue(c.region);
    }
    typeAndLeave(c.field, c.typed);
    EXPECT_EQ(label(description), QString::fromUtf8(c.description));
}

INSTANTIATE_TEST_SUITE_P(
    EveryCodeField, Descriptions,
    testing::Values(
        DescriptionCase{"RegionZero", 1, "nEdit6", "0", 0, "<Todas>"},
        DescriptionCase{"RegionFound", 1, "nEdit6", "2", 0, "Sul"},
        DescriptionCase{"RegionUnknown", 1, "nEdit6", "99", 0, ""},
        DescriptionCase{"RegionNegative", 1, "nEdit6", "-1", 0, ""},
        DescriptionCase{"TeamFound", 2, "nEdit6", "1", 0, "Equipe A"},
        DescriptionCase{"TeamZero", 2, "nEdit6", "0", 0, "<Todas>"},
        DescriptionCase{"ManifestPlateAndDate", 1, "nEdit1", "10", 0, "ABC1234 - 15/03/2023"},
        DescriptionCase{"ManifestZero", 1, "nEdit1", "0", 0, ""},
        DescriptionCase{"ManifestInTheRegion", 1, "nEdit1", "10", 1, "ABC1234 - 15/03/2023"},
        DescriptionCase{"ManifestOutsideTheRegion", 1, "nEdit1", "10", 2, ""},
        DescriptionCase{"ManifestRegionRestrictionInTeamMode", 2, "nEdit1", "20", 2, ""},
        DescriptionCase{"OrderIsItsRegionName", 1, "nEdit2", "101", 0, "Sul"},
        DescriptionCase{"Agent", 1, "nEdit5", "2", 0, "Agente Dois"},
        DescriptionCase{"Client", 1, "nEdit4", "1", 0, "Cliente Um"},
        DescriptionCase{"Product", 1, "nEdit3", "200", 0, "Alcatra"},
        DescriptionCase{"ProductUnknown", 1, "nEdit3", "-200", 0, ""},
        DescriptionCase{"ProductionOrder", 1, "nEdit7", "6", 0, "OP Seis"},
        DescriptionCase{"ProductionOrderZeroIsOneBlank", 1, "nEdit7", "0", 0, " "}),
    [](const auto& info) { return std::string(info.param.name); });

// F3 in a field or a click on its button offers the row's look-up; the chosen
// code comes back with its description.
TEST_F(ShippingForm, LookupsByF3AndByButtonFillTheFieldAndItsDescription) {
    click("cbPedido");
    const auto offered = answerLookup(
        [&] {
            code("nEdit2").setFocus();
            // Shift+F3 opens the order look-up too; row 1 of what is offered is order 100.
            QTest::keyClick(&code("nEdit2"), Qt::Key_F3, Qt::ShiftModifier);
        },
        1);
    EXPECT_EQ(offered, (std::vector<QString>{"101", "100"}));
    EXPECT_EQ(code("nEdit2").value(), 100);
    EXPECT_EQ(label("Label2"), "Norte");

    click("cbRegiao");
    answerLookup([&] { get<QToolButton>("B_Regiao").click(); }, 0);
    EXPECT_EQ(code("nEdit6").value(), 1);
    EXPECT_EQ(label("Label10"), "Norte");
    // The region button puts the focus into nEdit6 before it opens the dialog.
    EXPECT_EQ(form->focusWidget(), &code("nEdit6"));  // the region button moves the focus first

    const auto manifests = answerLookup([&] { get<QToolButton>("B_Romaneio").click(); }, 0);
    // With region 1 set, manifest 10 is the only one offered.
    EXPECT_EQ(manifests, std::vector<QString>{"10"});  // narrowed by the region
    EXPECT_EQ(code("nEdit1").value(), 10);
    EXPECT_EQ(label("Label1"), "ABC1234 - 15/03/2023");

    click("cbOp");
    // F3 is sent to nEdit7 without moving the focus there first.
    answerLookup([&] { QTest::keyClick(&code("nEdit7"), Qt::Key_F3); }, 0);
    EXPECT_EQ(code("nEdit7").value(), 5);
    EXPECT_EQ(label("Label12"), "OP Cinco");
}

TEST_F(ShippingForm, CancellingALookupChangesNothing) {
    click("cbCliente");
    typeAndLeave("nEdit4", "2");
    answerLookup([&] { get<QToolButton>("B_Cliente").click(); }, -1);
    // The typed code and its description stay as they were after cancelling.
    EXPECT_EQ(code("nEdit4").value(), 2);
    EXPECT_EQ(label("Label6"), "Cliente Dois");
}

// The search word changes case as the database changes the column's, accented
// letters too: "Maiúsculas" (the dialog's first choice) and "Minúsculas" find
// company 3's production order by any word of its description.
TEST_F(ShippingForm, LookupsFindAccentedWordsInEitherCase) {
    ShippingPlant::run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(3); END;");
    open();
    click("cbOp");
    const struct {
        const char* word;
        bool lowerCase;
    } cases[] = {{"região", false}, {"São José", false}, {"CUIABÁ", false},
                 {"SÃO", true},     {"Região", true},    {"cuiabá", true}};
    for (const auto& c : cases) {
        // Resetting to 0 makes every case find code 7 again on its own.
        code("nEdit7").setValue(0);
        whenModal([&](QWidget& modal) {
            ASSERT_EQ(&modal, lookup.get());
            // Picks the case conversion before typing, so each word meets the chosen case rule.
            QTest::mouseClick(c.lowerCase ? lookup->RadioMinuscula : lookup->RadioMaiuscula,
                              Qt::LeftButton);
            QTest::mouseClick(lookup->Word_Search, Qt::LeftButton);
            QTest::keyClick(lookup->Word_Search, Qt::Key_A, Qt::ControlModifier);
            typeText(lookup->Word_Search, QString::fromUtf8(c.word));
            // With a single row found, Return confirms it and closes the dialog.
            QTest::keyClick(lookup->Word_Search, Qt::Key_Return);  // one row: confirmed
            if (lookup->isVisible()) {
                // A dialog still open is closed with Escape so the loop does not block; the
                // expectations below then fail naming the word.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            }
        });
        code("nEdit7").setFocus(Qt::TabFocusReason);
        QTest::keyClick(&code("nEdit7"), Qt::Key_F3);
        EXPECT_EQ(code("nEdit7").value(), 7) << c.word;
        EXPECT_EQ(label("Label12"), "Desossa São José - Região de Cuiabá") << c.word;
    }
}

TEST_F(ShippingForm, SyntheticDropsTheBoxFilterAndShowsTheBreak) {
    click("cbCaixa");
    get<QLineEdit>("sEdit4").setText("123");
    get<QLineEdit>("EdtNomeRelatorio").setText("Meu título");
    // Going synthetic unticks and empties the box row.
    layout().setItemIndex(1);
    EXPECT_FALSE(check("cbCaixa").isChecked());
    EXPECT_EQ(get<QLineEdit>("sEdit4").text(), "");
    EXPECT_FALSE(get<QLineEdit>("sEdit4").isEnabled());
    // The synthetic layout has no box filter: its row cannot be checked again.
    EXPECT_FALSE(check("cbCaixa").isEnabled());
    // The click lands 8 pixels in from the left edge at mid-height; on a disabled check box it
    // changes nothing.
    QTest::mouseClick(&check("cbCaixa"), Qt::LeftButton, {},
                      QPoint(8, check("cbCaixa").height() / 2));
    EXPECT_FALSE(check("cbCaixa").isChecked());
    EXPECT_TRUE(get<QWidget>("rdgQuebra").isVisible());
    EXPECT_EQ(get<QLineEdit>("EdtNomeRelatorio").text(), "Conferência de Expedição - Sintético");
    // The synthetic layout picks its own SQL text and report.
    EXPECT_EQ(form->textoSQL(), shipping::Q_ExpedicaoSintetico);
    EXPECT_EQ(form->chosenReport(), form->ppSintetico.get());

    click("cbCodRastreabilidade");
    // Setting the break group's item runs the layout handler, which picks the SQL text again with
    // traceability on.
    get<ui::RadioGroup>("rdgQuebra").setItemIndex(1);  // runs the layout handler too
    EXPECT_EQ(form->textoSQL(), shipping::Q_ExpedicaoSinteticoRast);

    // The bottom panel takes the place of the break group while it is hidden.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int breakHeight = get<QWidget>("rdgQuebra").height();
    const QRect bottom = get<QWidget>("pnlBottom").geometry();
    layout().setItemIndex(0);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_FALSE(get<QWidget>("rdgQuebra").isVisible());
    // The panel's top moves up by the break group's height while its bottom stays, so it fills the
    // space the group leaves.
    EXPECT_EQ(get<QWidget>("pnlBottom").geometry(), bottom.adjusted(0, -breakHeight, 0, 0));
    EXPECT_EQ(form->textoSQL(), shipping::Q_ExpedicaoAnalitico);
    EXPECT_EQ(form->chosenReport(), form->ppAnalitico.get());
    // Back in the analytic layout the box row can be ticked again by mouse.
    EXPECT_TRUE(check("cbCaixa").isEnabled());
    QTest::mouseClick(&check("cbCaixa"), Qt::LeftButton, {},
                      QPoint(8, check("cbCaixa").height() / 2));
    EXPECT_TRUE(check("cbCaixa").isChecked());
    EXPECT_TRUE(get<QLineEdit>("sEdit4").isEnabled());
}

// What of its controls the window does not show whole: a control cut off by the
// window's edges, one squeezed below the height it needs, or a caption wider
// than its label, check box or radio button.
std::string cutOff(QWidget& window) {
    // Each control that is not whole adds its name, position, size and needed size; an empty
    // result means every control shows whole.
    std::string cut;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // Controls that are hidden, that are windows of their own, or whose parent has no layout
        // are skipped.
        if (!control->isVisibleTo(&window) || control->isWindow() ||
            !control->parentWidget()->layout()) {
            continue;
        }
        // The control's rectangle in window coordinates, to compare with the window's edges.
        const QRect at(control->mapTo(&window, QPoint(0, 0)), control->size());
        const bool captioned = qobject_cast<QLabel*>(control) ||
                               qobject_cast<QCheckBox*>(control) ||
                               qobject_cast<QRadioButton*>(control);
        // Controls fixed to one height are not checked against the height they need.
        const bool fixedHeight = control->minimumHeight() == control->maximumHeight();
        // Captioned controls need their full sizeHint to show their text; other controls need only
        // their minimumSizeHint.
        const QSize needed = captioned ? control->sizeHint() : control->minimumSizeHint();
        if (!window.rect().contains(at) || (!fixedHeight && control->height() < needed.height()) ||
            (captioned && control->width() < needed.width())) {
            cut += QStringLiteral("%1 at %2,%3 %4x%5 needs %6x%7; ")
                       .arg(control->objectName())
                       .arg(at.x())
                       .arg(at.y())
                       .arg(at.width())
                       .arg(at.height())
                       .arg(needed.width())
                       .arg(needed.height())
                       .toStdString();
        }
    }
    return cut;
}

// Both layouts in the three languages show every control whole.
TEST_F(ShippingForm, EveryRowShowsWholeInBothLayoutsAndEveryLanguage) {
    for (int language = 1; language <= 3; ++language) {
        ui::LanguageDispatcher::instance().setActiveLanguage(language);
        // The form is opened again for each language so that its texts load in it.
        open();
        // Going synthetic, analytic and synthetic again also checks a layout shown a second time.
        for (int item : {1, 0, 1}) {
            auto* radio = layout().findChildren<QRadioButton*>().at(item);
            // A mouse click on the radio button, so the layout changes as it does for a user.
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
            ASSERT_EQ(layout().itemIndex(), item);
            QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            EXPECT_EQ(cutOff(*form), "") << "language " << language << ", layout " << item;
        }
    }
    // Language 1 is restored for the tests that follow.
    ui::LanguageDispatcher::instance().setActiveLanguage(1);
}

// Tab and Enter go down the rows as the window shows them, one stop for each
// date edit, and from the last control back to the first.
TEST_F(ShippingForm, TabAndEnterGoDownTheRows) {
    for (const char* row :
         {"cbRegiao", "cbPedido", "cbAgente", "cbCliente", "cbProduto", "cbLinhas", "cbCaixa",
          "cbOp", "cbProducao", "CbEtiqueta", "cbMovimento", "cbFaturamento", "cbUnidadeFabril"}) {
        // Ticking every row makes each value control a tab stop; the manifest row is ticked from
        // the start.
        click(row);  // every value control enabled; the production order locks the layout
    }
    // The order wraps from the last control, DBLookupComboBox1, back round to it.
    const QStringList expected =
        QStringLiteral(
            "cbRegiao nEdit6 cbRomaneio nEdit1 cbPedido nEdit2 cbAgente nEdit5 "
            "cbCliente nEdit4 cbProduto nEdit3 cbLinhas sEdit1 cbCaixa sEdit4 "
            "cbOp nEdit7 cbProducao FerloxDateTimeEdit1 FerloxDateTimeEdit2 "
            "CbEtiqueta cxDateEtiquetaInicial cxDateEtiquetaFinal "
            "cbMovimento FerloxDateTimeEdit3 FerloxDateTimeEdit4 "
            "cbFaturamento FerloxDateTimeEdit5 FerloxDateTimeEdit6 "
            "cbUnidadeFabril sEdit2 CheckBox1 cbCodRastreabilidade "
            "EdtNomeRelatorio DBLookupComboBox1")
            .split(' ');
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        // Starting on the combo, the first key press moves to cbRegiao.
        get<QWidget>("DBLookupComboBox1").setFocus(Qt::TabFocusReason);
        QStringList visited;
        // As many presses as entries, so the last press must wrap back to the combo.
        for (qsizetype step = 0; step < expected.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), key);
            visited << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(visited.join(" ").toStdString(), expected.join(" ").toStdString())
            << (key == Qt::Key_Tab ? "Tab" : "Enter");
    }
}

// The window opens with the focus in the first control of the tab order, so
// that what the user types first goes into the form.
TEST_F(ShippingForm, OpensWithTheFocusInTheFirstControl) {
    EXPECT_EQ(QApplication::focusWidget(), &get<QWidget>("DBLookupComboBox1"))
        << QApplication::focusWidget()->objectName().toStdString();
}

TEST_F(ShippingForm, TeamModeChoosesTheTeamTexts) {
    ShippingPlant::run("BEGIN VORDA.PKG_VORDA.SET_EMPRESA(2); END;");
    open();
    // Item 1 in team mode picks the team synthetic text.
    layout().setItemIndex(1);
    EXPECT_EQ(form->textoSQL(), shipping::Q_ExpedicaoSinteticoEquipe);
    click("cbCodRastreabilidade");
    // Traceability is taken up only when the layout handler runs, so the layout is switched away
    // and back.
    layout().setItemIndex(0);
    layout().setItemIndex(1);
    EXPECT_EQ(form->textoSQL(), shipping::Q_ExpedicaoSinteticoEquipeRast);
    layout().setItemIndex(0);
    EXPECT_EQ(form->textoSQL(), shipping::Q_ExpedicaoAnaliticoEquipe);
}

TEST_F(ShippingForm, AProductionOrderLocksTheAnalyticLayout) {
    layout().setItemIndex(1);
    click("cbOp");
    // Ticking the production order forces the analytic layout and disables the layout group.
    EXPECT_EQ(layout().itemIndex(), 0);
    EXPECT_FALSE(layout().isEnabled());
    EXPECT_FALSE(get<QWidget>("rdgQuebra").isVisible());
    EXPECT_EQ(get<QLineEdit>("EdtNomeRelatorio").text(), "Conferência de Expedição - Analítico");
    click("cbOp");
    // Unticking the production order enables the layout group again.
    EXPECT_TRUE(layout().isEnabled());
}

// The picker writes the marked lines' codes in the list's order (by name).
TEST_F(ShippingForm, LinePickerWritesTheMarkedCodes) {
    click("cbLinhas");
    auto& lines = get<QLineEdit>("sEdit1");
    // Queues the picker's steps, then presses F3 in sEdit1, which opens the picker and blocks
    // until it closes.
    const auto pick = [&](const std::function<void(TF_RExpedicaoLinhas&)>& steps) {
        whenModal([&](QWidget& modal) {
            auto* picker = qobject_cast<TF_RExpedicaoLinhas*>(&modal);
            ASSERT_NE(picker, nullptr);
            steps(*picker);
        });
        QTest::keyClick(&lines, Qt::Key_F3);
    };
    pick([](TF_RExpedicaoLinhas& picker) {
        picker.builder().get<QToolButton>("SpeedButton1").click();
        picker.builder().get<QToolButton>("SpeedButton2").click();
    });
    // SpeedButton1 and then SpeedButton2 write every line's code, ordered by name.
    EXPECT_EQ(lines.text(), "7,3,12");  // Aves, Bovinos, Suínos

    pick([](TF_RExpedicaoLinhas& picker) {
        // Row 1 of column 1 is the Bovinos line, code 3.
        const QModelIndex bovinos = picker.DBGrid1->model()->index(1, 1);
        QTest::mouseClick(picker.DBGrid1->viewport(), Qt::LeftButton, {},
                          picker.DBGrid1->visualRect(bovinos).center());
        picker.builder().get<QToolButton>("SpeedButton2").click();
    });
    EXPECT_EQ(lines.text(), "3");

    pick([](TF_RExpedicaoLinhas& picker) {
        picker.DBGrid1->selectAll();
        // Escape leaves the field as it was, whatever was selected.
        QTest::keyClick(picker.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_EQ(lines.text(), "3");

    pick([](TF_RExpedicaoLinhas& picker) {
        picker.builder().get<QToolButton>("SpeedButton2").click();
    });
    // SpeedButton2 with nothing marked empties the field.
    EXPECT_EQ(lines.text(), "");  // nothing marked
}

}  // namespace

namespace {

// A run refused before any database work: its message and where the focus goes.
class RunChecks : public ShippingForm {
protected:
    // Shared with the form's message layer from SetUp and removed before the base TearDown.
    std::shared_ptr<ui::ScriptedMessages> messages = std::make_shared<ui::ScriptedMessages>();

    void SetUp() override {
        ShippingForm::SetUp();
        ui::setMessages(messages);
    }
    void TearDown() override {
        ui::setMessages(nullptr);
        ShippingForm::TearDown();
    }

    void view() { QTest::mouseClick(&get<QToolButton>("B_Visualiza"), Qt::LeftButton); }

    // Returns an empty string when no message has been shown.
    QString lastMessage() const {
        return messages->shown.empty() ? QString() : messages->shown.back().text;
    }
    void setDates(const char* start, const QDateTime& from, const char* end, const QDateTime& to) {
        get<QDateTimeEdit>(start).setDateTime(from);
        get<QDateTimeEdit>(end).setDateTime(to);
    }
};

// Midnight and noon of the same day, and the next midnight, for the date-range checks.
const QDateTime kMorning(QDate(2026, 3, 2), QTime(0, 0));
const QDateTime kNoon(QDate(2026, 3, 2), QTime(12, 0));
const QDateTime kNextDay(QDate(2026, 3, 3), QTime(0, 0));

TEST_F(RunChecks, RegionAloneIsNoFilter) {
    // Unticking the manifest leaves only the region, which does not count as a filter.
    click("cbRomaneio");
    click("cbRegiao");
    view();
    EXPECT_EQ(lastMessage(), "É Necessário escolher uma das opções!!!");
    // The focus goes back to the manifest row.
    EXPECT_EQ(form->focusWidget(), &check("cbRomaneio"));
    EXPECT_EQ(messages->shown.front().kind, ui::MessageKind::Information);
}

TEST_F(RunChecks, EachDateRangeRefusesAStartAfterItsEnd) {
    const struct {
        const char* check;
        const char* start;
        const char* end;
        const char* message;
    } ranges[] = {
        {"cbProducao", "FerloxDateTimeEdit1", "FerloxDateTimeEdit2",
         "Data de Produção Inválida!!!"},
        {"CbEtiqueta", "cxDateEtiquetaInicial", "cxDateEtiquetaFinal",
         "Data de Embalagem Inválida!!!"},
        {"cbMovimento", "FerloxDateTimeEdit3", "FerloxDateTimeEdit4",
         "Data de Movimentação Inválida!!!"},
        {"cbFaturamento", "FerloxDateTimeEdit5", "FerloxDateTimeEdit6",
         "Data de Faturamento Inválida!!!"},
    };
    for (const auto& range : ranges) {
        click(range.check);
        // A start on the next day with an end that morning is refused, and the focus goes to the
        // start edit.
        setDates(range.start, kNextDay, range.end, kMorning);
        view();
        EXPECT_EQ(lastMessage(), range.message);
        EXPECT_EQ(form->focusWidget(), &get<QWidget>(range.start)) << range.check;
        // Equal dates pass the check and reach the query, which returns no rows here.
        setDates(range.start, kMorning, range.end, kMorning);  // equal is valid
        view();
        EXPECT_EQ(lastMessage(), "Não há nada para Imprimir!!!") << range.check;
    }
}

TEST_F(RunChecks, MovementComparesTimesToo) {
    click("cbMovimento");
    // Same day, noon after midnight: movement compares times as well as dates.
    setDates("FerloxDateTimeEdit3", kNoon, "FerloxDateTimeEdit4", kMorning);
    view();
    EXPECT_EQ(lastMessage(), "Data de Movimentação Inválida!!!");
}

TEST_F(RunChecks, AProductionOrderAloneNeedsANumber) {
    // With the manifest unticked, a production order without a number is not enough to run.
    click("cbRomaneio");
    click("cbOp");
    view();
    EXPECT_EQ(lastMessage(),
              "É Necessário escolher mais uma das opções ou informar um número de Ordem de "
              "Produção!!!");
    EXPECT_EQ(form->focusWidget(), &check("cbOp"));
    // A production order number of 5 is enough on its own, and the run reaches the query.
    typeAndLeave("nEdit7", "5");
    view();
    EXPECT_EQ(lastMessage(), "Não há nada para Imprimir!!!");
}

TEST_F(RunChecks, AMalformedLineListStopsBeforeTheQuery) {
    click("cbLinhas");
    for (const char* list : {"", "3,x", "3,,7"}) {
        get<QLineEdit>("sEdit1").setText(list);
        // Messages are cleared each round so lastMessage shows only this list's refusal.
        messages->shown.clear();
        view();
        EXPECT_EQ(lastMessage(),
                  "Lista de Linhas Inválida: informe os códigos separados por vírgula!!!")
            << list;
        // The query stays inactive, so the line list is refused before any database work.
        EXPECT_FALSE(form->Q_Expedicao->active()) << list;
    }
}

}  // namespace
