#pragma once
// The scripted answers of the popup stand-in, read from a data file ("native_popup.answers_file"): a JSON
// list, one entry per dialog in the order they are shown. A number or a text is sent to the game as the
// pressed button's index, as it is ("0" the first button, "1" the second; "7" or "x" are answers the
// game must cope with); "dismiss" closes the dialog without an answer, as a back gesture would.
//
//   ["1", "0"]          Terms of Use, then Accept
//   [0]                 Accept at once
//   ["dismiss"]         closed: the game hears nothing
//
// Pure: text in, answers or error out.

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace services::nativepopup {

inline constexpr std::string_view DISMISS_ANSWER = "dismiss";

struct PopupAnswersParse {
    std::optional<std::deque<std::string>> answers;
    std::string error;
};

PopupAnswersParse ParsePopupAnswers(std::string_view text);

}  // namespace services::nativepopup
