// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "agent/Greeting.h"

#include "agent/AgentService.h"
#include "agent/Appearance.h"
#include "common/Clock.h"
#include "common/Desktop.h"
#include "common/EventPump.h"
#include "common/ProgramIdentity.h"
#include "common/Services.h"
#include "common/WaitCursor.h"
#include "common/WaveVolume.h"
#include "dj/Module1.h"
#include "panel/ControlPanel.h"
#include "settings/DjSettings.h"

#include <QStringList>
#include <optional>
#include <utility>

namespace {

constexpr quint32 UsEnglish = 1033;
constexpr quint32 FullVolume = 0xFFFFFFFF;
constexpr int SpeechLimitMs = 11000;
constexpr int AfterSpeechMs = 500;

// Raises the wave volume to full and puts the saved volume back, also when an error
// ends the greeting early.
class LoudVolume
{
public:
    // raise false: the volume is left alone
    LoudVolume(WaveVolume& volume, bool raise) : m_volume(volume)
    {
        const std::optional<quint32> present = raise ? volume.volume() : std::nullopt;
        m_raised = present.has_value();
        m_saved = present.value_or(0);
        if (m_raised)
            m_volume.setVolume(FullVolume);
    }
    ~LoudVolume() { restore(); }
    LoudVolume(const LoudVolume&) = delete;
    LoudVolume& operator=(const LoudVolume&) = delete;

    void restore()
    {
        if (std::exchange(m_raised, false))
            m_volume.setVolume(m_saved);
    }

private:
    WaveVolume& m_volume;
    bool m_raised = false;
    quint32 m_saved = 0;
};

} // namespace

QString GreetingText()
{
    const QStringList version = ProgramIdentity::VersionText.split(u'.');
    return QStringLiteral("Mixtalk version %1.%2 from Corvid Softworks is On Line")
        .arg(version.value(0).toInt())
        .arg(version.value(1).toInt());
}

void SayGreeting(Module1& shared, Services& services)
{
    if (!shared.Character)
        return;
    const WaitCursor hourglass(services.desktop);
    ApplyAgentSize(shared, services);
    LoudVolume loud(services.volume, shared.Settings.WaveVolUp);
    if (services.panel.isChecked(Control::CentreWhileTalking))
        CentreCharacter(shared, services);
    shared.Character->setLanguageId(UsEnglish);
    shared.Character->show(true);
    shared.LastRequest = shared.Character->speak(GreetingText());

    // a talk started meanwhile replaces LastRequest, and the wait follows it
    services.events.waitUntil(
        [&shared] { return !shared.LastRequest || shared.LastRequest->status() == 0; },
        SpeechLimitMs);
    services.clock.sleep(AfterSpeechMs);

    loud.restore();
    if (shared.Character) {
        if (!services.panel.isChecked(Control::AlwaysVisible))
            shared.Character->hide(true);
        shared.Character->setLanguageId(LanguageIdOf(shared.Settings.Language));
    }
}

void Picture1_Click(Module1& shared, Services& services)
{
    if (shared.Character) {
        shared.Character->show(false);
        shared.Character->speak(QStringLiteral("Hello, and GoodBye"));
        shared.Character->hide(false);
    }
    services.desktop.setWaitCursor(false);
    services.desktop.showCursor(true);
}
