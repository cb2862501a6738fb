#pragma once

#include <memory>
#include <string>

#include "Layout.h"

// Short builders for layouts, in millimetres from the band's left and top, so
// that a layout reads like a table of its columns.
namespace report::build {

FontSpec arial(double pointSize, bool bold = false, bool italic = false);

constexpr HorizontalAlignment kLeft = HorizontalAlignment::Left;
constexpr HorizontalAlignment kCentre = HorizontalAlignment::Centre;
constexpr HorizontalAlignment kRight = HorizontalAlignment::Right;

// Texts are one line of their font high.
Component label(const std::string& name, const QString& text, double left, double top, double width,
                const FontSpec& font, HorizontalAlignment alignment = kLeft);
Component dbText(const std::string& name, const std::string& field, double left, double top,
                 double width, const FontSpec& font, HorizontalAlignment alignment = kLeft,
                 const QString& displayFormat = {});
// A field's text that wraps at word boundaries and stretches downward.
Component dbMemo(const std::string& name, const std::string& field, double left, double top,
                 double width, const FontSpec& font);
// The running sum of `field` since `resetGroup` last broke (empty: the report).
Component sum(const std::string& field, const std::string& resetGroup, double left, double top,
              double width, const FontSpec& font, const QString& displayFormat = {},
              HorizontalAlignment alignment = kRight);
Component systemVariable(SystemVariable variable, double left, double top, double width,
                         const FontSpec& font, HorizontalAlignment alignment = kLeft);
// A horizontal line; `weightPoints` in typographic points.
Component line(double left, double top, double width, double weightPoints = 0.75);
Component shape(const std::string& name, double left, double top, double width, double height,
                const QColor& fill);
Component image(const std::string& name, double left, double top, double width, double height,
                bool keepAspectRatio = false);
Component region(const std::string& name, double top, double width, double height,
                 std::vector<Component> children, bool stretch = true);
Component subReport(const std::string& name, double top, double width,
                    std::shared_ptr<SubReport> subReport);

// A component placed below `above` at its design distance, wherever that ends.
Component below(const std::string& above, Component component);

Group group(const std::string& name, const std::string& breakField, Band header, Band footer);

Band band(const std::string& name, double height, std::vector<Component> components,
          bool heightFollowsContent = false);

}  // namespace report::build
