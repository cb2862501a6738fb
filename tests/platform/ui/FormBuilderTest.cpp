/*
 * Checks that FormBuilder::build refuses malformed form definitions with a std::logic_error whose
 * message names the definition and the problem. Every case gets a fresh Form and builder, with
 * Click and KeyPress published by name. Bindings are then resolved by handler name and checked
 * against the event's handler shape. The cases cover unknown parents, kinds that may not hold
 * other kinds, missing and ill-fitting handlers, an unknown custom class, a duplicate component, a
 * binding to an absent component, and events that neither a component nor the form raises.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/FormDefinition.h"

namespace {

using ui::ComponentKind;

// The two members have the two handler shapes: Click takes only the sender, KeyPress also takes a
// mutable character. Binding Click to OnKeyDown or KeyPress to OnClick must therefore fail.
struct Form : QWidget {
    void Click(QObject*) {}
    void KeyPress(QObject*, QChar&) {}
};

// A definition the builder must refuse, and what its message must say.
struct Refusal {
    // Labels the case through SCOPED_TRACE, so a failure shows which definition was wrongly
    // handled.
    const char* problem;
    ui::FormDefinition definition;
    std::string message;
};

TEST(FormBuilder, RefusesABadDefinitionNamingTheProblem) {
    // Positional component fields here are name, kind, parent name and caption. A binding is
    // component, event and handler name, and an empty component name means the form itself.
    const std::vector<Refusal> refusals = {
        {"unknown parent",
         {.name = "F_Bad", .components = {{"B_OK", ComponentKind::SpeedButton, "ToolBar9", "&OK"}}},
         "unknown parent ToolBar9 of B_OK"},
        {"speed button under a label",
         {.name = "F_Bad",
          .components = {{"Label1", ComponentKind::Label, "", "Modo"},
                         {"B_OK", ComponentKind::SpeedButton, "Label1", "&OK"}}},
         "Label1 cannot hold B_OK"},
        {"divider outside a tool bar",
         {.name = "F_Bad",
          .components = {{"Panel1", ComponentKind::Row},
                         {"ToolButton1", ComponentKind::Divider, "Panel1"}}},
         "Panel1 cannot hold ToolButton1"},
        {"menu item outside a popup menu",
         {.name = "F_Bad",
          .components = {{"ToolBar1", ComponentKind::ToolBar},
                         {"Sair1", ComponentKind::MenuItem, "ToolBar1", "&Sair"}}},
         "ToolBar1 cannot hold Sair1"},
        {"context menu of a menu item",
         {.name = "F_Bad",
          .components = {{"PopupMenu1", ComponentKind::PopupMenu},
                         {"Sair1", ComponentKind::MenuItem, "PopupMenu1", "&Sair"},
                         {"PopupMenu2", ComponentKind::PopupMenu, "Sair1"}}},
         "Sair1 cannot hold PopupMenu2"},
        {"handler not published",
         {.name = "F_Bad",
          .components = {{"Word_Search", ComponentKind::Edit}},
          .bindings = {{"Word_Search", "OnChange", "Clik"}}},
         "no handler Clik"},
        {"notify method bound to OnKeyDown",
         {.name = "F_Bad",
          .components = {{"Word_Search", ComponentKind::Edit}},
          .bindings = {{"Word_Search", "OnKeyDown", "Click"}}},
         "handler Click does not fit OnKeyDown"},
        {"key-press method bound to OnClick",
         {.name = "F_Bad",
          .components = {{"ToolBar1", ComponentKind::ToolBar},
                         {"B_OK", ComponentKind::SpeedButton, "ToolBar1", "&OK"}},
          .bindings = {{"B_OK", "OnClick", "KeyPress"}}},
         "handler KeyPress does not fit OnClick"},
        {"unknown custom class",
         {.name = "F_Bad",
          .components = {{.name = "cxGrid1", .kind = ComponentKind::Custom, .className = "TNone"}}},
         "unknown class TNone of cxGrid1"},
        {"component defined twice",
         {.name = "F_Bad",
          .components = {{"Word_Search", ComponentKind::Edit},
                         {"Word_Search", ComponentKind::Edit}}},
         "component Word_Search defined twice"},
        {"binding of a component not defined",
         {.name = "F_Bad", .bindings = {{"B_Ok", "OnClick", "Click"}}},
         "no component B_Ok to bind"},
        {"event the component cannot raise",
         {.name = "F_Bad",
          .components = {{"Label1", ComponentKind::Label, "", "Modo"}},
          .bindings = {{"Label1", "OnChange", "Click"}}},
         "Label1 cannot raise OnChange"},
        {"event the form cannot raise",
         {.name = "F_Bad", .bindings = {{"", "OnShwo", "Click"}}},
         "the form cannot raise OnShwo"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.problem);
        Form form;
        ui::FormBuilder builder(form);
        // Handlers are published on each new builder. "Clik" is absent from this list, so a
        // binding to it finds no handler.
        builder.publish(form, {{"Click", &Form::Click}, {"KeyPress", &Form::KeyPress}});
        try {
            builder.build(refusal.definition);
            // Reached only if build accepted a definition it must refuse.
            ADD_FAILURE() << "built";
        } catch (const std::logic_error& error) {
            // Every message starts with "form definition " and the definition's name, which is
            // F_Bad in all cases.
            EXPECT_EQ(error.what(), "form definition F_Bad: " + refusal.message);
        }
    }
}

}  // namespace
