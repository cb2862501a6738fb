/*
 * Finds a component by name in a report's bands, looking depth first and returning the first
 * match, or null when no band holds one.
 */
#include "Layout.h"

namespace report {

namespace {

Component* findIn(std::vector<Component>& components, const std::string& name) {
    for (auto& component : components) {
        if (component.name == name) {
            return &component;
        }
        // A region's children are searched before the components that follow the region in the
        // same list.
        if (Component* found = findIn(component.children, name)) {
            return found;
        }
        // Then the sub-report's bands, in the order title, detail, summary, each through
        // Band::find and so through its own regions and nested sub-reports.
        if (component.subReport) {
            for (Band* band : {&component.subReport->title, &component.subReport->detail,
                               &component.subReport->summary}) {
                if (Component* found = band->find(name)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace

Component* Band::find(const std::string& componentName) {
    return findIn(components, componentName);
}

std::vector<Band*> ReportLayout::bands() {
    std::vector<Band*> all{&title, &pageHeader, &detail, &summary, &pageFooter};
    for (auto& group : groups) {
        all.push_back(&group.header);
        all.push_back(&group.footer);
    }
    return all;
}

Component* ReportLayout::find(const std::string& name) {
    // The order of bands() decides which of two components with the same name is returned: the
    // fixed bands before every group's header and footer.
    for (Band* each : bands()) {
        if (Component* found = each->find(name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace report
