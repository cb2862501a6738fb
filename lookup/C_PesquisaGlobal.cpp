#include "C_PesquisaGlobal.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/db/EngineError.h"
#include "platform/db/ParameterList.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/StatementMarkers.h"

namespace {

std::string trim(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return {};
    }
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// A part that runs to the end of the statement stops before its final line break.
std::string toEnd(const std::string& text, std::size_t from) {
    return from + 2 <= text.size() ? text.substr(from, text.size() - 2 - from) : std::string();
}

}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : QDialog(parent), Query(std::make_unique<db::Query>()) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(426, 336);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toolBar = new QToolBar(this);
    B_OK = new QToolButton(toolBar);
    B_OK->setText(QStringLiteral("&OK"));
    B_Cancela = new QToolButton(toolBar);
    B_Cancela->setText(QStringLiteral("&Cancela"));
    toolBar->addWidget(B_OK);
    toolBar->addWidget(B_Cancela);
    layout->addWidget(toolBar);

    Panel1 = new QFrame(this);
    auto* panel = new QHBoxLayout(Panel1);
    panel->addWidget(new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1));
    RadioButton1 = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioButton1->setToolTip(
        QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2 = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioButton2->setToolTip(
        QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioButton3->setToolTip(QStringLiteral("Considera o final do campo para executar a pesquisa"));
    RadioButton1->setChecked(true);
    Word_Search = new QLineEdit(Panel1);
    B_Pesquisa = new QToolButton(Panel1);
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    for (QWidget* w : std::initializer_list<QWidget*>{RadioButton1, RadioButton2, RadioButton3,
                                                      Word_Search, B_Pesquisa}) {
        panel->addWidget(w);
    }
    layout->addWidget(Panel1);
    DBGrid1 = new ui::TDBGrid(this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DBGrid1, 1);
    Query->setDatabaseName("Data_Base");

    connect(B_OK, &QToolButton::clicked, this, [this] { accept(); });
    connect(B_Cancela, &QToolButton::clicked, this, [this] { reject(); });
    connect(B_Pesquisa, &QToolButton::clicked, this,
            [this] { ui::runGuarded([this] { B_PesquisaClick(); }); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { B_OK->click(); });
    connect(DBGrid1, &ui::TDBGrid::titleClicked, this,
            [this](int column) { ui::runGuarded([&] { DBGrid1TitleClick(column); }); });
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

TF_PesquisaGlobal::~TF_PesquisaGlobal() = default;

void TF_PesquisaGlobal::reopen() {
    Query->close();
    Query->open();
    DBGrid1->setDataSet(Query.get());
}

void TF_PesquisaGlobal::setWordParameter() {
    const std::string word = trim(db::toUpperAscii(Word_Search->text().toStdString()));
    const std::string pattern = RadioButton2->isChecked()   ? word + "%"
                                : RadioButton3->isChecked() ? "%" + word
                                                            : "%" + word + "%";
    if (db::Param* param = Query->findParam("WordSearch")) {
        param->setText(pattern);
    }
}

void TF_PesquisaGlobal::B_PesquisaClick() {
    setWordParameter();
    reopen();
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        setWordParameter();
    }
    ui::runGuarded([this] { reopen(); });
}

db::Variant TF_PesquisaGlobal::Open() {
    db::Variant result;
    if (exec() == QDialog::Accepted && Query->active() && !Query->isEmpty()) {
        Query->moveTo(static_cast<std::size_t>(std::max(0, DBGrid1->currentIndex().row())));
        Results.clear();
        for (const auto& field : Query->fields()) {
            Results.push_back(field.value());
        }
        result = Query->fields().at(static_cast<std::size_t>(ResultField - 1)).value();
    }
    Query->close();
    DBGrid1->refresh();
    return result;
}

db::Variant TF_PesquisaGlobal::GetResults(int index) const {
    return index >= 1 && index <= static_cast<int>(Results.size())
               ? Results[static_cast<std::size_t>(index - 1)]
               : db::Variant();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column) {
    const ui::HourglassCursor hourglass;
    const std::string q = db::quoteIdentifier(DBGrid1->fieldName(column).toStdString());
    const std::string s = Query->sql().text();
    const std::string lowered = db::toLowerAscii(s);
    const auto whereAt = lowered.find("where");
    const auto orderAt = lowered.find("order by");
    std::string head = s;
    std::string condition;
    std::string orderPart;
    if (whereAt != std::string::npos && orderAt == std::string::npos) {
        condition = toEnd(s, whereAt + 6);
        head = s.substr(0, whereAt);
    } else if (whereAt == std::string::npos && orderAt != std::string::npos) {
        orderPart = toEnd(s, orderAt + 9);
        head = s.substr(0, orderAt);
    } else if (whereAt != std::string::npos) {
        condition =
            orderAt > whereAt + 6 ? s.substr(whereAt + 6, orderAt - whereAt - 6) : std::string();
        orderPart = toEnd(s, orderAt + 9);
        head = s.substr(0, std::min(whereAt, orderAt));
    }
    std::string n = head;
    if (!trim(condition).empty()) {
        n += " where " + trim(condition);
    }
    const std::string ascending = " ASC /* ORDER ASC */";
    const std::string direction = s.find(" order by " + q + ascending) != std::string::npos
                                      ? " DESC /* ORDER DESC */"
                                      : ascending;
    if (orderPart != q) {
        n += " order by " + q + direction;
    }
    Query->sql().assign({n});  // parameter values of surviving names are kept
    try {
        reopen();
    } catch (const db::EngineError&) {
        ui::showError(QStringLiteral("Erro no filtro!"));
        Query->sql().setText(s);
        reopen();
        ui::abortSilently();
    }
}

bool TF_PesquisaGlobal::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const bool inPanel = watched != Panel1 && Panel1->isAncestorOf(qobject_cast<QWidget*>(watched));
    const bool inGrid =
        watched == DBGrid1 || DBGrid1->isAncestorOf(qobject_cast<QWidget*>(watched));
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (inPanel || inGrid)) {
        if (inPanel) {
            B_Pesquisa->click();
            DBGrid1->setFocus();
        } else {
            B_OK->click();
        }
        return true;
    }
    if (inGrid && key->key() == Qt::Key_F3 && WordSearch) {
        B_Pesquisa->click();
        return true;
    }
    if (inGrid && key->key() == Qt::Key_Escape) {
        B_Cancela->click();
        return true;
    }
    return false;
}
