#include "FormControls.h"

#include "NumEdit.h"
#include "platform/ui/FormDefinition.h"

namespace {

// The numeric edit's enter and exit come from the edit itself: exit only
// after its range check passed.
bool connectNumEditEvent(QWidget& control, const QString& event, std::function<void()> fire) {
    auto& edit = static_cast<TNumEdit&>(control);
    if (event == "OnEnter") {
        QObject::connect(&edit, &TNumEdit::entered, &edit, std::move(fire));
        return true;
    }
    if (event == "OnExit") {
        QObject::connect(&edit, &TNumEdit::exited, &edit, std::move(fire));
        return true;
    }
    return false;
}

}  // namespace

void registerFormControls() {
    static const bool registered = [] {
        ui::registerComponentClass(
            "TNumEdit", {[](QWidget* parent) -> QWidget* { return new TNumEdit(parent); },
                         connectNumEditEvent});
        return true;
    }();
    (void)registered;
}
