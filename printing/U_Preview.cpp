/*
 * Builds the preview window from its form definition and wires its handlers. The viewer is
 * registered as a component class, so that the definition can place it and bind its page and
 * status events. runPreview makes the window current in F_Preview and runs it modally. Each
 * showing resets the generation flag, and the deferred focus on the page box then runs
 * printToDevices once. Keys in the page box scroll the viewer or turn its pages, the zoom list
 * sets the zoom, and the status strip shows an elided status.
 */
#include "U_Preview.h"

#include <memory>

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

#include "PrintProgress.h"
#include "forms-data/PrintForms.h"
#include "forms/FormControls.h"
#include "forms/NumEdit.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormatSettings.h"

namespace {

// The viewer as a control of the preview's definition: its page and status
// changes are its events.
bool connectViewerEvent(QWidget& control, const QString& event, std::function<void()> fire) {
    // Paired below with the factory that makes a ReportViewer. Any event name other than these two
    // returns false and binds nothing.
    auto& viewer = static_cast<report::ReportViewer&>(control);
    if (event == "OnPageChange") {
        QObject::connect(&viewer, &report::ReportViewer::pageChanged, &viewer, std::move(fire));
        return true;
    }
    if (event == "OnStatusChange") {
        QObject::connect(&viewer, &report::ReportViewer::statusChanged, &viewer, std::move(fire));
        return true;
    }
    return false;
}

void registerViewer() {
    // A function-local static, so the class is registered only once, however many previews are
    // built.
    static const bool registered = [] {
        ui::registerComponentClass("TppViewer", {[](QWidget* parent) -> QWidget* {
                                                     return new report::ReportViewer(parent);
                                                 },
                                                 connectViewerEvent});
        return true;
    }();
    (void)registered;
}

}  // namespace

// Delegates to the Deferred constructor, which publishes the handlers, and only then builds the
// controls from the definition.
TF_Preview::TF_Preview(QWidget* parent) : TF_Preview(parent, Deferred{}) {
    create(formsdata::F_Preview());
}

TF_Preview::TF_Preview(QWidget* parent, Deferred) : DefinedForm(parent) {
    registerFormControls();
    registerViewer();
    builder().publish(*this, {
                                 {"FormShow", &TF_Preview::FormShow},
                                 {"B_SairClick", &TF_Preview::B_SairClick},
                                 {"B_ImprimeClick", &TF_Preview::B_ImprimeClick},
                                 {"SpeedButton3Click", &TF_Preview::SpeedButton3Click},
                                 {"SpeedButton4Click", &TF_Preview::SpeedButton4Click},
                                 {"SpeedButton5Click", &TF_Preview::SpeedButton5Click},
                                 {"SpeedButton6Click", &TF_Preview::SpeedButton6Click},
                                 {"NumEdit1Enter", &TF_Preview::NumEdit1Enter},
                                 {"NumEdit1Exit", &TF_Preview::NumEdit1Exit},
                                 {"NumEdit1KeyDown", &TF_Preview::NumEdit1KeyDown},
                                 {"FerloxComboBox1Change", &TF_Preview::FerloxComboBox1Change},
                                 {"ppViewer1PageChange", &TF_Preview::ppViewer1PageChange},
                                 {"ppViewer1StatusChange", &TF_Preview::ppViewer1StatusChange},
                                 {"Imprime1Click", &TF_Preview::Imprime1Click},
                                 {"Irparapgina1Click", &TF_Preview::Irparapgina1Click},
                                 {"Zoom1Click", &TF_Preview::Zoom1Click},
                                 {"Sair1Click", &TF_Preview::Sair1Click},
                             });
}

void TF_Preview::completeLayout() {
    NumEdit1 = &builder().get<TNumEdit>("NumEdit1");
    FerloxComboBox1 = &builder().get<QComboBox>("FerloxComboBox1");
    ppViewer1 = &builder().get<report::ReportViewer>("ppViewer1");
    L_Status = &builder().get<QLabel>("L_Status");
    SpeedButton3 = &builder().get<QToolButton>("SpeedButton3");
    SpeedButton4 = &builder().get<QToolButton>("SpeedButton4");
    SpeedButton5 = &builder().get<QToolButton>("SpeedButton5");
    SpeedButton6 = &builder().get<QToolButton>("SpeedButton6");
    NumEdit1->setNumberAlignment(Qt::AlignHCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    QFont bold = NumEdit1->font();
    bold.setBold(true);
    NumEdit1->setFont(bold);
    NumEdit1->setValue(1);
    L_Status->setMinimumWidth(1);  // a long status never widens the window
    // A child of the viewer, so it follows the viewer's print jobs for as long as the window
    // lives.
    new PrintProgress(*ppViewer1);
    setWindowState(Qt::WindowMaximized);
}

TF_Preview* F_Preview = nullptr;

void runPreview(QWidget* owner, report::Report& report) {
    // Clears F_Preview only while it still names this window, and leaves it alone if another
    // preview has taken its place.
    const auto release = [](TF_Preview* preview) {
        if (F_Preview == preview) {
            F_Preview = nullptr;
        }
        // deleteLater lets the window outlive any of its own handlers still running when Execute
        // returns or throws.
        preview->deleteLater();
    };
    const std::unique_ptr<TF_Preview, decltype(release)> preview(new TF_Preview(owner), release);
    F_Preview = preview.get();
    preview->Execute(report);
}

void TF_Preview::Execute(report::Report& report) {
    // exec blocks until the window closes, so the report passed by reference stays in use for that
    // whole time.
    ppViewer1->setReport(&report);
    exec();
}

void TF_Preview::showEvent(QShowEvent* event) {
    DefinedForm::showEvent(event);
    // The page box is the first control in tab order.
    QTimer::singleShot(0, NumEdit1, [box = QPointer<TNumEdit>(NumEdit1)] {
        if (box && !box->hasFocus()) {
            box->setFocus(Qt::TabFocusReason);
        }
    });
}

void TF_Preview::FormShow(QObject*) {
    // Reset on each showing, so the next time the page box takes the focus it generates the report
    // again.
    Executed = false;
    // Blocking the combo's signals keeps the reset to the first entry from running
    // FerloxComboBox1Change, which would set the zoom and move the focus.
    const QSignalBlocker quiet(FerloxComboBox1);
    FerloxComboBox1->setCurrentIndex(0);
}

void TF_Preview::NumEdit1Enter(QObject*) {
    // Only the first focus of a showing generates the report; later visits to the page box leave
    // the pages as they are.
    if (!Executed) {
        ppViewer1->printToDevices();
        Executed = true;
    }
}

void TF_Preview::NumEdit1Exit(QObject*) {
    // The value goes through its general text form and must parse as a plain integer. Text such as
    // a fraction throws std::runtime_error, naming that text.
    const QString text = ui::formatGeneral(NumEdit1->value());
    bool ok = false;
    const int page = text.toInt(&ok);
    if (!ok) {
        throw std::runtime_error("'" + text.toStdString() + "' is not a valid integer value");
    }
    ppViewer1->gotoPage(page);
}

void TF_Preview::NumEdit1KeyDown(QObject* sender, int key, Qt::KeyboardModifiers shift) {
    QScrollBar* vertical = ppViewer1->verticalScrollBar();
    QScrollBar* horizontal = ppViewer1->horizontalScrollBar();
    // Taken before any page turn. The Ctrl+End case reads the maximum again after lastPage.
    const int bottom = vertical->maximum();
    const bool onlyCtrl = shift == Qt::ControlModifier;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            NumEdit1Exit(sender);
            break;
        case Qt::Key_PageUp:
            // At the top, PageUp turns to the prior page and shows its bottom. Anywhere else it
            // scrolls up ten single steps.
            if (vertical->value() == 0) {
                ppViewer1->priorPage();
                vertical->setValue(vertical->maximum());
            } else {
                vertical->setValue(vertical->value() - 10 * vertical->singleStep());
            }
            break;
        case Qt::Key_PageDown:
            // At the bottom, PageDown turns to the next page and shows its top. Anywhere else it
            // scrolls down ten steps, which setValue clamps at the maximum.
            if (vertical->value() == bottom) {
                ppViewer1->nextPage();
                vertical->setValue(0);
            } else {
                vertical->setValue(vertical->value() + 10 * vertical->singleStep());
            }
            break;
        case Qt::Key_End:  // with Ctrl, the end of the last page
            if (onlyCtrl) {
                ppViewer1->lastPage();
            }
            // Without Ctrl, End only scrolls to the bottom of the current page.
            vertical->setValue(onlyCtrl ? vertical->maximum() : bottom);
            break;
        case Qt::Key_Home:  // with Ctrl, the top of the first page
            if (onlyCtrl) {
                ppViewer1->firstPage();
            }
            vertical->setValue(0);
            break;
        case Qt::Key_Left:
            horizontal->setValue(horizontal->value() - horizontal->singleStep());
            break;
        case Qt::Key_Right:
            horizontal->setValue(horizontal->value() + horizontal->singleStep());
            break;
        case Qt::Key_Up:
            vertical->setValue(vertical->value() - vertical->singleStep());
            break;
        case Qt::Key_Down:
            vertical->setValue(vertical->value() + vertical->singleStep());
            break;
        default:
            break;
    }
}

void TF_Preview::SpeedButton3Click(QObject*) {
    ppViewer1->firstPage();
}

void TF_Preview::SpeedButton4Click(QObject*) {
    ppViewer1->priorPage();
}

void TF_Preview::SpeedButton5Click(QObject*) {
    ppViewer1->nextPage();
}

void TF_Preview::SpeedButton6Click(QObject*) {
    ppViewer1->lastPage();
}

void TF_Preview::ppViewer1PageChange(QObject*) {
    // Keeps the page box in step with the viewer, whichever control turned the page.
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject*) {
    showStatus();
}

// The whole status when it fits the strip, else cut in the middle, so that a
// long path still shows the file's name; the tooltip holds it whole.
void TF_Preview::showStatus() {
    const QString status = ppViewer1->status();
    // Measured against the strip that holds the label, since the label's minimum width of 1 lets
    // it be narrower than its text.
    const int room = L_Status->parentWidget()->width();
    L_Status->setText(L_Status->fontMetrics().elidedText(status, Qt::ElideMiddle, room));
    L_Status->setToolTip(status);
}

void TF_Preview::resizeEvent(QResizeEvent* event) {
    DefinedForm::resizeEvent(event);
    if (!ppViewer1->status().isEmpty()) {  // until the viewer says something, "..." stays
        showStatus();
    }
}

void TF_Preview::FerloxComboBox1Change(QObject*) {
    const QString text = FerloxComboBox1->currentText();
    // Entries are matched by their displayed text. For example, "75%" loses its sign and gives 75,
    // and text that matches no case leaves the zoom as it is.
    if (text == "Largura da Página") {
        ppViewer1->setZoomSetting(report::ZoomSetting::PageWidth);
    } else if (text == "Página Inteira") {
        ppViewer1->setZoomSetting(report::ZoomSetting::WholePage);
    } else if (text == "Tamanho Normal") {
        ppViewer1->setZoomPercentage(100);
    } else if (text.endsWith('%')) {
        ppViewer1->setZoomPercentage(text.chopped(1).toInt());
    }
    // Focus goes back to the page box, so the navigation keys work right after a choice.
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_ImprimeClick(QObject*) {
    ppViewer1->print();
}

void TF_Preview::B_SairClick(QObject*) {
    close();
}

void TF_Preview::Imprime1Click(QObject*) {
    // The menu item clicks the button, so both take the same path through B_ImprimeClick.
    builder().get<QToolButton>("B_Imprime").click();
}

void TF_Preview::Irparapgina1Click(QObject*) {
    NumEdit1->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::Zoom1Click(QObject*) {
    FerloxComboBox1->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::Sair1Click(QObject*) {
    // Clicks the exit button, which ends in close and so in the return of exec.
    builder().get<QToolButton>("B_Sair").click();
}
