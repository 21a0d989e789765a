// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsFile.h"

#include "platform/Log.h"
#include "platform/ProfileFile.h"
#include "settings/SettingsText.h"

#include <QString>
#include <vector>

namespace kestrel {

namespace {

// The settings file is shared by every user of the machine: a new one is
// readable and writable by all.
constexpr mode_t kSharedFileMode = 0666;

// Reads one value of the type of `field`; a text that is no such value
// leaves the field as it was and is told in the log, with the key, the text
// (another user may have written it) and what is played instead.
void AssignFromText(const char* key, const std::string& text, bool& field) {
    if (const std::optional<bool> v = TextToBoolean(text)) {
        field = *v;
        return;
    }
    qCWarning(logSettings).noquote()
        << "The setting" << key << "holds" << QuotedForLog(text) + ","
        << "which is neither True, False nor a number - it is played as" << (field ? "on" : "off");
}
void AssignFromText(const char* key, const std::string& text, int16_t& field) {
    if (const std::optional<int16_t> v = TextToInt16(text)) {
        field = *v;
        return;
    }
    qCWarning(logSettings).noquote()
        << "The setting" << key << "holds" << QuotedForLog(text) + ","
        << "which is no number from -32768 to 32767 - it is played as" << field;
}
void AssignFromText(const char*, const std::string& text, std::string& field) {
    field = text;
}

std::string StoredText(bool value) {
    return BooleanToText(value);
}
std::string StoredText(int16_t value) {
    return Int16ToText(value);
}
std::string StoredText(const std::string& value) {
    return value;
}

template <class T>
void ReadSetting(const ProfileText& file, const char* key, const char* stored, T& field) {
    AssignFromText(key, file.Get(SettingsFile::kSection, key, stored), field);
}
void ReadSetting(const ProfileText& file, const char* prefix, const char* stored,
                 PaysByGame& field) {
    for (size_t g = 0; g < kGames.size(); ++g)
        field.byGame[g] =
            file.Get(SettingsFile::kSection, prefix + std::string(kGames[g].key), stored);
}

template <class T>
void AddIfChanged(const char* key, const T& now, const T& before,
                  std::vector<ProfileEntry>& changed) {
    if (now != before)
        changed.push_back({key, StoredText(now)});
}
void AddIfChanged(const char* prefix, const PaysByGame& now, const PaysByGame& before,
                  std::vector<ProfileEntry>& changed) {
    for (size_t g = 0; g < kGames.size(); ++g)
        if (now.byGame[g] != before.byGame[g])
            changed.push_back({prefix + std::string(kGames[g].key), now.byGame[g]});
}

QString Shown(const std::string& path) {
    return QString::fromStdString(path);
}

} // namespace

void SettingsFile::ReadInto(GameSettings& settings) const {
    // Saves of this user's that were killed midway leave their temporary
    // file; the program holds its running-copy mark, so no save of ours is
    // under way.
    RemoveStaleSaveFiles(path_);
    const ProfileText file = ProfileText::Read(path_);
    refusedAtRead_ = ProfileStatus::Ok;
    if (file.Status() != ProfileStatus::Ok && file.Status() != ProfileStatus::Missing) {
        refusedAtRead_ = file.Status();
        qCWarning(logSettings).noquote()
            << "Ignoring the settings file" << Shown(path_) << "-"
            << DescribeProfileStatus(file.Status())
            << "- the game starts with the defaults and cannot save changes there";
    }
#define KESTREL_READ_SETTING(type, member, key, stored)                                            \
    ReadSetting(file, key, stored, settings.member);
    KESTREL_SETTINGS(KESTREL_READ_SETTING)
#undef KESTREL_READ_SETTING
}

bool SettingsFile::SaveChanges(const GameSettings& now, const GameSettings& atLoad) const {
    const GameSettings started = InPlayRange(atLoad);
    std::vector<ProfileEntry> changed;
#define KESTREL_CHANGED_SETTING(type, member, key, stored)                                         \
    AddIfChanged(key, now.member, started.member, changed);
    KESTREL_SETTINGS(KESTREL_CHANGED_SETTING)
#undef KESTREL_CHANGED_SETTING
    if (changed.empty())
        return true;
    // All changed keys in one replacement of the file: a run's changes reach
    // it all together or not at all.
    const ProfileStatus status = WriteProfileStrings(path_, kSection, changed, kSharedFileMode);
    if (status == ProfileStatus::Ok)
        return true;
    if (status == refusedAtRead_)
        return false; // told when the run started
    qCWarning(logSettings).noquote()
        << "Cannot save the settings to" << Shown(path_) << "-" << DescribeProfileStatus(status);
    return false;
}

} // namespace kestrel
