/*
 * Turns a JSON list into a queue of answer texts, checking nesting, form, count and then each
 * entry. The first problem ends the parse with an error and no answers are handed over, so a
 * caller never gets part of a list.
 */
#include "services/nativepopup/PopupAnswers.h"

#include <nlohmann/json.hpp>

#include "services/common/JsonDepth.h"

namespace services::nativepopup {

namespace {
constexpr size_t MAX_ANSWERS = 1000;
// Compared with std::string::size(), so the limit counts bytes of UTF-8.
constexpr size_t MAX_ANSWER_CHARS = 64;
}  // namespace

PopupAnswersParse ParsePopupAnswers(std::string_view text) {
    PopupAnswersParse result;
    // A flat list: anything nested deeper is refused before the parser recurses into it.
    if (engine::JsonNestingDepth(text) > 1) {
        result.error = "the answers are one flat list";
        return result;
    }
    // The last argument turns exceptions off: malformed text yields a discarded value, which the
    // next check catches.
    const nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_array()) {
        result.error = "the answers are one JSON list of numbers or texts";
        return result;
    }
    if (json.size() > MAX_ANSWERS) {
        result.error = "more than " + std::to_string(MAX_ANSWERS) + " answers";
        return result;
    }
    std::deque<std::string> answers;
    for (size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& entry = json[i];
        std::string answer;
        // Integers become their decimal text, so 2 and "2" give the same answer. Fractions,
        // booleans and null are refused.
        if (entry.is_string())
            answer = entry.get<std::string>();
        else if (entry.is_number_integer())
            answer = entry.dump();
        else {
            // Positions in the messages count from 1.
            result.error = "answer " + std::to_string(i + 1) + " is neither a number nor a text";
            return result;
        }
        if (answer.size() > MAX_ANSWER_CHARS) {
            result.error = "answer " + std::to_string(i + 1) + " is longer than " +
                           std::to_string(MAX_ANSWER_CHARS) + " characters";
            return result;
        }
        answers.push_back(std::move(answer));
    }
    // Reached only when every entry passed; an empty list is valid and gives no answers.
    result.answers = std::move(answers);
    return result;
}

}  // namespace services::nativepopup
