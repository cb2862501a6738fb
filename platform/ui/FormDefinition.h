#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <initializer_list>
#include <map>
#include <variant>
#include <vector>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace ui {

// A window's controls, captions, sizes and handler bindings as data, one
// definition per form. A derived form's definition names its base and adds to it,
// as inherited form definitions do.
enum class ComponentKind {
    Panel,     // a container stacking its children top to bottom
    Row,       // a container placing its children left to right
    GroupBox,  // a framed container with its caption on top, children top to bottom
    ToolBar,
    SpeedButton,  // a flat button that never takes the focus
    Divider,      // a tool bar's separator
    Bevel,        // a sunken line across its container
    Label,
    Image,         // the picture of `picture`, at its own size unless one is given
    Edit,          // a one-line text field
    Memo,          // a multi-line text field; `readOnly`, without a frame, for messages
    CheckBox,      // "OnClick" runs whenever it is checked or unchecked
    RadioButton,   // one of the radio buttons of its container, which exclude each other
    RadioGroup,    // framed radio buttons over `items`, `columns` wide; "OnClick" on a change
    ComboBox,      // a drop-down list of `items`
    DateEdit,      // date only, masked input; Tab leaves it at once
    DateTimeEdit,  // date and time, masked input; Tab leaves it at once
    Grid,          // a data grid; "OnDblClick" on a cell, "OnTitleClick" on a column title
    Stretch,       // empty room that grows
    PopupMenu,     // a context menu: the form's, or with a parent, that control's
    MenuItem,      // a command of a popup menu; "-" is a separator. Its shortcut
                   // works in the whole window for the form's menu, in the control
                   // for a control's, and a control's comes first
    Custom,        // a control of a registered class (`className`)
};

struct ComponentDefinition {
    QString name;
    ComponentKind kind;
    QString parent;  // empty: the form
    QString caption;
    QString hint;
    int width = 0;
    int height = 0;
    QString shortcut;  // menu items
    bool visible = true;
    QStringList items = {};  // radio groups and combo boxes
    int columns = 1;         // radio groups
    QString className = {};  // custom controls
    bool bold = false;       // caption in bold navy, as description labels are
    QString glyph = {};      // a speed button's icon, by name (see glyphNamed in FormBuilder)
    QString before = {};     // placed before this sibling (an inherited one), not at the end
    QString color = {};      // a panel's background, by colour name; none: the window's
    QString picture = {};    // an image's picture, or a panel's background stretched over it,
                             // by resource path
    bool readOnly = false;   // memos
    bool fill = false;       // takes the room left in its container
    int margin = 0;          // room inside a container's edges
    bool checked = false;    // check boxes and radio buttons
    int minWidth = 0;        // at least this wide, wider when its text needs it
};

// "Component.Event = Handler": the handler is looked up by name on the form.
struct BindingDefinition {
    QString component;  // empty: the form itself
    QString event;
    QString handler;
};

// A changed property of an inherited component: "hint" or "caption" of a speed
// button, "visible" ("false" or "true") or "height" (pixels) of any control
// (`value`), "items" of a combo box (`items`).
struct PropertyDefinition {
    QString component;
    QString property;
    QString value;
    QStringList items = {};
};

// A form: its components, bindings and changed inherited properties. A
// definition is reached through a function that makes it on first use
// (forms-data/): the module makes its dialogs while it loads, before the
// library's global variables are initialized.
struct FormDefinition {
    const FormDefinition* inherits = nullptr;
    QString name;
    QString caption;
    int clientWidth = 0;
    int clientHeight = 0;
    std::vector<ComponentDefinition> components;
    std::vector<BindingDefinition> bindings;
    std::vector<PropertyDefinition> properties = {};
};

// The shapes of a published handler. Key-down handlers see the key code and
// the modifiers; key-press handlers may clear the character to consume it;
// column handlers ("OnTitleClick") see the grid column.
using NotifyHandler = std::function<void(QObject* sender)>;
using KeyPressHandler = std::function<void(QObject* sender, QChar& key)>;
using KeyDownHandler = std::function<void(QObject* sender, int key, Qt::KeyboardModifiers shift)>;
using ColumnHandler = std::function<void(QObject* sender, int column)>;
using Handler = std::variant<NotifyHandler, KeyPressHandler, KeyDownHandler, ColumnHandler>;

// A method of a form published under a name. A derived form publishing a name
// its base published replaces the base's handler.
template <typename Form>
class Published {
public:
    Published(const char* name, void (Form::*method)(QObject*)) : name_(name), method_(method) {}
    Published(const char* name, void (Form::*method)(QObject*, QChar&))
        : name_(name), method_(method) {}
    Published(const char* name, void (Form::*method)(QObject*, int, Qt::KeyboardModifiers))
        : name_(name), method_(method) {}
    Published(const char* name, void (Form::*method)(QObject*, int))
        : name_(name), method_(method) {}

    const char* name() const { return name_; }
    Handler boundTo(Form& form) const {
        return std::visit([&form](auto method) { return bound(form, method); }, method_);
    }

private:
    static Handler bound(Form& form, void (Form::*method)(QObject*)) {
        return NotifyHandler([&form, method](QObject* sender) { (form.*method)(sender); });
    }
    static Handler bound(Form& form, void (Form::*method)(QObject*, QChar&)) {
        return KeyPressHandler(
            [&form, method](QObject* sender, QChar& key) { (form.*method)(sender, key); });
    }
    static Handler bound(Form& form, void (Form::*method)(QObject*, int, Qt::KeyboardModifiers)) {
        return KeyDownHandler(
            [&form, method](QObject* sender, int key, Qt::KeyboardModifiers shift) {
                (form.*method)(sender, key, shift);
            });
    }
    static Handler bound(Form& form, void (Form::*method)(QObject*, int)) {
        return ColumnHandler(
            [&form, method](QObject* sender, int column) { (form.*method)(sender, column); });
    }

    const char* name_;
    std::variant<void (Form::*)(QObject*), void (Form::*)(QObject*, QChar&),
                 void (Form::*)(QObject*, int, Qt::KeyboardModifiers),
                 void (Form::*)(QObject*, int)>
        method_;
};

// How a control of a registered class is made and how its events reach the
// bound handler ("OnEnter", "OnExit", ... as the class names them).
struct ComponentClass {
    std::function<QWidget*(QWidget* parent)> create;
    // Connects `event` of `control` to `fire`; false when the class has no such
    // event (the builder then tries the events every control has).
    std::function<bool(QWidget& control, const QString& event, std::function<void()> fire)>
        connectEvent;
};
void registerComponentClass(const QString& className, ComponentClass componentClass);

// Builds the components of a definition (its bases' first) into a form, stacked
// top to bottom in the form's vertical layout (made if the form has none), and
// binds events to the form's handlers by name. Tab goes through the controls in
// the order they are laid out, components placed `before` others included.
// Every error in a definition (an unknown parent, class or handler, a parent
// that cannot hold the component, a component defined twice, an event its
// component or the form cannot raise, a handler of the wrong shape for its
// event) is a std::logic_error naming the form and the component, thrown while
// the window is built. The form's own events are OnCreate, OnShow, OnClose,
// OnDestroy and OnKeyPress (key preview).
class FormBuilder {
public:
    explicit FormBuilder(QWidget& form);
    ~FormBuilder();
    FormBuilder(const FormBuilder&) = delete;
    FormBuilder& operator=(const FormBuilder&) = delete;

    // Publishes methods of the form under their names.
    template <typename Form>
    void publish(Form& form, std::initializer_list<Published<Form>> methods) {
        for (const auto& method : methods) {
            handlers_[method.name()] = method.boundTo(form);
        }
    }
    void build(const FormDefinition& definition);
    // The definition built last (with its bases), null before.
    const FormDefinition* definition() const { return definition_; }

    QObject* component(const QString& name) const;
    template <typename T>
    T* find(const QString& name) const {
        return qobject_cast<T*>(component(name));
    }
    // The component, which must exist and be a T.
    template <typename T>
    T& get(const QString& name) const {
        T* found = find<T>(name);
        if (!found) {
            missing(name);
        }
        return *found;
    }

    // Runs the handler bound to a form event ("OnCreate", "OnShow", ...).
    void fire(const QString& event, QObject* sender);
    // The same from inside the toolkit's own event handling (show, destruction):
    // what escapes the handler goes to the application's exception handling.
    void fireGuarded(const QString& event, QObject* sender);
    // The form's key preview: the bound "OnKeyPress" handler sees the key first.
    void fireKeyPress(QObject* sender, QChar& key);
    bool bindsFormEvent(const QString& event) const;
    // Whether the event of the component (empty: the form) runs a handler.
    bool binds(const QString& component, const QString& event) const;

    // The handler a component's event runs now (empty when none), and a new
    // one in its place: a form can wrap what its definition bound.
    NotifyHandler boundHandler(const QString& component, const QString& event) const;
    void setBoundHandler(const QString& component, const QString& event, NotifyHandler handler);

private:
    class EventRelay;

    void buildChain(const FormDefinition& definition);
    void orderTabsAsLaidOut();
    [[noreturn]] void fail(const QString& what) const;
    [[noreturn]] void missing(const QString& name) const;
    QWidget& containerFor(const ComponentDefinition& definition);
    QObject* create(const ComponentDefinition& definition, QWidget& parent);
    void place(QWidget& control, QWidget& parent, const ComponentDefinition& definition);
    QMenu* popupMenuOf(QWidget& owner);
    void addShortcut(QAction& item, QWidget& owner, const QString& shortcut);
    void apply(const PropertyDefinition& property);
    void bind(const BindingDefinition& binding);
    void connectEvent(QObject& source, const BindingDefinition& binding);

    QWidget& form_;
    QString formName_;
    std::map<QString, Handler> handlers_;
    std::map<QString, QObject*> components_;
    std::map<QString, ComponentKind> kinds_;
    std::map<QString, QString> formEvents_;
    std::map<std::pair<QString, QString>, Handler> bound_;
    EventRelay* relay_ = nullptr;
    QObject* menuShortcuts_ = nullptr;  // made with the first menu shortcut, owned by the form
    const FormDefinition* definition_ = nullptr;
};

}  // namespace ui
