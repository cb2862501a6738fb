#pragma once

#include <QString>

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

class QWidget;
class QObject;

namespace ui {

// A window's controls, captions, sizes and handler bindings as data, one
// definition per form. A derived form's definition names its base and adds to it,
// as inherited form definitions do.
enum class ComponentKind { Panel, ToolBar, SpeedButton, Divider, Bevel, PopupMenu, MenuItem };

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
};

// "Component.Event = Handler": the handler is looked up by name on the form.
struct BindingDefinition {
    QString component;  // empty: the form itself
    QString event;
    QString handler;
};

// A changed property of an inherited component: "hint" or "caption".
struct PropertyDefinition {
    QString component;
    QString property;
    QString value;
};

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

// Builds the components of a definition (its bases' first) into a form, stacked
// top to bottom in the form's vertical layout (made if the form has none), and
// binds events to the form's handlers by name.
class FormBuilder {
public:
    using Handler = std::function<void(QObject* sender)>;

    explicit FormBuilder(QWidget& form) : form_(form) {}

    // Handlers the form publishes, by name.
    void publish(const QString& name, Handler handler) { handlers_[name] = std::move(handler); }
    // Publishes methods of the form under their names.
    template <typename Form>
    void publishMethods(
        Form& form,
        std::initializer_list<std::pair<const char*, void (Form::*)(QObject*)>> methods) {
        for (const auto& [name, method] : methods) {
            publish(name, [&form, method](QObject* sender) { (form.*method)(sender); });
        }
    }
    void build(const FormDefinition& definition);

    QObject* component(const QString& name) const;
    template <typename T>
    T* find(const QString& name) const {
        return qobject_cast<T*>(component(name));
    }

    // Runs the handler bound to a form event ("OnShow", "OnKeyPress", ...).
    void fire(const QString& event, QObject* sender);
    // The same from inside the toolkit's own event handling (show, destruction):
    // what escapes the handler goes to the application's exception handling.
    void fireGuarded(const QString& event, QObject* sender);

    // The handler a component's event runs now (empty when none), and a new
    // one in its place: a form can wrap what its definition bound.
    Handler boundHandler(const QString& component, const QString& event) const;
    void setBoundHandler(const QString& component, const QString& event, Handler handler);

private:
    void create(const ComponentDefinition& definition);
    void apply(const PropertyDefinition& property);
    void bind(const BindingDefinition& binding);

    QWidget& form_;
    std::map<QString, Handler> handlers_;
    std::map<QString, QObject*> components_;
    std::map<QString, QString> formEvents_;
    std::map<std::pair<QString, QString>, Handler> bound_;
};

}  // namespace ui
