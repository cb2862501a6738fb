/*
 * Builds report layout components and bands from measures given in millimetres, converting every
 * position and size with fromMillimetres, so the layout itself holds device units. The text
 * builders share textComponent, which sets a box one line of the font high. shape builds the box
 * of images, regions and subreports, each of which then overwrites the kind and adds its own
 * fields. Regions and subreports always start at the band's left edge.
 */
#include "Components.h"

#include "PagePainter.h"

namespace report::build {

namespace {

Component textComponent(ComponentKind kind, const std::string& name, double left, double top,
                        double width, const FontSpec& font, HorizontalAlignment alignment) {
    Component c;
    c.kind = kind;
    c.name = name;
    c.font = font;
    c.alignment = alignment;
    // The height comes from lineHeight(font), not from any millimetre argument, so every text's
    // box starts one line high.
    c.box = {fromMillimetres(left), fromMillimetres(top), fromMillimetres(width), lineHeight(font)};
    return c;
}

}  // namespace

FontSpec arial(double pointSize, bool bold, bool italic) {
    return {QStringLiteral("Arial"), pointSize, bold, italic};
}

Component label(const std::string& name, const QString& text, double left, double top, double width,
                const FontSpec& font, HorizontalAlignment alignment) {
    Component c = textComponent(ComponentKind::Label, name, left, top, width, font, alignment);
    c.text = text;
    return c;
}

Component dbText(const std::string& name, const std::string& field, double left, double top,
                 double width, const FontSpec& font, HorizontalAlignment alignment,
                 const QString& displayFormat) {
    Component c = textComponent(ComponentKind::DBText, name, left, top, width, font, alignment);
    c.field = field;
    c.displayFormat = displayFormat;
    return c;
}

Component dbMemo(const std::string& name, const std::string& field, double left, double top,
                 double width, const FontSpec& font) {
    // Always left aligned, and marked to stretch.
    Component c = textComponent(ComponentKind::DBMemo, name, left, top, width, font, kLeft);
    c.field = field;
    c.stretch = true;
    return c;
}

Component sum(const std::string& field, const std::string& resetGroup, double left, double top,
              double width, const FontSpec& font, const QString& displayFormat,
              HorizontalAlignment alignment) {
    // A sum carries no name; its field, reset group and format say what it shows.
    Component c = textComponent(ComponentKind::Sum, "", left, top, width, font, alignment);
    c.field = field;
    c.resetGroup = resetGroup;
    c.displayFormat = displayFormat;
    return c;
}

Component systemVariable(SystemVariable variable, double left, double top, double width,
                         const FontSpec& font, HorizontalAlignment alignment) {
    Component c =
        textComponent(ComponentKind::SystemVariable, "", left, top, width, font, alignment);
    c.variable = variable;
    return c;
}

Component line(double left, double top, double width, double weightPoints) {
    Component c;
    c.kind = ComponentKind::Line;
    c.box = {fromMillimetres(left), fromMillimetres(top), fromMillimetres(width), 0};
    // One point is 25.4/72 mm, so the default 0.75 pt is about 0.265 mm before conversion; the box
    // has zero height and the weight alone gives the thickness.
    c.lineWeight = fromMillimetres(weightPoints * 25.4 / 72.0);
    return c;
}

Component shape(const std::string& name, double left, double top, double width, double height,
                const QColor& fill) {
    Component c;
    c.kind = ComponentKind::Shape;
    c.name = name;
    c.colour = fill;
    c.box = {fromMillimetres(left), fromMillimetres(top), fromMillimetres(width),
             fromMillimetres(height)};
    return c;
}

Component image(const std::string& name, double left, double top, double width, double height,
                bool keepAspectRatio) {
    // Takes name and box from shape with a transparent fill, then becomes an image.
    Component c = shape(name, left, top, width, height, Qt::transparent);
    c.kind = ComponentKind::Image;
    c.keepAspectRatio = keepAspectRatio;
    return c;
}

Component region(const std::string& name, double top, double width, double height,
                 std::vector<Component> children, bool stretch) {
    // Left is 0, so a region spans from the band's left edge across the given width.
    Component c = shape(name, 0, top, width, height, Qt::transparent);
    c.kind = ComponentKind::Region;
    c.children = std::move(children);
    c.stretch = stretch;
    return c;
}

Component subReport(const std::string& name, double top, double width,
                    std::shared_ptr<SubReport> sub) {
    // Built with zero height.
    Component c = shape(name, 0, top, width, 0, Qt::transparent);
    c.kind = ComponentKind::SubReport;
    c.subReport = std::move(sub);
    return c;
}

Component below(const std::string& above, Component component) {
    // Only records the name; where the component ends up is decided when the layout is placed, not
    // here.
    component.shiftRelativeTo = above;
    return component;
}

Group group(const std::string& name, const std::string& breakField, Band header, Band footer) {
    // Aggregate order: name, break field, header, footer.
    return {name, breakField, std::move(header), std::move(footer)};
}

Band band(const std::string& name, double height, std::vector<Component> components,
          bool heightFollowsContent) {
    Band b;
    b.name = name;
    // Only the band's height is converted here; its components arrive already converted by their
    // own builders.
    b.height = fromMillimetres(height);
    b.components = std::move(components);
    b.heightFollowsContent = heightFollowsContent;
    return b;
}

}  // namespace report::build
