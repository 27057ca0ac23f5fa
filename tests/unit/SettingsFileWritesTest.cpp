// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dj/LoadSettings.h"
#include "dj/ResetDefaults.h"
#include "platform/registry/HiveRegistry.h"
#include "settings/DjSettings.h"
#include "settings/SettingsKeys.h"
#include "support/DjFixture.h"
#include "support/FileRewrites.h"
#include "support/LibraryFiles.h"

#include <gtest/gtest.h>

// A save of many settings reaches the settings file in one rewrite that holds them all, so a
// program ended half-way leaves the old settings or the new ones, never a mix.
namespace {

class SettingsFileWritesTest : public ::testing::Test
{
protected:
    SettingsFileWritesTest()
    {
        LibraryFiles::useProgramFolder(f);
        f.shared.WindowsFolder = f.windows.windowsDirectory() + u'\\';
    }

    QString hivePath() const { return m_folder + QStringLiteral("/HKEY_CURRENT_USER.reg"); }
    // a setting as a later start reads it from the file
    QString stored(const char16_t* name) const
    {
        HiveRegistry later(m_folder);
        return SettingsStore(later).ReadValue(RootKey::HKEY_CURRENT_USER, SettingsStore::MixtalkKey,
                                              QString::fromUtf16(name));
    }
    void load()
    {
        f.shared.SettingsLoading = true;
        LoadSettings(f.shared, services);
        f.shared.SettingsLoading = false;
    }

    DjFixture f;
    const QString m_folder = f.folder.filePath(QStringLiteral("settings"));
    HiveRegistry hives{m_folder};
    SettingsStore store{hives};
    Services services = f.servicesWith(store);
};

// Deleting nothing but writing a placeholder creates the settings folder with no hive file in it,
// so this load runs as a first start with nothing stored yet.
TEST_F(SettingsFileWritesTest, AFirstStartWritesEveryDefaultInOneRewrite)
{
    f.folder.write(QStringLiteral("settings/.keep"), {});
    // The counter exists before the load, so the count covers every rewrite the load causes,
    // including any that writing the defaults one by one would add.
    FileRewrites rewrites(hivePath());
    load();
    EXPECT_EQ(rewrites.count(), 1);
    // Every key listed in SettingsKeys must come back from the file as its defaultText; the key
    // name is streamed so a failure says which setting was wrong.
    for (const SettingsKey& key : SettingsKeys)
        EXPECT_EQ(stored(key.name), QString::fromUtf16(key.defaultText))
            << QString::fromUtf16(key.name).toStdString();
}

TEST_F(SettingsFileWritesTest, TheSaveWritesEveryChangedValueInOneRewrite)
{
    // The load comes first so the file already holds values and the panel shows them; the save
    // below then has something to change.
    load();
    // every saved setting and the character's place change
    for (const SettingsKey& key : SettingsKeys) {
        // Only keys tied to a check box are flipped, each to the opposite of what the load left,
        // so every boxed setting differs from its stored value.
        if (key.box)
            f.panel.setChecked(*key.box, !f.panel.isChecked(*key.box));
    }
    // Unticking the random option and ticking the sequential one is what makes RandomOrSequential
    // read "Sequential" below.
    f.panel.setChecked(Control::RandomComments, false);
    f.panel.setChecked(Control::SequentialComments, true);
    f.panel.setText(Control::SizeFactor, QStringLiteral("2.5"));
    f.panel.setText(Control::MustTalkCount, QStringLiteral("4"));
    DjSettings& settings = f.shared.Settings;
    settings.AgentName = QStringLiteral("MERLIN");
    settings.VipName = QStringLiteral("Guest");
    settings.DjName = QStringLiteral("Merlin the Wise");
    settings.StationName = QStringLiteral("Radio Avalon");
    settings.ChancePercent = 40;
    settings.Language = QStringLiteral("Spanish (C0A)");
    // The character's position is saved as the Left and Top settings, checked as "321" and "123".
    f.shared.Character->setLeft(321);
    f.shared.Character->setTop(123);

    // Created after the load, so only the save's rewrites are counted and a single rewrite must
    // hold all of these changes.
    FileRewrites rewrites(hivePath());
    SaveSettings(f.shared, services);
    EXPECT_EQ(rewrites.count(), 1);

    for (const SettingsKey& key : SettingsKeys) {
        if (!key.box)
            continue;
        // A boxed setting is stored as "1" when ticked and "0" when not.
        EXPECT_EQ(stored(key.name), f.panel.isChecked(*key.box) ? u"1" : u"0")
            << QString::fromUtf16(key.name).toStdString();
    }
    // Each text setting's stored name and expected text; AgentScale and MaxTransWithoutDJ come
    // from the panel's text fields rather than from DjSettings.
    const std::pair<const char16_t*, const char*> texts[] = {
        {u"Agent", "MERLIN"},
        {u"VIP", "Guest"},
        {u"DJname", "Merlin the Wise"},
        {u"Station", "Radio Avalon"},
        {u"AgentChance%", "40"},
        {u"AgentScale", "2.5"},
        {u"MaxTransWithoutDJ", "4"},
        {u"RandomOrSequential", "Sequential"},
        {u"Language", "Spanish (C0A)"},
        {u"Left", "321"},
        {u"Top", "123"},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(stored(name), QString::fromUtf8(text)) << QString::fromUtf16(name).toStdString();
}

TEST_F(SettingsFileWritesTest, AResetToDefaultsIsOneRewrite)
{
    load();
    f.panel.setChecked(Control::CentreWhileTalking, true);
    f.panel.setChecked(Control::Invisible, true);
    f.panel.setText(Control::SizeFactor, QStringLiteral("3"));
    f.shared.Settings.VipName = QStringLiteral("Ann");
    f.shared.Settings.DjName = QStringLiteral("Someone");
    SaveSettings(f.shared, services);
    // Stops the test if the save did not reach the file: VIP would then still hold its default,
    // and the reset checks below would pass without proving anything.
    ASSERT_EQ(stored(u"VIP"), QStringLiteral("Ann"));

    FileRewrites rewrites(hivePath());
    // An empty returned string is what this reset gives when it succeeds here.
    EXPECT_EQ(ResetToDefaults(f.shared, services), QString());
    EXPECT_EQ(rewrites.count(), 1);
    // Each of these settings was changed and saved above, so matching SettingDefault shows the
    // reset rewrote it.
    for (const char16_t* name : {u"VIP", u"DJname", u"AgentScale", u"CentreAgent", u"Invisible"})
        EXPECT_EQ(stored(name), SettingDefault(name)) << QString::fromUtf16(name).toStdString();
}

} // namespace
