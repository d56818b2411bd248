/*
 * Translates dialog terms through per-language tables that are read on first use and then kept in
 * memory. Translate normalizes the language, TableFor finds or loads its table, and
 * ParseLocalizationTable checks the text before it is accepted. Failures never reach the caller:
 * they leave an empty table behind, and a lookup in it gives back the term.
 */
#include "privacy/consent/Localization.h"
#include "engine/platform/Files.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/data/AssetLibrary.h"
#include "engine/platform/Settings.h"
#include "services/common/JsonDepth.h"

namespace Zemra::Privacy {

namespace {

// 256 << 10 is 262144 bytes, the limit handed to the file reader.
constexpr size_t MAX_TABLE_BYTES = 256u << 10;

// The map is built on first use. Its nodes do not move when other languages are added, so
// references returned by TableFor stay valid until Reset.
std::map<std::string, LocalizationTable, std::less<>>& Tables() {
    static std::map<std::string, LocalizationTable, std::less<>> tables;
    return tables;
}

std::optional<std::string> ReadCapped(const std::string& path) {
    return engine::ReadWholeFile(path, nullptr, MAX_TABLE_BYTES);
}

const LocalizationTable& TableFor(const std::string& language) {
    auto& tables = Tables();
    if (auto found = tables.find(language); found != tables.end())
        return found->second;
    // The empty entry goes in before anything is read, so each early return below leaves it
    // cached, and a missing or broken file is neither read nor logged again until Reset.
    LocalizationTable& table = tables[language];
    const engine::AssetLibrary* assets = engine::AssetLibrary::TryCurrent();
    if (!assets || language.empty())
        return table;
    // The language becomes part of a path; Translate passes it through NormalizeLanguage first, so
    // it holds letters and no separators or dots.
    const std::string path = assets->Root() + "/i18n/" + language + ".json";
    std::optional<std::string> text = ReadCapped(path);
    if (!text) {
        engine::log::Warning("Localization: no table for '" + language + "' (" + path +
                             "); terms show as they are");
        return table;
    }
    LocalizationParse parsed = ParseLocalizationTable(*text);
    if (!parsed.table) {
        engine::log::Error("Localization: " + path + ": " + parsed.error);
        return table;
    }
    table = std::move(*parsed.table);
    return table;
}

}  // namespace

LocalizationParse ParseLocalizationTable(std::string_view text) {
    LocalizationParse result;
    // Depth is measured on the raw text, so a table that nests too deeply is turned away before
    // the parser sees it.
    if (engine::JsonNestingDepth(text) > services::MAX_REPLY_NESTING) {
        result.error = "the table nests too deeply";
        return result;
    }
    // The final false switches off exceptions; a syntax error shows up as a discarded value
    // instead.
    const nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        result.error = "a table is one JSON object from term to translation";
        return result;
    }
    LocalizationTable table;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.value().is_string()) {
            // One bad value refuses the whole table, since result.table is set only after the loop
            // has finished.
            result.error = "the translation of '" + it.key() + "' is not a string";
            return result;
        }
        table.emplace(it.key(), it.value().get<std::string>());
    }
    result.table = std::move(table);
    return result;
}

std::string Localization::NormalizeLanguage(std::string_view text) {
    std::string language;
    for (const char c : text) {
        // The cast is needed because std::isalpha is undefined for negative char values, which
        // bytes outside ASCII can be. Reading stops at the first non-letter, so "pt-BR" gives
        // "pt".
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (language.size() < 2 || language.size() > 8)
        return {};
    return language;
}

std::string Localization::CurrentLanguage() {
    std::string language = NormalizeLanguage(engine::GlobalSettings().GetString("language"));
    // The first source that yields a usable name wins. With LC_ALL=C and LANG=fr_FR.UTF-8, "c" is
    // too short and reads as empty, so the loop goes on to LANG and gets "fr".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!language.empty())
            break;
        if (const char* value = std::getenv(variable))
            language = NormalizeLanguage(value);
    }
    // "C" and "POSIX" locales say nothing about a language.
    if (language.empty() || language == "posix")
        language = "en";
    return language;
}

std::string Localization::Translate(std::string_view term) {
    return Translate(term, CurrentLanguage());
}

std::string Localization::Translate(std::string_view term, const std::string& language) {
    const LocalizationTable& table = TableFor(NormalizeLanguage(language));
    // The table's transparent comparison lets a string_view be looked up without building a
    // string.
    if (auto found = table.find(term); found != table.end())
        return found->second;
    return std::string(term);
}

void Localization::Reset() {
    Tables().clear();
}

}  // namespace Zemra::Privacy
