#pragma once
// File saves: one record per file in the data folder, named <name>.dat. A record is any type with a
// stable class name (kClassName) and `void Fields(FieldVisitor&)`; the class is stored with it and checked
// on load. Saves are written atomically (a temporary file renamed over the old one), so an interrupted save
// leaves the previous file whole. Anything under a save's name that cannot be read as its record (a
// damaged or oversized file, a folder, a device) is logged, moved aside as <name>.dat.corrupt (a later one as
// <name>.dat.corrupt.2, .3 and so on: each damage its own copy, the newest few kept) and treated as missing.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "flow/PrefsCells.h"

namespace game {

class Saves {
public:
    Saves() = delete;

    template <typename T>
    static bool Save(const std::string& name, T& record) {
        RecordOf<T> access(record);
        return SaveRecord(name, T::kClassName, access);
    }

    template <typename T>
    static std::optional<T> Load(const std::string& name) {
        T record{};
        RecordOf<T> access(record);
        if (!LoadRecord(name, T::kClassName, access))
            return std::nullopt;
        return record;
    }

    // A record from the bytes of a save file, or nothing with `problem` saying why (no file is touched).
    template <typename T>
    static std::optional<T> Decode(std::string_view bytes, std::string* problem = nullptr) {
        T record{};
        RecordOf<T> access(record);
        std::string why;
        if (!DecodeRecord(bytes, T::kClassName, access, "<bytes>", why)) {
            if (problem)
                *problem = std::move(why);
            return std::nullopt;
        }
        return record;
    }

    // Removes exactly <name>.dat; nothing happens when there is none.
    static void Delete(const std::string& name);
    static bool Exists(const std::string& name);
    // Clears the preference store and removes this program's save files from the data folder.
    static void DeleteAll();

    // The preference cells, made once at the first use of Saves (the two dates are fixed then).
    struct Cells {
        Cells();
        PrefsInt RewardedNoAdsFailCount;
        PrefsInt RewardedNoInternetFailCount;
        PrefsInt InterstitialNoAdsFailCount;
        PrefsInt InterstitialNoInternetFailCount;
        PrefsDate FirstLaunchDate;
        PrefsInt IsGDPRAccepted;
        PrefsInt IsGDPRShown;
        PrefsInt InterstitialShowCount;
        PrefsInt InterstitialTotalCount;
        PrefsInt RewardedShowCount;
        PrefsInt RewardedTotalCount;
        PrefsDate FirstRunDate;
        PrefsInt LastRetantionDay;
        PrefsInt IsFirstRun;
    };
    static Cells& Prefs();
    // Makes the cells anew from the current preference store (after the data folder moved, in tests).
    static void ReloadCells();

private:
    template <typename T>
    struct RecordOf final : engine::RecordAccess {
        T& r;
        explicit RecordOf(T& rr) : r(rr) {}
        void VisitFields(engine::FieldVisitor& v) override { r.Fields(v); }
    };
    static bool SaveRecord(const std::string& name, std::string_view className, engine::RecordAccess& record);
    static bool LoadRecord(const std::string& name, std::string_view className, engine::RecordAccess& record);
    static bool DecodeRecord(std::string_view bytes, std::string_view className, engine::RecordAccess& record,
                             const std::string& file, std::string& problem);
};

}  // namespace game
