// A hand for shipping-host's window: preloaded into the host (LD_PRELOAD), it
// starts with the host's application object and works the report window as a
// clerk would, through Qt's public widgets only, printing on standard output
// what it sees. VORDA_HOST_ROBOT names what it does:
//   manifest  once the report window is active: the manifest field's text and
//             the focused control; then a click on "Visualiza" and the window
//             that comes up (a message box with its text); then "Sair".
//   lookups   opens the manifest look-up by its button three times and closes it
//             with "OK", a double click on its first row and Esc, saying after
//             each whether the report is still open; then "Sair".
// Every step waits for the window it works on to be the active one, so keys go
// where a keyboard sends them.

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

void say(const QString& line) {
    std::printf("robot: %s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QWidget* activeWindowNamed(const char* name) {
    QWidget* active = QApplication::activeWindow();
    return active && active->objectName() == QLatin1String(name) ? active : nullptr;
}

QString focusName() {
    QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName() : QStringLiteral("(none)");
}

// A step runs once its window is there; its action runs outside the poll, since
// a click may open a modal window whose loop runs inside the click.
struct Step {
    std::function<QWidget*()> ready;
    std::function<void(QWidget&)> act;
};

class Robot : public QObject {
public:
    explicit Robot(std::vector<Step> steps) : QObject(qApp), steps_(std::move(steps)) {
        connect(&poll_, &QTimer::timeout, this, &Robot::poll);
        poll_.start(20);
    }

private:
    void poll() {
        if (busy_ || next_ >= steps_.size()) {
            return;
        }
        QWidget* window = steps_[next_].ready();
        if (!window) {
            return;
        }
        busy_ = true;
        const std::size_t step = next_++;
        QTimer::singleShot(0, this, [this, step, window] {
            busy_ = false;  // the next step may come while this one's modal window runs
            steps_[step].act(*window);
        });
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool busy_ = false;
    QTimer poll_;
};

template <typename T>
T& child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        say(QStringLiteral("no %1 in %2").arg(name, window.objectName()));
        std::abort();
    }
    return *found;
}

void click(QWidget& window, const char* button) {
    QTest::mouseClick(&child<QToolButton>(window, button), Qt::LeftButton);
}

QWidget* report() {
    return activeWindowNamed("F_RExpedicaoV2");
}

// The report shown with no window over it. Without a window manager nothing
// makes it active again when a dialog over it closes, and a click needs none.
QWidget* reportAgain() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QWidget* modal = QApplication::activeModalWidget();
        if (window->objectName() == QLatin1String("F_RExpedicaoV2") && window->isVisible() &&
            (!modal || modal == window)) {
            return window;
        }
    }
    return nullptr;
}

// Any active window but the report.
QWidget* another() {
    QWidget* active = QApplication::activeWindow();
    return active && active->objectName() != QLatin1String("F_RExpedicaoV2") ? active : nullptr;
}

Step sair() {
    return {reportAgain, [](QWidget& window) {
                say("Sair");
                click(window, "B_Sair");
            }};
}

std::vector<Step> manifestScript() {
    return {
        {report,
         [](QWidget& window) {
             say("manifest field: " + child<QLineEdit>(window, "nEdit1").text());
             say("focus: " + focusName());
             click(window, "B_Visualiza");
         }},
        {another,
         [](QWidget& window) {
             const auto* box = qobject_cast<QMessageBox*>(&window);
             say("window: " + window.objectName() + (box ? " " + box->text() : QString()));
             window.close();
         }},
        sair(),
    };
}

std::vector<Step> lookupScript() {
    std::vector<Step> steps;
    const auto lookup = [] { return activeWindowNamed("F_PesquisaGlobal5"); };
    const struct {
        const char* way;
        void (*close)(QWidget&);
    } ways[] = {
        {"OK", [](QWidget& dialog) { click(dialog, "B_OK"); }},
        {"a double click",
         [](QWidget& dialog) {
             auto& grid = child<QAbstractItemView>(dialog, "DBGrid1");
             const QRect row = grid.visualRect(grid.model()->index(0, 0));
             // A double click is a click and then the second press.
             QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, row.center());
             QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, row.center());
         }},
        {"Esc", [](QWidget&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
    };
    for (const auto& way : ways) {
        steps.push_back({reportAgain, [](QWidget& window) { click(window, "B_Romaneio"); }});
        steps.push_back({lookup, [way = way](QWidget& dialog) {
                             say(QStringLiteral("closing the look-up with %1").arg(way.way));
                             way.close(dialog);
                         }});
        steps.push_back({reportAgain, [way = way](QWidget& window) {
                             say(QStringLiteral("after %1 the report is open, manifest %2")
                                     .arg(way.way, child<QLineEdit>(window, "nEdit1").text()));
                         }});
    }
    steps.push_back(sair());
    return steps;
}

void startRobot() {
    const QByteArray script = qgetenv("VORDA_HOST_ROBOT");
    if (script == "manifest") {
        new Robot(manifestScript());
    } else if (script == "lookups") {
        new Robot(lookupScript());
    } else {
        say("no script " + QString::fromUtf8(script));
    }
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(startRobot)
