#include "FormDefinition.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <stdexcept>

#include "Application.h"
#include "DataGrid.h"
#include "RadioGroup.h"

namespace ui {

namespace {

// The registered class a custom control was made from.
constexpr const char* kClassProperty = "componentClass";

std::map<QString, ComponentClass>& componentClasses() {
    static std::map<QString, ComponentClass> classes;
    return classes;
}

// Controls stacked top to bottom, edge to edge.
QVBoxLayout* stackIn(QWidget* widget) {
    auto* stack = new QVBoxLayout(widget);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    return stack;
}

// Controls left to right, the room that is left after the last one.
QHBoxLayout* rowIn(QWidget* widget) {
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addStretch(1);
    return row;
}

// A date edit of a form: Tab leaves it for the next control, as in every other
// control, instead of going through its day, month and year first (the arrow
// keys go from section to section). The click that brings the focus in
// selects the day, wherever it falls, so that the date can be typed at once
// (20122025); a click while it has the focus places the cursor as usual.
class DateEdit : public QDateTimeEdit {
public:
    explicit DateEdit(QWidget* parent) : QDateTimeEdit(parent) {
        lineEdit()->installEventFilter(this);
    }

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }

    void focusInEvent(QFocusEvent* event) override {
        QDateTimeEdit::focusInEvent(event);
        clickedIn_ = event->reason() == Qt::MouseFocusReason;
    }

    void focusOutEvent(QFocusEvent* event) override {
        clickedIn_ = false;
        QDateTimeEdit::focusOutEvent(event);
    }

    // A click outside the text (the calendar's button) is not the one on the text.
    void mousePressEvent(QMouseEvent* event) override {
        clickedIn_ = false;
        QDateTimeEdit::mousePressEvent(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress && clickedIn_) {
            clickedIn_ = false;
            setSelectedSection(sectionAt(0));
            return true;  // the text would put its cursor where the click fell
        }
        return QDateTimeEdit::eventFilter(watched, event);
    }

private:
    bool clickedIn_ = false;  // the focus came by a click not yet seen by the text
};

// A panel whose background is a picture stretched over it.
class PictureFrame : public QFrame {
public:
    PictureFrame(QPixmap picture, QWidget* parent) : QFrame(parent), picture_(std::move(picture)) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).drawPixmap(rect(), picture_);
        QFrame::paintEvent(event);
    }

private:
    QPixmap picture_;
};

QPixmap pictureOf(const ComponentDefinition& d) {
    QPixmap picture(d.picture);
    if (picture.isNull()) {
        throw std::logic_error(
            ("form definition: no picture " + d.picture + " for " + d.name).toStdString());
    }
    return picture;
}

bool isContainer(ComponentKind kind) {
    switch (kind) {
        case ComponentKind::Panel:
        case ComponentKind::Row:
        case ComponentKind::GroupBox:
        case ComponentKind::ToolBar:
            return true;
        case ComponentKind::SpeedButton:
        case ComponentKind::Divider:
        case ComponentKind::Bevel:
        case ComponentKind::Label:
        case ComponentKind::Image:
        case ComponentKind::Edit:
        case ComponentKind::Memo:
        case ComponentKind::CheckBox:
        case ComponentKind::RadioButton:
        case ComponentKind::RadioGroup:
        case ComponentKind::ComboBox:
        case ComponentKind::DateEdit:
        case ComponentKind::DateTimeEdit:
        case ComponentKind::Grid:
        case ComponentKind::Stretch:
        case ComponentKind::PopupMenu:
        case ComponentKind::MenuItem:
        case ComponentKind::Custom:
            return false;
    }
    return false;
}

// A control in a tool bar shows through its action: hiding the widget alone
// leaves the tool bar showing it.
void setShown(QWidget& control, bool shown) {
    if (auto* toolBar = qobject_cast<QToolBar*>(control.parentWidget())) {
        for (QAction* action : toolBar->actions()) {
            if (toolBar->widgetForAction(action) == &control) {
                action->setVisible(shown);
                return;
            }
        }
    }
    control.setHidden(!shown);
}

// A component that is a widget (a menu, its items and a tool bar's dividers are not).
bool isControl(ComponentKind kind) {
    return kind != ComponentKind::PopupMenu && kind != ComponentKind::MenuItem &&
           kind != ComponentKind::Divider;
}

void drawCheckBox(QPainter& painter, const QStyle& style, const QRect& at, bool ticked) {
    QStyleOptionButton option;
    option.rect = at;
    option.state = QStyle::State_Enabled | (ticked ? QStyle::State_On : QStyle::State_Off);
    style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
}

// Two check boxes, one over the other, as the style draws them: the glyphs of
// the buttons that mark rows ("Marked": both ticked, "Unmarked": neither,
// "InvertMarks": the one behind clear, the one in front ticked).
QIcon marksGlyph(const QString& name, const QStyle& style) {
    const int side = style.pixelMetric(QStyle::PM_IndicatorWidth);
    const QRect back(0, 0, side, side);
    const QRect front = back.translated(side / 2, side / 2);
    QPixmap picture(front.bottomRight().x() + 1, front.bottomRight().y() + 1);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawCheckBox(painter, style, back, name == QLatin1String("Marked"));
    drawCheckBox(painter, style, front, name != QLatin1String("Unmarked"));
    return QIcon(picture);
}

QIcon glyphNamed(const QString& name, const QStyle& style) {
    static const std::map<QString, QStyle::StandardPixmap> glyphs = {
        {"First", QStyle::SP_MediaSkipBackward},
        {"Prior", QStyle::SP_MediaSeekBackward},
        {"Next", QStyle::SP_MediaSeekForward},
        {"Last", QStyle::SP_MediaSkipForward},
        {"Search", QStyle::SP_FileDialogContentsView},
        {"SelectAll", QStyle::SP_DialogApplyButton},
        {"Ok", QStyle::SP_DialogOkButton},
        {"Open", QStyle::SP_DialogOpenButton},
    };
    static const QStringList marks = {"Marked", "Unmarked", "InvertMarks"};
    if (marks.contains(name)) {
        return marksGlyph(name, style);
    }
    auto it = glyphs.find(name);
    if (it == glyphs.end()) {
        throw std::logic_error(("form definition: unknown glyph " + name).toStdString());
    }
    return style.standardIcon(it->second);
}

void makeBoldNavy(QWidget& widget) {
    QFont font = widget.font();
    font.setBold(true);
    widget.setFont(font);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    widget.setPalette(palette);
}

// The keys of a menu item's shortcut as definitions write it: "Enter" is the
// main keyboard's key as well as the keypad's, and the menu shows "Enter".
QList<QKeySequence> keysNamed(const QString& shortcut) {
    if (shortcut == QLatin1String("Enter")) {
        return {QKeySequence(Qt::Key_Enter), QKeySequence(Qt::Key_Return)};
    }
    return {QKeySequence(shortcut)};
}

// Menu shortcuts come before the controls' own keys, as they do on the
// platform (Ctrl+Z reaches the menu, not an edit's undo), and they are looked
// up from the control that has the key up through its parents to the form: a
// control's own menu comes before the form's. The form's items run through the
// toolkit's shortcut map; a control's are run here, since the map would find
// both items of one key and run neither.
class MenuShortcuts : public QObject {
public:
    explicit MenuShortcuts(QWidget& form) : QObject(&form), form_(form) {
        qApp->installEventFilter(this);
    }
    ~MenuShortcuts() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool overriding = event->type() == QEvent::ShortcutOverride;
        auto* widget = qobject_cast<QWidget*>(watched);
        if ((!overriding && event->type() != QEvent::KeyPress) || !widget ||
            widget->window() != &form_) {
            return false;
        }
        const QKeySequence pressed = keyOf(*static_cast<QKeyEvent*>(event));
        if (QAction* own = controlItem(*widget, pressed)) {
            if (overriding) {
                event->accept();  // the control takes the key, so the map runs nothing
            } else {
                own->trigger();
            }
            return true;
        }
        if (overriding && widget != &form_ && hasShortcut(form_, pressed)) {
            event->ignore();  // not the control's: the shortcut map takes it
            return true;
        }
        return false;
    }

private:
    static QKeySequence keyOf(const QKeyEvent& event) {
        return QKeySequence(QKeyCombination(event.modifiers() & ~Qt::KeypadModifier,
                                            static_cast<Qt::Key>(event.key())));
    }

    static bool hasShortcut(const QWidget& widget, const QKeySequence& pressed) {
        const QList<QAction*> actions = widget.actions();
        return std::any_of(actions.begin(), actions.end(), [&](const QAction* action) {
            return action->shortcuts().contains(pressed);
        });
    }

    // The enabled item of the nearest control's own menu that the key runs.
    QAction* controlItem(QWidget& widget, const QKeySequence& pressed) const {
        for (QWidget* control = &widget; control && control != &form_;
             control = control->parentWidget()) {
            for (QAction* action : control->actions()) {
                if (action->isEnabled() && action->shortcuts().contains(pressed)) {
                    return action;
                }
            }
        }
        return nullptr;
    }

    QWidget& form_;
};

// The character a key press types, as the form's key preview sees it: Enter
// is character 13 whatever the key event's text says.
QChar typedCharacter(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        return QChar(13);
    }
    return event.text().isEmpty() ? QChar() : event.text().front();
}

// Key preview: the form sees each typed character before the focused control
// of the form does; a handler that clears the character consumes the key.
class KeyPreview : public QObject {
public:
    KeyPreview(QWidget& form, std::function<bool(QChar&)> onKeyPress)
        : QObject(&form), form_(form), onKeyPress_(std::move(onKeyPress)) {
        qApp->installEventFilter(this);
    }
    ~KeyPreview() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != &form_ || !form_.isActiveWindow() ||
            widget != QApplication::focusWidget()) {
            return false;
        }
        QChar key = typedCharacter(*static_cast<QKeyEvent*>(event));
        return !key.isNull() && onKeyPress_(key);
    }

private:
    QWidget& form_;
    std::function<bool(QChar&)> onKeyPress_;
};

}  // namespace

void registerComponentClass(const QString& className, ComponentClass componentClass) {
    componentClasses()[className] = std::move(componentClass);
}

// Hands a component's toolkit events (focus, keys) to the handlers bound to
// them, and is the context of every connection the builder makes: deleting it
// cuts every path from the form's controls to the handlers at once.
class FormBuilder::EventRelay : public QObject {
public:
    using Callback = std::function<bool(QEvent&)>;  // true: the event is consumed

    explicit EventRelay(QObject* parent) : QObject(parent) {}

    void add(QObject& source, QEvent::Type type, Callback callback) {
        source.installEventFilter(this);
        callbacks_[{&source, type}].push_back(std::move(callback));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto it = callbacks_.find({watched, event->type()});
        if (it == callbacks_.end()) {
            return false;
        }
        for (const Callback& callback : it->second) {
            if (callback(*event)) {
                return true;
            }
        }
        return false;
    }

private:
    std::map<std::pair<QObject*, QEvent::Type>, std::vector<Callback>> callbacks_;
};

FormBuilder::FormBuilder(QWidget& form) : form_(form), relay_(new EventRelay(&form)) {}

FormBuilder::~FormBuilder() {
    delete relay_;  // no handler of a half-destroyed form runs
}

void FormBuilder::fail(const QString& what) const {
    throw std::logic_error(("form definition " + formName_ + ": " + what).toStdString());
}

void FormBuilder::missing(const QString& name) const {
    fail("no component " + name + " of the expected class");
}

QObject* FormBuilder::component(const QString& name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : it->second;
}

void FormBuilder::build(const FormDefinition& definition) {
    buildChain(definition);
    orderTabsAsLaidOut();
}

void FormBuilder::buildChain(const FormDefinition& definition) {
    if (!form_.layout()) {
        stackIn(&form_);  // the toolbar on top, what the form adds below
    }
    if (definition.inherits) {
        buildChain(*definition.inherits);
    }
    formName_ = definition.name;
    form_.setObjectName(definition.name);
    if (!definition.caption.isEmpty()) {
        form_.setWindowTitle(definition.caption);
    }
    if (definition.clientWidth > 0) {
        form_.resize(definition.clientWidth, definition.clientHeight);
    }
    for (const auto& d : definition.components) {
        if (components_.count(d.name)) {
            fail("component " + d.name + " defined twice");
        }
        QObject* created = create(d, containerFor(d));
        created->setObjectName(d.name);
        components_[d.name] = created;
        kinds_[d.name] = d.kind;
    }
    for (const auto& property : definition.properties) {
        apply(property);
    }
    for (const auto& binding : definition.bindings) {
        bind(binding);
    }
    definition_ = &definition;  // the most derived comes last
}

namespace {

// The controls under `widget` that Tab can reach, in the order their containers
// lay them out: top to bottom, left to right, a container's before what follows it.
void collectTabStops(const QLayout& layout, std::vector<QWidget*>& stops);

void collectTabStops(QWidget& widget, std::vector<QWidget*>& stops) {
    if ((widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy()) {
        stops.push_back(&widget);
    }
    if (const QLayout* layout = widget.layout()) {
        collectTabStops(*layout, stops);
    }
}

void collectTabStops(const QLayout& layout, std::vector<QWidget*>& stops) {
    for (int at = 0; at < layout.count(); ++at) {
        QLayoutItem* item = layout.itemAt(at);
        if (QWidget* child = item->widget(); child && !child->isWindow()) {
            collectTabStops(*child, stops);
        } else if (const QLayout* nested = item->layout()) {
            collectTabStops(*nested, stops);
        }
    }
}

}  // namespace

// Tab and Enter go through the controls as the form shows them, top to bottom:
// a component placed before an inherited one comes before it too, instead of
// after everything made before it.
void FormBuilder::orderTabsAsLaidOut() {
    std::vector<QWidget*> stops;
    if (const QLayout* layout = form_.layout()) {
        collectTabStops(*layout, stops);
    }
    for (std::size_t at = 1; at < stops.size(); ++at) {
        QWidget::setTabOrder(stops[at - 1], stops[at]);
    }
}

// The widget a component goes into, checked against what the component is.
QWidget& FormBuilder::containerFor(const ComponentDefinition& d) {
    if (d.parent.isEmpty()) {
        if (d.kind == ComponentKind::MenuItem || d.kind == ComponentKind::Divider) {
            fail(d.name + " needs a parent");
        }
        return form_;
    }
    auto kind = kinds_.find(d.parent);
    if (kind == kinds_.end()) {
        fail("unknown parent " + d.parent + " of " + d.name);
    }
    const bool fits = d.kind == ComponentKind::MenuItem  ? kind->second == ComponentKind::PopupMenu
                      : d.kind == ComponentKind::Divider ? kind->second == ComponentKind::ToolBar
                      : d.kind == ComponentKind::PopupMenu ? isControl(kind->second)
                                                           : isContainer(kind->second);
    if (!fits) {
        fail(d.parent + " cannot hold " + d.name);
    }
    if (kind->second == ComponentKind::PopupMenu) {
        return form_;  // menu items are actions of the menu, not widgets
    }
    return *static_cast<QWidget*>(components_.at(d.parent));
}

// Adds a control to its container's layout (a row keeps its room at the end).
void FormBuilder::place(QWidget& control, QWidget& parent, const ComponentDefinition& d) {
    const int stretch = d.fill ? 1 : 0;
    auto* box = qobject_cast<QBoxLayout*>(parent.layout());
    if (!d.before.isEmpty()) {
        auto* sibling = qobject_cast<QWidget*>(component(d.before));
        const int at = sibling && box ? box->indexOf(sibling) : -1;
        if (at < 0) {
            fail("no sibling " + d.before + " to place " + d.name + " before");
        }
        box->insertWidget(at, &control, stretch);
    } else if (auto* toolBar = qobject_cast<QToolBar*>(&parent)) {
        toolBar->addWidget(&control);
    } else if (qobject_cast<QHBoxLayout*>(box)) {
        box->insertWidget(box->count() - 1, &control, stretch);  // before the row's room
        if (d.fill) {
            box->setStretch(box->count() - 1, 0);  // the filling control takes all the room
        }
    } else if (box) {
        box->addWidget(&control, stretch);
    }
}

// The context menu of the form or of one of its controls (`owner`).
QMenu* FormBuilder::popupMenuOf(QWidget& owner) {
    auto* menu = new QMenu(&owner);
    owner.setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area (a grid) tells where it was clicked in its viewport.
    auto* area = qobject_cast<QAbstractScrollArea*>(&owner);
    QWidget* clicked = area ? area->viewport() : &owner;
    QObject::connect(&owner, &QWidget::customContextMenuRequested, menu,
                     [menu, clicked](const QPoint& at) { menu->popup(clicked->mapToGlobal(at)); });
    return menu;
}

// The form's menu items answer their keys wherever the focus is in the
// window; a control's, while the focus is in that control (see MenuShortcuts).
void FormBuilder::addShortcut(QAction& item, QWidget& owner, const QString& shortcut) {
    item.setShortcuts(keysNamed(shortcut));
    item.setShortcutContext(&owner == &form_ ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
    owner.addAction(&item);
    if (!menuShortcuts_) {
        menuShortcuts_ = new MenuShortcuts(form_);
    }
}

QObject* FormBuilder::create(const ComponentDefinition& d, QWidget& parent) {
    QWidget* control = nullptr;
    switch (d.kind) {
        case ComponentKind::Panel: {
            auto* frame =
                d.picture.isEmpty() ? new QFrame(&parent) : new PictureFrame(pictureOf(d), &parent);
            if (!d.color.isEmpty()) {
                if (!QColor::isValidColorName(d.color)) {
                    fail("unknown colour " + d.color + " of " + d.name);
                }
                frame->setAutoFillBackground(true);
                QPalette palette = frame->palette();
                palette.setColor(QPalette::Window, QColor::fromString(d.color));
                frame->setPalette(palette);
            }
            stackIn(frame)->setContentsMargins(d.margin, d.margin, d.margin, d.margin);
            control = frame;
            break;
        }
        case ComponentKind::Row:
            control = new QWidget(&parent);
            rowIn(control)->setContentsMargins(d.margin, d.margin, d.margin, d.margin);
            break;
        case ComponentKind::GroupBox: {
            auto* group = new QGroupBox(d.caption, &parent);
            auto* stack = new QVBoxLayout(group);
            stack->setContentsMargins(4, 2, 4, 2);
            stack->setSpacing(2);
            control = group;
            break;
        }
        case ComponentKind::Bevel: {
            auto* frame = new QFrame(&parent);
            frame->setFrameShape(QFrame::HLine);
            frame->setFrameShadow(QFrame::Sunken);
            control = frame;
            break;
        }
        case ComponentKind::ToolBar: {
            auto* toolBar = new QToolBar(&parent);
            toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            control = toolBar;
            break;
        }
        case ComponentKind::SpeedButton: {
            auto* button = new QToolButton(&parent);
            button->setText(d.caption);
            button->setAutoRaise(true);
            button->setFocusPolicy(Qt::NoFocus);  // speed buttons never take the focus
            button->setFixedSize(d.width > 0 ? d.width : 65, d.height > 0 ? d.height : 26);
            if (!d.glyph.isEmpty()) {
                button->setIcon(glyphNamed(d.glyph, *form_.style()));
                button->setToolButtonStyle(d.caption.isEmpty() ? Qt::ToolButtonIconOnly
                                                               : Qt::ToolButtonTextUnderIcon);
            }
            if (!d.caption.isEmpty()) {
                makeBoldNavy(*button);
            }
            control = button;
            break;
        }
        case ComponentKind::Divider:
            return qobject_cast<QToolBar*>(&parent)->addSeparator();
        case ComponentKind::Label: {
            auto* label = new QLabel(d.caption, &parent);
            if (d.bold) {
                makeBoldNavy(*label);
            }
            control = label;
            break;
        }
        case ComponentKind::Edit:
            control = new QLineEdit(&parent);
            break;
        case ComponentKind::CheckBox: {
            auto* check = new QCheckBox(d.caption, &parent);
            check->setChecked(d.checked);
            control = check;
            break;
        }
        case ComponentKind::RadioButton: {
            auto* radio = new QRadioButton(d.caption, &parent);
            radio->setChecked(d.checked);
            control = radio;
            break;
        }
        case ComponentKind::RadioGroup:
            control = new RadioGroup(d.caption, d.items, d.columns, &parent);
            break;
        case ComponentKind::Image: {
            auto* image = new QLabel(&parent);
            image->setPixmap(pictureOf(d));
            image->setScaledContents(d.width > 0 || d.height > 0);
            image->setFixedSize(image->pixmap().size());
            control = image;
            break;
        }
        case ComponentKind::Memo: {
            auto* memo = new QPlainTextEdit(&parent);
            memo->setReadOnly(d.readOnly);
            if (d.readOnly) {
                memo->setFrameShape(QFrame::NoFrame);
                memo->viewport()->setAutoFillBackground(false);
                memo->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
            }
            control = memo;
            break;
        }
        case ComponentKind::ComboBox: {
            auto* combo = new QComboBox(&parent);
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // also when items change
            combo->addItems(d.items);
            control = combo;
            break;
        }
        case ComponentKind::DateEdit:
        case ComponentKind::DateTimeEdit: {
            auto* edit = new DateEdit(&parent);
            edit->setDisplayFormat(d.kind == ComponentKind::DateEdit ? "dd/MM/yyyy"
                                                                     : "dd/MM/yyyy HH:mm");
            edit->setCalendarPopup(true);
            control = edit;
            break;
        }
        case ComponentKind::Grid:
            control = new TDBGrid(&parent);
            break;
        case ComponentKind::Stretch:
            control = new QWidget(&parent);
            control->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            break;
        case ComponentKind::PopupMenu:
            return popupMenuOf(parent);
        case ComponentKind::MenuItem: {
            auto* menu = qobject_cast<QMenu*>(components_.at(d.parent));
            auto* action = d.caption == "-" ? menu->addSeparator() : menu->addAction(d.caption);
            if (!d.shortcut.isEmpty()) {
                addShortcut(*action, *menu->parentWidget(), d.shortcut);
            }
            return action;
        }
        case ComponentKind::Custom: {
            auto it = componentClasses().find(d.className);
            if (it == componentClasses().end()) {
                fail("unknown class " + d.className + " of " + d.name);
            }
            control = it->second.create(&parent);
            control->setProperty(kClassProperty, d.className);
            break;
        }
    }
    if (!d.hint.isEmpty()) {
        control->setToolTip(d.hint);
    }
    if (d.width > 0) {
        control->setFixedWidth(d.width);
    }
    if (d.minWidth > 0) {
        control->setMinimumWidth(d.minWidth);
    }
    if (d.height > 0) {
        control->setFixedHeight(d.height);
    }
    control->setObjectName(d.name);
    place(*control, parent, d);
    if (!d.visible) {
        setShown(*control, false);
    }
    return control;
}

void FormBuilder::apply(const PropertyDefinition& property) {
    QObject* target = component(property.component);
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && property.property == "items") {
        combo->clear();
        combo->addItems(property.items);
        return;
    }
    if (auto* widget = qobject_cast<QWidget*>(target)) {
        if (property.property == "visible") {
            setShown(*widget, property.value == "true");
            return;
        }
        if (property.property == "height") {
            widget->setFixedHeight(property.value.toInt());
            return;
        }
    }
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
    fail("cannot set " + property.component + "." + property.property);
}

namespace {

bool isKeyPressEvent(const QString& event) {
    return event == QLatin1String("OnKeyPress");
}

bool isKeyDownEvent(const QString& event) {
    return event == QLatin1String("OnKeyDown");
}

bool isColumnEvent(const QString& event) {
    return event == QLatin1String("OnTitleClick");
}

// The events a form raises itself (DefinedForm and the form bases fire them).
bool isFormEvent(const QString& event) {
    static const QStringList events = {"OnCreate", "OnShow", "OnClose", "OnDestroy", "OnKeyPress"};
    return events.contains(event);
}

// The handler shape an event calls.
bool fitsEvent(const Handler& handler, const QString& event) {
    if (isKeyPressEvent(event)) {
        return std::holds_alternative<KeyPressHandler>(handler);
    }
    if (isKeyDownEvent(event)) {
        return std::holds_alternative<KeyDownHandler>(handler);
    }
    if (isColumnEvent(event)) {
        return std::holds_alternative<ColumnHandler>(handler);
    }
    return std::holds_alternative<NotifyHandler>(handler);
}

}  // namespace

void FormBuilder::bind(const BindingDefinition& binding) {
    auto handler = handlers_.find(binding.handler);
    if (handler == handlers_.end()) {
        fail("no handler " + binding.handler);
    }
    if (!fitsEvent(handler->second, binding.event)) {
        fail("handler " + binding.handler + " does not fit " + binding.event);
    }
    if (binding.component.isEmpty()) {
        if (!isFormEvent(binding.event)) {
            fail("the form cannot raise " + binding.event);
        }
        if (isKeyPressEvent(binding.event) && !bindsFormEvent(binding.event)) {
            new KeyPreview(form_, [this](QChar& key) {
                runGuarded([&] { fireKeyPress(&form_, key); });
                return key.isNull();
            });
        }
        formEvents_[binding.event] = binding.handler;
        return;
    }
    QObject* source = component(binding.component);
    if (!source) {
        fail("no component " + binding.component + " to bind");
    }
    const auto key = std::make_pair(binding.component, binding.event);
    const bool rebinding = bound_.count(key) > 0;
    bound_[key] = handler->second;
    if (!rebinding) {
        connectEvent(*source, binding);
    }
}

// The connection runs whatever is bound when the event comes, so that a form
// can wrap what its definition bound (see setBoundHandler).
void FormBuilder::connectEvent(QObject& source, const BindingDefinition& binding) {
    const auto key = std::make_pair(binding.component, binding.event);
    QObject* sender = &source;
    const auto notify = [this, key, sender] {
        runGuarded([&] {
            if (const auto* call = std::get_if<NotifyHandler>(&bound_[key]); call && *call) {
                (*call)(sender);
            }
        });
    };
    const QString& event = binding.event;
    auto* widget = qobject_cast<QWidget*>(&source);
    const auto kind = kinds_.at(binding.component);
    if (kind == ComponentKind::Custom) {
        const auto& componentClass =
            componentClasses().at(widget->property(kClassProperty).toString());
        if (componentClass.connectEvent && componentClass.connectEvent(*widget, event, notify)) {
            return;
        }
    }
    if (event == "OnClick") {
        if (auto* check = qobject_cast<QCheckBox*>(&source)) {
            QObject::connect(check, &QCheckBox::toggled, relay_, notify);
            return;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(&source)) {
            QObject::connect(button, &QAbstractButton::clicked, relay_, notify);
            return;
        }
        if (auto* action = qobject_cast<QAction*>(&source)) {
            QObject::connect(action, &QAction::triggered, relay_, notify);
            return;
        }
    }
    if (event == "OnClick" || event == "OnChange") {
        if (auto* group = qobject_cast<RadioGroup*>(&source)) {
            QObject::connect(group, &RadioGroup::changed, relay_, notify);
            return;
        }
    }
    if (event == "OnChange") {
        if (auto* edit = qobject_cast<QLineEdit*>(&source)) {
            QObject::connect(edit, &QLineEdit::textChanged, relay_, notify);
            return;
        }
        if (auto* combo = qobject_cast<QComboBox*>(&source)) {
            QObject::connect(combo, &QComboBox::currentIndexChanged, relay_, notify);
            return;
        }
    }
    if (event == "OnCloseUp") {
        if (auto* combo = qobject_cast<QComboBox*>(&source)) {
            QObject::connect(combo, &QComboBox::activated, relay_, notify);
            return;
        }
    }
    if (event == "OnDblClick") {
        if (auto* view = qobject_cast<QAbstractItemView*>(&source)) {
            QObject::connect(view, &QAbstractItemView::doubleClicked, relay_, notify);
            return;
        }
    }
    if (isColumnEvent(event)) {
        if (auto* grid = qobject_cast<TDBGrid*>(&source)) {
            QObject::connect(grid, &TDBGrid::titleClicked, relay_, [this, key, sender](int column) {
                runGuarded([&] {
                    if (const auto* call = std::get_if<ColumnHandler>(&bound_[key]);
                        call && *call) {
                        (*call)(sender, column);
                    }
                });
            });
            return;
        }
    }
    if (widget && (event == "OnEnter" || event == "OnExit")) {
        relay_->add(*widget, event == "OnEnter" ? QEvent::FocusIn : QEvent::FocusOut,
                    [notify](QEvent&) {
                        notify();
                        return false;
                    });
        return;
    }
    if (widget && isKeyDownEvent(event)) {
        relay_->add(*widget, QEvent::KeyPress, [this, key, sender](QEvent& e) {
            const auto& keyEvent = static_cast<QKeyEvent&>(e);
            runGuarded([&] {
                if (const auto* call = std::get_if<KeyDownHandler>(&bound_[key]); call && *call) {
                    (*call)(sender, keyEvent.key(), keyEvent.modifiers());
                }
            });
            return false;  // key-down handlers see the key; the control still gets it
        });
        return;
    }
    if (widget && isKeyPressEvent(event)) {
        relay_->add(*widget, QEvent::KeyPress, [this, key, sender](QEvent& e) {
            QChar typed = typedCharacter(static_cast<QKeyEvent&>(e));
            if (typed.isNull()) {
                return false;
            }
            runGuarded([&] {
                if (const auto* call = std::get_if<KeyPressHandler>(&bound_[key]); call && *call) {
                    (*call)(sender, typed);
                }
            });
            return typed.isNull();
        });
        return;
    }
    fail(binding.component + " cannot raise " + event);
}

NotifyHandler FormBuilder::boundHandler(const QString& componentName, const QString& event) const {
    auto it = bound_.find({componentName, event});
    if (it == bound_.end()) {
        return {};
    }
    const auto* notify = std::get_if<NotifyHandler>(&it->second);
    return notify ? *notify : NotifyHandler();
}

void FormBuilder::setBoundHandler(const QString& componentName, const QString& event,
                                  NotifyHandler handler) {
    bound_[{componentName, event}] = std::move(handler);
}

bool FormBuilder::bindsFormEvent(const QString& event) const {
    return formEvents_.count(event) > 0;
}

bool FormBuilder::binds(const QString& componentName, const QString& event) const {
    if (componentName.isEmpty()) {
        return bindsFormEvent(event);
    }
    auto it = bound_.find({componentName, event});
    return it != bound_.end() &&
           std::visit([](const auto& handler) { return static_cast<bool>(handler); }, it->second);
}

void FormBuilder::fire(const QString& event, QObject* sender) {
    auto name = formEvents_.find(event);
    if (name == formEvents_.end()) {
        return;
    }
    if (const auto* call = std::get_if<NotifyHandler>(&handlers_.at(name->second))) {
        (*call)(sender);
    }
}

void FormBuilder::fireGuarded(const QString& event, QObject* sender) {
    runGuarded([&] { fire(event, sender); });
}

void FormBuilder::fireKeyPress(QObject* sender, QChar& key) {
    auto name = formEvents_.find("OnKeyPress");
    if (name == formEvents_.end()) {
        return;
    }
    if (const auto* call = std::get_if<KeyPressHandler>(&handlers_.at(name->second))) {
        (*call)(sender, key);
    }
}

}  // namespace ui
