#include "C_PesquisaGlobal5.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "LookupKeys.h"
#include "SearchPanel.h"
#include "SearchStatement.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HourglassCursor.h"
#include "platform/ui/SilentAbort.h"

namespace {

LookupBehaviour mainBehaviour() {
    return {kComparisons, true, true, false, false, 540, 438};
}

LookupBehaviour twinBehaviour() {
    return {{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"},
            false,
            false,
            true,
            true,
            705,
            440};
}

QToolButton* toolButton(QToolBar* bar, const QString& caption, const QString& hint = {}) {
    auto* button = new QToolButton(bar);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFixedSize(70, 26);
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    bar->addWidget(button);
    return button;
}

}  // namespace

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : TF_PesquisaGlobal5(parent, mainBehaviour()) {
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    move(209, 128);
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent, LookupBehaviour behaviour)
    : QDialog(parent), Query(std::make_unique<db::Query>()), behaviour_(std::move(behaviour)) {
    setWindowTitle(QStringLiteral("Pesquisa "));
    resize(behaviour_.width, behaviour_.height);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar2"));
    B_OK = toolButton(toolBar, QStringLiteral("&OK"));
    B_Cancela = toolButton(toolBar, QStringLiteral("&Cancela"));
    toolBar->addSeparator();
    B_Localiza =
        toolButton(toolBar, QStringLiteral("&Localizar"), QStringLiteral("Localiza um registro"));
    B_Localiza->setEnabled(behaviour_.searchAlwaysEnabled);
    layout->addWidget(toolBar);

    Panel1 = new QFrame(this);
    Panel1->setFixedHeight(54);
    auto* panel = new QHBoxLayout(Panel1);
    const SearchPanel search = SearchPanel::create(Panel1, behaviour_.operators);
    ComboBox1 = search.column;
    ComboBox1->setFixedWidth(145);
    ComboBox2 = search.comparison;
    ComboBox2->setFixedWidth(81);
    Word_Search = search.word;
    Word_Search->setFixedWidth(196);
    RadioMaiuscula = search.upperCase;
    RadioMinuscula = search.lowerCase;
    RadioIdentico = search.identical;
    auto* cases = new QVBoxLayout();
    for (QRadioButton* radio : {RadioMaiuscula, RadioMinuscula, RadioIdentico}) {
        cases->addWidget(radio);
    }
    panel->addWidget(ComboBox1);
    panel->addWidget(ComboBox2);
    panel->addWidget(Word_Search);
    panel->addLayout(cases);
    layout->addWidget(Panel1);

    DBGrid1 = new ui::TDBGrid(this);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont titles = DBGrid1->horizontalHeader()->font();
    titles.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titles);
    layout->addWidget(DBGrid1, 1);

    Pesquisar1 = new QAction(QStringLiteral("&Localizar"), this);
    Query->setDatabaseName("Data_Base");

    auto guarded = [](auto handler) { return [handler] { ui::runGuarded(handler); }; };
    connect(B_OK, &QToolButton::clicked, this, guarded([this] { B_OKClick(); }));
    connect(B_Cancela, &QToolButton::clicked, this, guarded([this] { B_CancelaClick(); }));
    connect(B_Localiza, &QToolButton::clicked, this, guarded([this] { B_LocalizaClick(); }));
    connect(Word_Search, &QLineEdit::textChanged, this, [this](const QString& text) {
        B_Localiza->setEnabled(behaviour_.searchAlwaysEnabled || !text.isEmpty());
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, guarded([this] { B_OK->click(); }));
    connect(DBGrid1, &ui::TDBGrid::titleClicked, this,
            [this](int column) { ui::runGuarded([&] { DBGrid1TitleClick(column); }); });
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5() = default;

std::string TF_PesquisaGlobal5::Predicado(const std::string& operador, const std::string& valor) {
    return ::Predicado(operador, valor);
}

void TF_PesquisaGlobal5::reopen() {
    Query->open();
    DBGrid1->refresh();
    QueryAfterOpen();
}

void TF_PesquisaGlobal5::QueryAfterOpen() {
    if (!behaviour_.hideRowid) {
        return;
    }
    for (int column = 0; column < DBGrid1->fieldCount(); ++column) {
        DBGrid1->setColumnHidden(column,
                                 DBGrid1->fieldName(column).toUpper() == QLatin1String("ROWID"));
    }
}

db::Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField,
                                     int DefaultOperator, pgStyle Style,
                                     const std::string& OrderField) {
    Query->close();
    Query->sql().assign(lookupStatement(SQL, OrderField));
    DBGrid1->setDataSet(Query.get());
    reopen();
    wordSearch_ = Style == pgStyle::pgWordSearch;
    B_Localiza->setVisible(wordSearch_);
    Panel1->setVisible(wordSearch_);
    Pesquisar1->setEnabled(wordSearch_);
    if (wordSearch_) {
        ComboBox1->clear();
        int rowid = -1;
        for (int column = 0; column < DBGrid1->fieldCount(); ++column) {
            ComboBox1->addItem(DBGrid1->fieldName(column));
            if (DBGrid1->fieldName(column).toUpper() == QLatin1String("ROWID")) {
                rowid = column;
            }
        }
        ComboBox1->setCurrentIndex(DefaultField - 1);
        if (rowid >= 0 && behaviour_.hideRowid) {
            ComboBox1->removeItem(rowid);
        }
        ComboBox2->setCurrentIndex(DefaultOperator - 1);
    }
    db::Variant result;
    if (exec() == QDialog::Accepted && Query->active() && !Query->isEmpty()) {
        const int row = std::max(0, DBGrid1->currentIndex().row());
        Query->moveTo(static_cast<std::size_t>(row));
        result = Query->fields().at(static_cast<std::size_t>(ResultField - 1)).value();
    }
    Query->close();
    DBGrid1->refresh();
    return result;
}

void TF_PesquisaGlobal5::B_OKClick() {
    accept();
}

void TF_PesquisaGlobal5::B_CancelaClick() {
    reject();
}

void TF_PesquisaGlobal5::B_LocalizaClick() {
    const ui::HourglassCursor hourglass;
    std::vector<std::string> lines = Query->sql().lines();
    SearchPanel{ComboBox1, ComboBox2, Word_Search, RadioMaiuscula, RadioMinuscula, RadioIdentico}
        .applyTo(lines);
    Query->sql().assign(std::move(lines));
    reopen();
    if (Query->isEmpty() || !behaviour_.confirmSingleRow) {
        return;
    }
    if (!Query->moveTo(1)) {
        B_OK->click();  // exactly one row: confirmed at once
        return;
    }
    Query->first();
    DBGrid1->setCurrentIndex(DBGrid1->model()->index(0, 0));
    ui::abortSilently();
}

void TF_PesquisaGlobal5::Localizar1Click() {
    B_LocalizaClick();
    DBGrid1->setFocus();
}

void TF_PesquisaGlobal5::Pesquisar1Click() {
    B_LocalizaClick();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column) {
    const ui::HourglassCursor hourglass;
    std::vector<std::string> lines = Query->sql().lines();
    applySort(lines, DBGrid1->fieldName(column).toStdString());
    Query->sql().assign(std::move(lines));
    reopen();
}

void TF_PesquisaGlobal5::FormShow() {
    if (wordSearch_) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

bool TF_PesquisaGlobal5::inSearchPanel(QObject* watched) const {
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && Panel1->isAncestorOf(widget);
}

bool TF_PesquisaGlobal5::eventFilter(QObject* watched, QEvent* event) {
    const LookupKeys keys{[&] {
                              return watched == Word_Search ||
                                     (behaviour_.panelEnterSearches && inSearchPanel(watched));
                          },
                          [this] { Localizar1Click(); }, [this] { B_OK->click(); },
                          Pesquisar1->isEnabled()
                              ? std::function<void()>([this] { Pesquisar1Click(); })
                              : std::function<void()>(),
                          [this] { B_Cancela->click(); }};
    return keys.handle(event);
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : TF_PesquisaGlobal5(parent, twinBehaviour()) {
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Localiza->setText(QStringLiteral("&Pesquisar"));
    Pesquisar1->setText(QStringLiteral("&Pesquisar"));
}

db::Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField,
                                     int DefaultOperator, pgStyle Style) {
    return TF_PesquisaGlobal5::Open(SQL, ResultField, DefaultField, DefaultOperator, Style, "");
}
