#include "HostWindow.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

// Watches every window's show or hide for the program; removes itself with the
// application object.
class WindowWatch : public QObject {
public:
    WindowWatch(QEvent::Type type, std::function<bool(QWidget&)> seen)
        : QObject(qApp), type_(type), seen_(std::move(seen)) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == type_ && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && seen_(*widget)) {
                qApp->removeEventFilter(this);
                deleteLater();
            }
        }
        return false;
    }

private:
    QEvent::Type type_;
    std::function<bool(QWidget&)> seen_;  // true: done watching
};

}  // namespace

void fillManifestWhenShown(const QString& manifest) {
    new WindowWatch(QEvent::Show, [manifest](QWidget& window) {
        QPointer<QLineEdit> field = window.findChild<QLineEdit*>(QStringLiteral("nEdit1"));
        if (!field) {
            return false;
        }
        // The window sees its own show after the toolkit's watchers: after that.
        QTimer::singleShot(0, field, [field, manifest] {
            field->setText(manifest);
            field->setFocus(Qt::OtherFocusReason);
        });
        return true;
    });
}

// The toolkit's own rule counts only windows without a parent window: the
// module's report has one (the module's hidden application window) and its
// look-ups have none, so a look-up that closed ended the program while the
// report ran on alone after it closed.
void runUntilTheLastWindowCloses() {
    QApplication::setQuitOnLastWindowClosed(false);
    new WindowWatch(QEvent::Hide, [](QWidget&) {
        // Whatever the hiding window's handler shows next counts: decide after it.
        QTimer::singleShot(0, qApp, [] {
            for (const QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible()) {
                    return;
                }
            }
            QCoreApplication::quit();
        });
        return false;
    });
    QApplication::exec();
}
