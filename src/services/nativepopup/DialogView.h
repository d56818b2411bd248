#pragma once
// The popup stand-in's dialog in the window: a dimmed backdrop that swallows every tap, and a white
// rounded card with the title, the message, a row of links and the two buttons, drawn above every other
// UI layer. Built in code from the request's texts (long messages are wrapped to the card).

#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "services/nativepopup/PopupManager.h"

namespace services::nativepopup {

class DialogView {
public:
    static constexpr const char* OBJECT_NAME = "NativeDialogPopupView";
    static constexpr int SORTING_ORDER = 32000;

    // `onButton(index)` for the first (0) and second (1) button; `onLink(url)` for a link.
    static engine::SceneObject* Open(const DialogRequest& request, std::function<void(int)> onButton,
                                     std::function<void(const std::string&)> onLink);
};

// Breaks `text` at spaces into lines of at most `maxChars` characters (a longer word stays whole);
// existing line breaks are kept. Counts UTF-8 characters, not bytes.
std::string WrapText(const std::string& text, size_t maxChars);

}  // namespace services::nativepopup
