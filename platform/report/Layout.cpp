#include "Layout.h"

namespace report {

namespace {

Component* findIn(std::vector<Component>& components, const std::string& name) {
    for (auto& component : components) {
        if (component.name == name) {
            return &component;
        }
        if (Component* found = findIn(component.children, name)) {
            return found;
        }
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

template <typename Visit>
void forEachBand(ReportLayout& layout, Visit visit) {
    for (Band* band :
         {&layout.title, &layout.pageHeader, &layout.detail, &layout.summary, &layout.pageFooter}) {
        visit(*band);
    }
    for (auto& group : layout.groups) {
        visit(group.header);
        visit(group.footer);
    }
}

}  // namespace

Component* Band::find(const std::string& componentName) {
    return findIn(components, componentName);
}

Component* ReportLayout::find(const std::string& name) {
    Component* found = nullptr;
    forEachBand(*this, [&](Band& band) {
        if (!found) {
            found = band.find(name);
        }
    });
    return found;
}

Band* ReportLayout::band(const std::string& name) {
    Band* found = nullptr;
    forEachBand(*this, [&](Band& band) {
        if (!found && !name.empty() && band.name == name) {
            found = &band;
        }
    });
    return found;
}

}  // namespace report
