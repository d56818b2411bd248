#pragma once
// The consent dialog's translations: one table per language in assets/i18n/<language>.json, an object from
// term (the English text the code uses) to its translation:
//
//   {"Information": "Hinweis", "Accept": "Akzeptieren", ...}
//
// The language is the "language" setting, else the first part of LC_ALL / LC_MESSAGES / LANG
// ("de_DE.UTF-8" is "de"), else English. A term missing from the table, or a table that is missing or
// broken (logged once per language), shows the term itself. Right-to-left languages have no table: the
// UI font draws neither their letters nor their order.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Zemra::Privacy {

using LocalizationTable = std::map<std::string, std::string, std::less<>>;

struct LocalizationParse {
    std::optional<LocalizationTable> table;
    std::string error;
};

// Pure: text in, table or error out. Every value must be a string.
LocalizationParse ParseLocalizationTable(std::string_view text);

class Localization {
public:
    // Letters only, 2 to 8 of them, lower-cased ("de", "pt"); anything else reads as empty.
    static std::string NormalizeLanguage(std::string_view text);
    static std::string CurrentLanguage();
    static std::string Translate(std::string_view term);
    static std::string Translate(std::string_view term, const std::string& language);
    // Forgets the tables read so far (tests that change the assets or the language).
    static void Reset();
};

}  // namespace Zemra::Privacy
