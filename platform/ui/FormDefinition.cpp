#include "FormDefinition.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <stdexcept>

#include "Application.h"

namespace ui {

namespace {

QWidget* asWidget(QObject* object) {
    return qobject_cast<QWidget*>(object);
}

// Controls stacked top to bottom, edge to edge.
QVBoxLayout* stackIn(QWidget* widget) {
    auto* stack = new QVBoxLayout(widget);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    return stack;
}

// A form's menu shortcuts come before its controls' own keys, as menu
// shortcuts do on the platform (Ctrl+Z reaches the menu, not an edit's undo).
class MenuShortcutsFirst : public QObject {
public:
    explicit MenuShortcutsFirst(QWidget& form) : QObject(&form), form_(form) {
        qApp->installEventFilter(this);
    }
    ~MenuShortcutsFirst() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() != QEvent::ShortcutOverride || !widget || widget == &form_ ||
            widget->window() != &form_) {
            return false;
        }
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        for (const QAction* action : form_.actions()) {
            if (action->shortcut() == pressed) {
                event->ignore();  // not the control's: the shortcut map takes it
                return true;
            }
        }
        return false;
    }

private:
    QWidget& form_;
};

}  // namespace

QObject* FormBuilder::component(const QString& name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : it->second;
}

void FormBuilder::build(const FormDefinition& definition) {
    if (!form_.layout()) {
        stackIn(&form_);  // the toolbar on top, what the form adds below
    }
    if (definition.inherits) {
        build(*definition.inherits);
    }
    form_.setObjectName(definition.name);
    if (!definition.caption.isEmpty()) {
        form_.setWindowTitle(definition.caption);
    }
    if (definition.clientWidth > 0) {
        form_.resize(definition.clientWidth, definition.clientHeight);
    }
    for (const auto& component : definition.components) {
        create(component);
    }
    for (const auto& property : definition.properties) {
        apply(property);
    }
    for (const auto& binding : definition.bindings) {
        bind(binding);
    }
}

void FormBuilder::apply(const PropertyDefinition& property) {
    QObject* target = component(property.component);
    if (auto* button = qobject_cast<QToolButton*>(target)) {
        if (property.property == "hint") {
            button->setToolTip(property.value);
            return;
        }
        if (property.property == "caption") {
            button->setText(property.value);
            return;
        }
    }
    throw std::logic_error(
        ("form definition: cannot set " + property.component + "." + property.property)
            .toStdString());
}

void FormBuilder::create(const ComponentDefinition& d) {
    QObject* parentObject =
        d.parent.isEmpty() ? static_cast<QObject*>(&form_) : component(d.parent);
    if (!parentObject) {
        throw std::logic_error(("form definition: unknown parent " + d.parent).toStdString());
    }
    QObject* created = nullptr;
    switch (d.kind) {
        case ComponentKind::Panel:
        case ComponentKind::Bevel: {
            auto* frame = new QFrame(asWidget(parentObject));
            if (d.kind == ComponentKind::Bevel) {
                frame->setFrameShape(QFrame::HLine);
                frame->setFrameShadow(QFrame::Sunken);
            } else {
                frame->setAutoFillBackground(true);
                QPalette palette = frame->palette();
                palette.setColor(QPalette::Window, Qt::white);
                frame->setPalette(palette);
            }
            if (d.height > 0) {
                frame->setFixedHeight(d.height);
            }
            if (d.width > 0) {
                frame->setFixedWidth(d.width);
            }
            if (auto* toolBar = qobject_cast<QToolBar*>(parentObject)) {
                toolBar->addWidget(frame);
            } else if (auto* layout = asWidget(parentObject)->layout()) {
                layout->addWidget(frame);
            }
            stackIn(frame);
            created = frame;
            break;
        }
        case ComponentKind::ToolBar: {
            auto* toolBar = new QToolBar(asWidget(parentObject));
            toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            if (d.height > 0) {
                toolBar->setFixedHeight(d.height);
            }
            if (auto* layout = asWidget(parentObject)->layout()) {
                layout->addWidget(toolBar);
            }
            created = toolBar;
            break;
        }
        case ComponentKind::SpeedButton: {
            auto* toolBar = qobject_cast<QToolBar*>(parentObject);
            auto* button = new QToolButton(toolBar);
            button->setText(d.caption);
            button->setToolTip(d.hint);
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus
            button->setFixedSize(d.width > 0 ? d.width : 65, d.height > 0 ? d.height : 26);
            QFont font = button->font();
            font.setBold(true);
            button->setFont(font);
            QPalette palette = button->palette();
            palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
            button->setPalette(palette);
            QAction* action = toolBar->addWidget(button);
            action->setVisible(d.visible);
            created = button;
            break;
        }
        case ComponentKind::Divider: {
            auto* toolBar = qobject_cast<QToolBar*>(parentObject);
            created = toolBar->addSeparator();
            break;
        }
        case ComponentKind::PopupMenu: {
            auto* menu = new QMenu(&form_);
            form_.setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(
                &form_, &QWidget::customContextMenuRequested, menu,
                [this, menu](const QPoint& at) { menu->popup(form_.mapToGlobal(at)); });
            created = menu;
            break;
        }
        case ComponentKind::MenuItem: {
            auto* menu = qobject_cast<QMenu*>(parentObject);
            auto* action = d.caption == "-" ? menu->addSeparator() : menu->addAction(d.caption);
            if (!d.shortcut.isEmpty()) {
                // Reachable wherever the focus is in the window, as menu shortcuts are.
                action->setShortcut(QKeySequence(d.shortcut));
                action->setShortcutContext(Qt::WindowShortcut);
                if (form_.actions().isEmpty()) {
                    new MenuShortcutsFirst(form_);
                }
                form_.addAction(action);
            }
            created = action;
            break;
        }
    }
    created->setObjectName(d.name);
    components_[d.name] = created;
}

void FormBuilder::bind(const BindingDefinition& binding) {
    auto handler = handlers_.find(binding.handler);
    if (handler == handlers_.end()) {
        throw std::logic_error(("form definition: no handler " + binding.handler).toStdString());
    }
    if (binding.component.isEmpty()) {
        formEvents_[binding.event] = binding.handler;
        return;
    }
    QObject* source = component(binding.component);
    const auto key = std::make_pair(binding.component, binding.event);
    bound_[key] = handler->second;
    // The connection runs whatever is bound when the event comes.
    const auto run = [this, key, source] {
        runGuarded([&] {
            if (const Handler call = bound_[key]) {
                call(source);
            }
        });
    };
    if (auto* button = qobject_cast<QToolButton*>(source); button && binding.event == "OnClick") {
        QObject::disconnect(button, &QToolButton::clicked, nullptr, nullptr);
        QObject::connect(button, &QToolButton::clicked, &form_, run);
    } else if (auto* action = qobject_cast<QAction*>(source);
               action && binding.event == "OnClick") {
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        QObject::connect(action, &QAction::triggered, &form_, run);
    } else {
        throw std::logic_error(
            ("form definition: cannot bind " + binding.component + "." + binding.event)
                .toStdString());
    }
}

FormBuilder::Handler FormBuilder::boundHandler(const QString& componentName,
                                               const QString& event) const {
    auto it = bound_.find({componentName, event});
    return it == bound_.end() ? Handler() : it->second;
}

void FormBuilder::setBoundHandler(const QString& componentName, const QString& event,
                                  Handler handler) {
    bound_[{componentName, event}] = std::move(handler);
}

void FormBuilder::fire(const QString& event, QObject* sender) {
    auto name = formEvents_.find(event);
    if (name != formEvents_.end()) {
        handlers_.at(name->second)(sender);
    }
}

void FormBuilder::fireGuarded(const QString& event, QObject* sender) {
    runGuarded([&] { fire(event, sender); });
}

}  // namespace ui
