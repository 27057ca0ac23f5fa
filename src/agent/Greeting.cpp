// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "agent/Greeting.h"

#include "agent/AgentService.h"
#include "agent/Appearance.h"
#include "agent/Stage.h"
#include "common/Clock.h"
#include "common/Desktop.h"
#include "common/EventPump.h"
#include "common/ProgramIdentity.h"
#include "common/Services.h"
#include "common/WaitCursor.h"
#include "common/WaveVolume.h"
#include "panel/ControlPanel.h"
#include "settings/DjSettings.h"

#include <QStringList>
#include <optional>
#include <utility>

namespace {

constexpr quint32 UsEnglish = 1033;
constexpr quint32 FullVolume = 0xFFFFFFFF;
// With the 500 ms pause after it, a speech request that never reaches status 0 holds SayGreeting
// for about 11.5 seconds in all.
constexpr std::chrono::milliseconds SpeechLimit{11000};
constexpr int AfterSpeechMs = 500;

// Raises the wave volume to full and puts the saved volume back, also when an error
// ends the greeting early.
class LoudVolume
{
public:
    // raise false: the volume is left alone
    LoudVolume(WaveVolume& volume, bool raise) : m_volume(volume)
    {
        // When raise is false or volume() answers nothing, m_raised stays false, and neither the
        // constructor nor restore touches the volume.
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
        // exchange clears m_raised before the volume is set back. The explicit restore in
        // SayGreeting and the later destructor call therefore restore it only once.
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
    // Missing or non-numeric parts become 0: a VersionText of "3" gives "3.0", and "2.7.1" gives
    // "2.7".
    const QStringList version = ProgramIdentity::VersionText.split(u'.');
    return QStringLiteral("Mixtalk version %1.%2 from Corvid Softworks is On Line")
        .arg(version.value(0).toInt())
        .arg(version.value(1).toInt());
}

void SayGreeting(Stage& stage, const DjSettings& settings, Services& services)
{
    if (!stage.Character)
        return;
    const WaitCursor hourglass(services.desktop);
    // Size and centring are applied before show(true), so the character appears already sized and
    // placed.
    ApplyAgentSize(stage, settings, services);
    LoudVolume loud(services.volume, settings.WaveVolUp);
    if (services.panel.isChecked(Control::CentreWhileTalking))
        CentreCharacter(stage, services);
    // The greeting is always spoken with this language id. The settings' own language id is given
    // back at the end.
    stage.Character->setLanguageId(UsEnglish);
    stage.Character->show(true);
    // Storing the request in LastRequest lets the wait below follow it. It also lets a talk
    // started during the wait take over.
    stage.LastRequest = stage.Character->speak(GreetingText());

    // a talk started meanwhile replaces LastRequest, and the wait follows it
    services.events.waitUntil(
        [&stage] { return !stage.LastRequest || stage.LastRequest->status() == 0; }, SpeechLimit);
    // The pause comes after the wait, whether the speech ended or the limit ran out.
    services.clock.sleep(AfterSpeechMs);

    // The volume is set back before the character hides. The destructor would also do this if an
    // error ended the greeting earlier.
    loud.restore();
    // Character is read again because events ran during the wait, and a handler may have cleared
    // or replaced it.
    if (stage.Character) {
        if (!services.panel.isChecked(Control::AlwaysVisible))
            stage.Character->hide(true);
        stage.Character->setLanguageId(LanguageIdOf(settings.Language));
    }
}

void Picture1_Click(Stage& stage, Services& services)
{
    if (stage.Character) {
        stage.Character->show(false);
        // The request is not stored in LastRequest, so a SayGreeting wait under way keeps
        // following its own request.
        stage.Character->speak(QStringLiteral("Hello, and GoodBye"));
        stage.Character->hide(false);
    }
    // The pointer is reset even when there is no character.
    services.desktop.setWaitCursor(false);
    services.desktop.showCursor(true);
}
