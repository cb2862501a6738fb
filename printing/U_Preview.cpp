#include "U_Preview.h"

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

#include "forms-data/PrintForms.h"
#include "forms/NumEdit.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormatSettings.h"

namespace {

const QStringList kZoomTexts = {"Largura da Página",
                                "Página Inteira",
                                "Tamanho Normal",
                                "10%",
                                "25%",
                                "50%",
                                "75%",
                                "100%",
                                "150%"};

QFrame* sunkenGroup(QWidget* parent, const QString& name, const QString& caption) {
    auto* group = new QFrame(parent);
    group->setObjectName(name);
    group->setFrameShape(QFrame::Panel);
    group->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 1, 4, 2);
    layout->setSpacing(1);
    auto* label = new QLabel(caption, group);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label);
    return group;
}

}  // namespace

TF_Preview::TF_Preview(QWidget* parent) : QDialog(parent), builder_(*this) {
    publishHandlers();
    builder_.build(formsdata::F_Preview);
    auto* panel4 = builder_.find<QWidget>("Panel4");
    auto* groups = new QWidget(panel4);
    auto* row = new QHBoxLayout(groups);
    row->setContentsMargins(2, 0, 2, 0);
    panel4->layout()->addWidget(groups);
    buildPagination(groups);
    buildZoom(groups);
    ppViewer1 = new report::ReportViewer(this);
    ppViewer1->setObjectName("ppViewer1");
    static_cast<QVBoxLayout*>(layout())->addWidget(ppViewer1, 1);
    buildStatus();
    connect(ppViewer1, &report::ReportViewer::pageChanged, this,
            guarded(&TF_Preview::ppViewer1PageChange, ppViewer1));
    connect(ppViewer1, &report::ReportViewer::statusChanged, this,
            guarded(&TF_Preview::ppViewer1StatusChange, ppViewer1));
    setWindowState(Qt::WindowMaximized);
}

void TF_Preview::publishHandlers() {
    builder_.publishMethods(*this, {
                                       {"FormShow", &TF_Preview::FormShow},
                                       {"B_SairClick", &TF_Preview::B_SairClick},
                                       {"B_ImprimeClick", &TF_Preview::B_ImprimeClick},
                                       {"Imprime1Click", &TF_Preview::Imprime1Click},
                                       {"Irparapgina1Click", &TF_Preview::Irparapgina1Click},
                                       {"Zoom1Click", &TF_Preview::Zoom1Click},
                                       {"Sair1Click", &TF_Preview::Sair1Click},
                                   });
}

std::function<void()> TF_Preview::guarded(Handler handler, QObject* sender) {
    return [this, handler, sender] { ui::runGuarded([&] { (this->*handler)(sender); }); };
}

QToolButton* TF_Preview::pageButton(QHBoxLayout* row, const QString& name, const QString& hint,
                                    QStyle::StandardPixmap icon, Handler handler) {
    auto* button = new QToolButton(row->parentWidget());
    row->addWidget(button);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFixedSize(25, 25);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(style()->standardIcon(icon));
    connect(button, &QToolButton::clicked, this, guarded(handler, button));
    return button;
}

void TF_Preview::buildPagination(QWidget* panel) {
    QFrame* group = sunkenGroup(panel, "Panel2", "Paginação");
    panel->layout()->addWidget(group);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    static_cast<QVBoxLayout*>(group->layout())->addLayout(buttons);  // under the caption
    SpeedButton3 = pageButton(buttons, "SpeedButton3", "Primeira página",
                              QStyle::SP_MediaSkipBackward, &TF_Preview::SpeedButton3Click);
    SpeedButton4 = pageButton(buttons, "SpeedButton4", "Página anterior",
                              QStyle::SP_MediaSeekBackward, &TF_Preview::SpeedButton4Click);
    NumEdit1 = new TNumEdit(group);
    buttons->addWidget(NumEdit1);
    NumEdit1->setObjectName("NumEdit1");
    NumEdit1->setNumberAlignment(Qt::AlignHCenter);
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    QFont bold = NumEdit1->font();
    bold.setBold(true);
    NumEdit1->setFont(bold);
    NumEdit1->setToolTip("Ir para a página ...");
    NumEdit1->setFixedWidth(60);
    NumEdit1->setValue(1);
    NumEdit1->installEventFilter(this);
    connect(NumEdit1, &TNumEdit::entered, this, guarded(&TF_Preview::NumEdit1Enter, NumEdit1));
    connect(NumEdit1, &TNumEdit::exited, this, guarded(&TF_Preview::NumEdit1Exit, NumEdit1));
    SpeedButton5 = pageButton(buttons, "SpeedButton5", "Próxima página",
                              QStyle::SP_MediaSeekForward, &TF_Preview::SpeedButton5Click);
    SpeedButton6 = pageButton(buttons, "SpeedButton6", "Última página", QStyle::SP_MediaSkipForward,
                              &TF_Preview::SpeedButton6Click);
}

void TF_Preview::buildZoom(QWidget* panel) {
    QFrame* group = sunkenGroup(panel, "Panel3", "Zoom");
    panel->layout()->addWidget(group);
    FerloxComboBox1 = new QComboBox(group);
    FerloxComboBox1->setObjectName("FerloxComboBox1");
    FerloxComboBox1->setToolTip("Zoom");
    FerloxComboBox1->addItems(kZoomTexts);
    group->layout()->addWidget(FerloxComboBox1);
    connect(FerloxComboBox1, &QComboBox::activated, this,
            guarded(&TF_Preview::FerloxComboBox1Change, FerloxComboBox1));
}

void TF_Preview::buildStatus() {
    auto* panel1 = new QFrame(this);
    panel1->setObjectName("Panel1");
    panel1->setFixedHeight(15);
    auto* row = new QHBoxLayout(panel1);
    row->setContentsMargins(4, 0, 4, 0);
    L_Status = new QLabel("...", panel1);
    L_Status->setObjectName("L_Status");
    QFont bold = L_Status->font();
    bold.setBold(true);
    L_Status->setFont(bold);
    row->addWidget(L_Status);
    layout()->addWidget(panel1);
}

void TF_Preview::Execute(report::Report& report) {
    ppViewer1->setReport(&report);
    exec();
}

void TF_Preview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    builder_.fireGuarded("OnShow", this);
    // The page box is the first control in tab order.
    QTimer::singleShot(0, NumEdit1, [box = QPointer<TNumEdit>(NumEdit1)] {
        if (box && !box->hasFocus()) {
            box->setFocus(Qt::TabFocusReason);
        }
    });
}

void TF_Preview::FormShow(QObject*) {
    Executed = false;
    const QSignalBlocker quiet(FerloxComboBox1);
    FerloxComboBox1->setCurrentIndex(0);
}

void TF_Preview::NumEdit1Enter(QObject*) {
    if (!Executed) {
        ppViewer1->printToDevices();
        Executed = true;
    }
}

void TF_Preview::NumEdit1Exit(QObject*) {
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
    const int bottom = vertical->maximum();
    const bool onlyCtrl = shift == Qt::ControlModifier;
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            NumEdit1Exit(sender);
            break;
        case Qt::Key_PageUp:
            if (vertical->value() == 0) {
                ppViewer1->priorPage();
                vertical->setValue(vertical->maximum());
            } else {
                vertical->setValue(vertical->value() - 10 * vertical->singleStep());
            }
            break;
        case Qt::Key_PageDown:
            if (vertical->value() == bottom) {
                ppViewer1->nextPage();
                vertical->setValue(0);
            } else {
                vertical->setValue(vertical->value() + 10 * vertical->singleStep());
            }
            break;
        case Qt::Key_End:
            onlyCtrl ? ppViewer1->lastPage() : vertical->setValue(bottom);
            break;
        case Qt::Key_Home:
            onlyCtrl ? ppViewer1->firstPage() : vertical->setValue(0);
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

bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NumEdit1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        ui::runGuarded([&] { NumEdit1KeyDown(NumEdit1, key->key(), key->modifiers()); });
    }
    return false;  // the key is never consumed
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
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::ppViewer1StatusChange(QObject*) {
    L_Status->setText(ppViewer1->status());
}

void TF_Preview::FerloxComboBox1Change(QObject*) {
    const QString text = FerloxComboBox1->currentText();
    if (text == "Largura da Página") {
        ppViewer1->setZoomSetting(report::ZoomSetting::PageWidth);
    } else if (text == "Página Inteira") {
        ppViewer1->setZoomSetting(report::ZoomSetting::WholePage);
    } else if (text == "Tamanho Normal") {
        ppViewer1->setZoomPercentage(100);
    } else if (text.endsWith('%') && kZoomTexts.contains(text)) {
        ppViewer1->setZoomPercentage(text.chopped(1).toInt());
    }
    NumEdit1->setFocus(Qt::OtherFocusReason);
}

void TF_Preview::B_ImprimeClick(QObject*) {
    ppViewer1->print();
}

void TF_Preview::B_SairClick(QObject*) {
    close();
}

void TF_Preview::Imprime1Click(QObject*) {
    builder_.find<QToolButton>("B_Imprime")->click();
}

void TF_Preview::Irparapgina1Click(QObject*) {
    NumEdit1->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::Zoom1Click(QObject*) {
    FerloxComboBox1->setFocus(Qt::ShortcutFocusReason);
}

void TF_Preview::Sair1Click(QObject*) {
    builder_.find<QToolButton>("B_Sair")->click();
}
