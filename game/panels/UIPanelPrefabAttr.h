#pragma once

#include <string>
#include <vector>

// Names the template a panel class is created from and the object its copies are placed under.
class UIPanelPrefabAttr {
public:
    UIPanelPrefabAttr(std::string prefabPath, std::string anchorName)
        : PrefabPath(std::move(prefabPath)), AnchorName(std::move(anchorName)) {}

    // Looked up under the template folder.
    const std::string PrefabPath;
    const std::string AnchorName;
};

// The attributes declared on one panel class, first one first. A panel class that the panel
// manager may create declares its own by specialising this for itself; the declaration belongs
// to that class alone, so a subclass does not inherit it.
template <class Panel>
struct UIPanelPrefabAttrs {
    static std::vector<UIPanelPrefabAttr> Of() { return {}; }
};
