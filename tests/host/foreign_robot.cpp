// A hand for the C host: loaded beside the module, it works the module's report
// window the way a clerk would, through Qt's public widgets only. It breaks the
// region table, clicks the region look-up, reads the error dialog that must
// appear, closes it with Enter and closes the report. The C host runs the module's
// modal call meanwhile; it only survives if no exception reached it.

#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <cstdio>
#include <string>

namespace {

QWidget* visibleTopLevel(const char* name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name) && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

bool dropRegionTable(const char* database) {
    sqlite3* raw = nullptr;
    const bool dropped = sqlite3_open(database, &raw) == SQLITE_OK &&
                         sqlite3_exec(raw, "DROP TABLE \"VORDA_FIN.REGIAO_VENDA\"", nullptr,
                                      nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(raw);
    return dropped;
}

class Robot : public QObject {
public:
    Robot() : QObject(QApplication::instance()) {
        connect(&timer_, &QTimer::timeout, this, &Robot::step);
        timer_.start(50);
    }

private:
    enum class Stage { ClickLookup, ReadError, CloseReport, Done };

    void step() {
        switch (stage_) {
            case Stage::ClickLookup:
                if (QWidget* report = visibleTopLevel("F_RExpedicaoV2")) {
                    stage_ = Stage::ReadError;
                    // Clicked outside this slot: a timer does not fire again while its
                    // own slot runs, and the error dialog's loop runs inside the click.
                    QTimer::singleShot(0, report, [report] { clickLookup(*report); });
                }
                break;
            case Stage::ReadError:
                // Keys go where a keyboard sends them: to the focused control of the
                // active window, once the dialog has become it.
                if (QWidget* dialog = visibleTopLevel("F_Erro");
                    dialog && dialog->isActiveWindow() && focusIn(*dialog)) {
                    const auto* memo = dialog->findChild<QPlainTextEdit*>("Memo1");
                    std::printf("error dialog: %s\n",
                                memo ? memo->toPlainText().toUtf8().constData() : "(no text)");
                    std::fflush(stdout);
                    stage_ = Stage::CloseReport;
                    QTest::keyClick(focusIn(*dialog), Qt::Key_Return, Qt::NoModifier);
                }
                break;
            case Stage::CloseReport:
                if (visibleTopLevel("F_Erro")) {
                    break;  // still closing
                }
                if (QWidget* report = visibleTopLevel("F_RExpedicaoV2")) {
                    stage_ = Stage::Done;
                    report->close();
                }
                break;
            case Stage::Done:
                timer_.stop();
                break;
        }
    }

    static QWidget* focusIn(QWidget& window) {
        QWidget* focused = QApplication::focusWidget();
        return focused && focused->window() == &window ? focused : nullptr;
    }

    static void clickLookup(QWidget& report) {
        auto* filter = report.findChild<QCheckBox*>("cbRegiao");
        auto* button = report.findChild<QToolButton*>("B_Regiao");
        if (!filter || !button) {
            std::printf("robot: region filter not found\n");
            return;
        }
        if (!filter->isChecked()) {
            filter->setFocus(Qt::TabFocusReason);
            QTest::keyClick(filter, Qt::Key_Space);
        }
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QTimer timer_;
    Stage stage_ = Stage::ClickLookup;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int robot_start(const char* database) {
    if (!QApplication::instance() || !dropRegionTable(database)) {
        return 1;
    }
    new Robot;  // owned by the application
    return 0;
}
