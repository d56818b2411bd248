/*
 * Keeps one process-wide list of named toggles, buttons and information lines and shows it in an
 * ImGui window. The Add functions wrap their arguments in an Item, append it and hand back a
 * Connection tied to its listener slot; Remove() erases the item that holds that slot. Code that
 * runs callbacks works from a snapshot and tests the slot's alive flag before each call. No lock
 * guards the list, so its users belong on one thread.
 */
#include "engine/render/DebugConsole.h"

#include <imgui.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {

enum class ItemKind { Toggle, Button, Info };

// The Add functions fill this by position, so a new or moved member means changing their
// initialisers too. The kind decides which callbacks are set: get and set for a toggle, press for
// a button, none for an information line.
struct Item {
    ItemKind kind;
    std::string name;  // toggles and buttons; the key for information lines
    std::string group;
    std::string value;
    std::function<bool()> get;
    std::function<void(bool)> set;
    std::function<void()> press;
    std::shared_ptr<detail::ListenerSlot> slot;
};

struct Console : detail::EventCore {
    std::vector<Item> items;
    bool visible = false;
    void Remove(const detail::ListenerSlot* slot) override {
        std::erase_if(items, [&](const Item& i) { return i.slot.get() == slot; });
    }
};

std::shared_ptr<Console>& TheConsole() {
    static std::shared_ptr<Console> console = std::make_shared<Console>();
    return console;
}

Connection Add(Item item) {
    auto& console = TheConsole();
    item.slot = std::make_shared<detail::ListenerSlot>();
    // The connection is made before the item is moved into the list, since the move empties
    // item.slot.
    Connection c(console, item.slot);
    console->items.push_back(std::move(item));
    return c;
}

// A copy of the items, so a button may add or remove items while it runs.
std::vector<Item> Snapshot() {
    return TheConsole()->items;
}

}  // namespace

// Stores the address of value, not a copy: the bool must outlive the item, or the next draw would
// read through a dangling pointer.
Connection DebugConsole::AddToggle(std::string name, bool& value) {
    bool* target = &value;
    return AddToggle(
        std::move(name), [target] { return *target; }, [target](bool v) { *target = v; });
}

Connection DebugConsole::AddToggle(std::string name, std::function<bool()> get,
                                   std::function<void(bool)> set) {
    Item item{ItemKind::Toggle, std::move(name), {}, {}, std::move(get), std::move(set), {}, {}};
    return Add(std::move(item));
}

Connection DebugConsole::AddButton(std::string name, std::function<void()> onPress) {
    Item item{ItemKind::Button, std::move(name), {}, {}, {}, {}, std::move(onPress), {}};
    return Add(std::move(item));
}

Connection DebugConsole::AddInfo(std::string group, std::string key, std::string value) {
    Item item{ItemKind::Info, std::move(key), std::move(group), std::move(value), {}, {}, {}, {}};
    return Add(std::move(item));
}

bool DebugConsole::SetToggle(std::string_view name, bool value) {
    for (const Item& i : Snapshot()) {
        if (i.kind == ItemKind::Toggle && i.name == name && i.slot->alive) {
            i.set(value);
            return true;
        }
    }
    return false;
}

bool DebugConsole::Press(std::string_view name) {
    for (const Item& i : Snapshot()) {
        if (i.kind == ItemKind::Button && i.name == name && i.slot->alive) {
            i.press();
            return true;
        }
    }
    return false;
}

std::vector<std::string> DebugConsole::ItemNames() {
    std::vector<std::string> out;
    for (const Item& i : TheConsole()->items)
        out.push_back(i.kind == ItemKind::Info ? i.group + "/" + i.name : i.name);
    return out;
}

bool DebugConsole::Visible() {
    return TheConsole()->visible;
}

void DebugConsole::SetVisible(bool visible) {
    TheConsole()->visible = visible;
}

void DebugConsole::Draw() {
    auto& console = TheConsole();
    if (!console->visible || !ImGui::GetCurrentContext())
        return;
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(viewport->Pos.x + 16, viewport->Pos.y + 16), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(viewport->Size.x * 0.8f, viewport->Size.y * 0.3f),
                             ImGuiCond_FirstUseEver);
    bool open = true;
    if (ImGui::Begin("Debug console", &open)) {
        ImGui::Text("%.1f fps", ImGui::GetIO().Framerate);
        const std::vector<Item> items = Snapshot();
        for (const Item& i : items) {
            // An earlier button or toggle of this same pass may have ended this item's slot while
            // the snapshot still lists it.
            if (!i.slot->alive)
                continue;
            if (i.kind == ItemKind::Toggle) {
                bool v = i.get();
                if (ImGui::Checkbox(i.name.c_str(), &v))
                    i.set(v);
            } else if (i.kind == ItemKind::Button) {
                if (ImGui::Button(i.name.c_str()))
                    i.press();
            }
        }
        // Collects the group names in order of first appearance, so the lines of one group come
        // together under one header even when they were added at different times.
        std::vector<std::string> groups;
        for (const Item& i : items) {
            if (i.kind == ItemKind::Info && std::find(groups.begin(), groups.end(), i.group) == groups.end())
                groups.push_back(i.group);
        }
        for (const std::string& g : groups) {
            if (!ImGui::CollapsingHeader(g.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
                continue;
            for (const Item& i : items) {
                if (i.kind == ItemKind::Info && i.group == g)
                    ImGui::Text("%s: %s", i.name.c_str(), i.value.c_str());
            }
        }
    }
    // ImGui wants End() after every Begin(), even one that returned false for a collapsed window.
    ImGui::End();
    // Written back only on closing: copying open each time would undo a SetVisible(false) made by
    // a button in the window.
    if (!open)
        console->visible = false;
}

}  // namespace engine
