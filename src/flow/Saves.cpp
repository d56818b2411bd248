/*
 * Keeps named records as JSON files, and the preference cells as one shared set built on first
 * use. SaveRecord wraps a record's fields together with its class name; LoadRecord accepts a file
 * only when that name matches and the fields read without errors. A file that fails is moved aside
 * and reported as not loaded, so the caller goes on with defaults.
 */
#include "flow/Saves.h"

#include <nlohmann/json.hpp>

#include <memory>

#include "engine/core/Log.h"
#include "engine/data/FieldJson.h"
#include "engine/platform/Files.h"
#include "engine/platform/JsonDepth.h"
#include "engine/platform/Preferences.h"

namespace game {

namespace {

// Damaged copies kept per save name, for a look by hand; older ones are removed.
constexpr size_t kCorruptCopiesKept = 5;

std::string FileName(const std::string& name) {
    return name + ".dat";
}

// The slot is returned by reference so that ReloadCells can replace its content; being local to
// the function, it is ready whenever it is first asked for.
std::unique_ptr<Saves::Cells>& CellsSlot() {
    static std::unique_ptr<Saves::Cells> cells;
    return cells;
}

// Building the cells also stores the launch dates when their keys are absent, so the first save or
// load of a new install already fixes them.
void EnsureCells() {
    if (!CellsSlot())
        CellsSlot() = std::make_unique<Saves::Cells>();
}

}  // namespace

// The key texts are the names in the store, irregular spellings included: changing one would make
// its cell start again from the default. The current time given to the two dates matters only
// while their keys are absent or unreadable.
Saves::Cells::Cells()
    : RewardedNoAdsFailCount("REWARDED_NO_ADS_FAIL_COUNT_KEY", 0),
      RewardedNoInternetFailCount("REWARDED_NO_INTERNET_FAIL_COUNT_KEY", 0),
      InterstitialNoAdsFailCount("INTERSTITIAL_NO_ADS_FAIL_COUNT_KEY", 0),
      InterstitialNoInternetFailCount("INTERSTITIAL_NO_INTERNET_FAIL_COUNT_KEY", 0),
      FirstLaunchDate("FIRST_LAUNCH_DATE_KEY", DateTime::UtcNow()),
      IsGDPRAccepted("IS_GDPR_ACCEPTED_KEY", 0),
      IsGDPRShown("IS_GDPR_SHOWN_KEY", 0),
      InterstitialShowCount("INTERSTITIAL_SHOW_KEY", 0),
      InterstitialTotalCount("INTERSTITAL_TOTAL_KEY", 0),
      RewardedShowCount("REWARDED_SHOW_KEY", 0),
      RewardedTotalCount("REWARDED_TOTAL_KEY", 0),
      FirstRunDate("FIRST_RUN_DATE_KEY", DateTime::UtcNow()),
      LastRetantionDay("LAST_RETENTION_DAY_KEY", 0),
      IsFirstRun("IS_FIRST_RUN_KEY", 1) {}

Saves::Cells& Saves::Prefs() {
    EnsureCells();
    return *CellsSlot();
}

void Saves::ReloadCells() {
    // The old cells are destroyed here, so references obtained from Prefs() and subscriptions to
    // their events do not survive a reload.
    CellsSlot() = std::make_unique<Cells>();
}

bool Saves::SaveRecord(const std::string& name, std::string_view className, engine::RecordAccess& record) {
    EnsureCells();
    nlohmann::ordered_json file;
    file["class"] = std::string(className);
    // The fields' text is parsed again so that it nests as an object under "data" rather than as a
    // quoted string. The ordered type keeps the fields in the order they were visited.
    file["data"] = nlohmann::ordered_json::parse(
        engine::WriteFieldsJson([&record](engine::FieldVisitor& v) { record.VisitFields(v); }, -1));
    // Written atomically over the old file: an interrupted save leaves the previous one whole.
    if (!engine::Data().Write(FileName(name), file.dump(2))) {
        engine::log::Error("Saves: could not write '" + FileName(name) + "'");
        return false;
    }
    return true;
}

// Success means that `problem` is still empty at the end, so the caller must pass it in empty.
bool Saves::DecodeRecord(std::string_view bytes, std::string_view className, engine::RecordAccess& record,
                         const std::string& file, std::string& problem) {
    // A record is a few levels deep; walking a deeper text (the reader copies it) would recurse that far.
    constexpr int kMaxNesting = 32;
    // Text nested too deeply gets the same discarded value that the parser, told not to throw,
    // returns for broken text, so one test covers both.
    auto parsed = engine::JsonNestingDepth(bytes) > kMaxNesting
                      ? nlohmann::json(nlohmann::json::value_t::discarded)
                      : nlohmann::json::parse(bytes, nullptr, false);
    // The order of the tests matters: looking up a key needs an object, and on this non-const
    // value it would insert a missing key, so contains() comes first.
    if (parsed.is_discarded() || !parsed.is_object()) {
        problem = "not a save file";
    } else if (!parsed.contains("class") || parsed["class"] != std::string(className)) {
        problem = "holds no " + std::string(className);
    } else if (!parsed.contains("data") || !parsed["data"].is_object()) {
        problem = "has no data";
    } else {
        engine::DataErrors errors;
        engine::FieldReadOptions options;
        options.file = file;
        // The data is handed over as separate text; the file name and this pointer tell the reader
        // where it sits in the whole file.
        options.pointer = "/data";
        if (!engine::ReadFieldsJson(
                parsed["data"].dump(), [&record](engine::FieldVisitor& v) { record.VisitFields(v); }, errors,
                options)) {
            problem = errors.ToString();
        }
    }
    return problem.empty();
}

bool Saves::LoadRecord(const std::string& name, std::string_view className, engine::RecordAccess& record) {
    EnsureCells();
    const std::string file = FileName(name);
    std::string problem;
    auto text = engine::Data().Read(file, engine::kMaxSaveBytes, &problem);
    // A missing file gives neither text nor a problem and is not logged, while a failed read gives
    // a problem and goes on to be moved aside.
    if (!text && problem.empty())
        return false;  // no save yet
    // A folder, a device, an unreadable or oversized file: left in place, it would stop every later save
    // of this name, so it goes aside like a damaged file.
    if (text && DecodeRecord(*text, className, record, file, problem))
        return true;
    // Once the file is moved, the next load finds no save and returns quietly, and the name is
    // free for a new one.
    const auto aside = engine::Data().MoveAside(file, ".corrupt", kCorruptCopiesKept);
    engine::log::Error(
        "Saves: '" + file + "' " + problem + "; " +
        (aside ? "it is kept as '" + *aside + "'" : std::string("it could not be moved aside")) +
        " and the defaults are used");
    return false;
}

void Saves::Delete(const std::string& name) {
    EnsureCells();
    engine::Data().Delete(FileName(name));
}

bool Saves::Exists(const std::string& name) {
    return engine::Data().Exists(FileName(name));
}

void Saves::DeleteAll() {
    engine::Prefs().DeleteAll();
    for (const std::string& file : engine::Data().List()) {
        // The size test leaves out a file named just ".dat". Damaged copies are matched by the
        // text inside their names, and files that fit neither pattern stay.
        const bool save = file.size() > 4 && file.ends_with(".dat");
        const bool setAside = file.find(".dat.corrupt") != std::string::npos;
        if (save || setAside)
            engine::Data().Delete(file);
    }
    // Has to follow the clearing of the store, because the old cells still cache the deleted
    // values. The new ones start from defaults and store fresh launch dates.
    ReloadCells();
}

}  // namespace game
