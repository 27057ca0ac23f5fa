// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dj/Startup.h"
#include "agent/CharacterPlace.h"
#include "dj/LoadSettings.h"

#include "agent/AgentService.h"
#include "agent/Appearance.h"
#include "agent/Greeting.h"
#include "agent/LanguageList.h"
#include "common/Clock.h"
#include "common/Desktop.h"
#include "common/RandomSource.h"
#include "common/RuntimeError.h"
#include "common/Services.h"
#include "common/WaitCursor.h"
#include "dj/CharacterList.h"
#include "dj/Module1.h"
#include "dj/Prerequisites.h"
#include "dj/StartupWindows.h"
#include "library/CommentsLoader.h"
#include "panel/ControlPanel.h"
#include "player/PlayerCommands.h"
#include "player/WinampLink.h"
#include "settings/DjSettings.h"
#include "settings/SettingsStore.h"

namespace Startup {

namespace {

// Writes go through the key with a trailing backslash, while reads use MixtalkKey as it stands.
const QString WriteKey = SettingsStore::MixtalkKey + u'\\';

void recordIdentity(SettingsStore& store)
{
    SettingsStore::Batch batch(store);
    // Writes a value only when the stored text differs, so an unchanged identity causes no write.
    const auto keep = [&store](const QString& name, const QString& text) {
        if (store.ReadValue(RootKey::HKEY_LOCAL_MACHINE, SettingsStore::MixtalkKey, name) != text)
            store.WriteValue(RootKey::HKEY_LOCAL_MACHINE, WriteKey, name, REG_SZ, text);
    };
    keep(QStringLiteral("About"), AboutNotice);
    keep(QStringLiteral("Version"), VersionText);
}

// With the player already running there is no greeting: the character just takes its place.
void showCharacterBesidePlayer(Module1& shared, Services& services)
{
    // Shows nothing unless AlwaysVisible is checked and a character is loaded.
    if (!services.panel.isChecked(Control::AlwaysVisible) || !shared.Character)
        return;
    ApplyAgentSize(shared, shared.Settings, services);
    if (services.panel.isChecked(Control::CentreWhileTalking))
        CentreCharacter(shared, services);
    shared.Character->show(true);
    shared.Character->speak(QStringLiteral("\\Chr=Normal\\"));
    // gives the character its second on screen before the rest of start-up
    services.clock.sleep(1000);
}

Outcome run(Module1& shared, Services& services, StartupWindows& windows)
{
    // Seeds from the milliseconds since midnight, so each start draws a different sequence.
    services.random.seed(unsigned(services.clock.timeOfDay().msecsSinceStartOfDay()));
    // Set before anything fills controls; while it is true, Combo1_Click and SaveSettings return
    // early.
    shared.SettingsLoading = true;
    recordIdentity(services.store);

    // Must be set before Run, which looks for each file under this folder.
    shared.WindowsFolder = Prerequisites::GetWindowsFolder(services.windows);
    const Prerequisites::Check check =
        Prerequisites::Run(services.store, services.windows, shared.WindowsFolder,
                           WinampLink(shared, services.players).IsRunning());
    shared.WinampPath = check.WinampPath;
    // Main catches this and shows it in the information window. The wait cursor below is not yet
    // active.
    if (!check.MissingList.isEmpty())
        throw RuntimeError(ErrorNumber::MissingPrerequisites,
                           QStringLiteral("\r\n") + check.MissingList);

    const WaitCursor hourglass(services.desktop);
    windows.loadMainWindow();
    shared.Song.PreviousArtist.clear();
    shared.Song.PreviousTitle.clear();
    shared.DjActive = true;
    shared.Pick.HistoryPos = 0;
    shared.Song.StopRequested = false;

    LoadSettings(shared, services);
    LoadComments(shared, shared, shared.Settings, services);
    // Clears indices 1 through History and leaves index 0 as it was. A History of zero or less
    // clears nothing.
    for (int i = 1; i <= shared.Settings.History; ++i)
        shared.Pick.HistoryRing[size_t(i)] = 0;
    windows.selectFirstTab();
    if (!shared.Comments.CommentsLoaded)
        UseNoComments(shared, shared.Settings, services);
    // A VIP name on the command line, trimmed, replaces the stored one for this run.
    if (!shared.CommandLine.trimmed().isEmpty())
        shared.Settings.VipName = shared.CommandLine.trimmed();
    services.panel.setText(Control::VipName, shared.Settings.VipName);

    // Centres first so the stored position can override it. The main window is placed only once
    // the character's place is final.
    CentreCharacter(shared, services);
    LoadAgentPosition(shared, shared.Settings, services);
    windows.placeMainWindowClearOfCharacter();

    WinampLink winamp(shared, services.players);
    // The greeting is said only when the player is not yet running.
    if (!winamp.IsRunning()) {
        SayGreeting(shared, shared.Settings, services);
    } else {
        showCharacterBesidePlayer(shared, services);
    }
    // the greeting lets events run, and the user may have closed the window meanwhile
    if (windows.mainWindowUnloaded())
        return Outcome::Closed;

    // The error text may be empty, which warn takes as no warning.
    windows.warn(OpenPlayerAtStart(shared, services).error);
    if (windows.mainWindowUnloaded())
        return Outcome::Closed;

    // Filled last. While SettingsLoading is true, selecting the stored entry does not switch
    // characters.
    FillCharacterList(shared, services);
    FillLanguageList(shared, shared, services);
    return Outcome::Running;
}

} // namespace

QString ErrorMessage(qint32 number, const QString& description)
{
    // A negative number brings its own minus sign: 5 gives "Error  5 text" and -1 gives "Error -1
    // text".
    const QString sign = number < 0 ? QString() : QStringLiteral(" ");
    return QStringLiteral("Error ") + sign + QString::number(number) + u' ' + description;
}

Outcome Main(Module1& shared, Services& services, StartupWindows& windows)
{
    // Only RuntimeError becomes Failed; any other exception propagates out of Main.
    try {
        return run(shared, services, windows);
    } catch (const RuntimeError& error) {
        // The tray icon is removed and the cursor restored before the modal information window,
        // which ends the program when it closes.
        windows.removeTrayIcon();
        services.desktop.setWaitCursor(false);
        services.desktop.showCursor(true);
        windows.showInformation(ErrorMessage(error.number(), error.description()));
        return Outcome::Failed;
    }
}

} // namespace Startup
