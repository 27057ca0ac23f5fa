// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/DjFixture.h"
#include "support/CharacterManifests.h"

namespace {

// Writes a language file, a speech-engine file and a 128 by 128 Peedy character offering only
// RestPose under windows/ in the scratch folder. It returns the path of that windows directory,
// from which the fixture's WindowsTree is built.
QString makeWindowsTree(const TempFolder& folder)
{
    folder.write(QStringLiteral("windows/MSAgent/Intl/AGT0409.DLL"), "language=0409\n");
    folder.write(QStringLiteral("windows/LHsp/TV/tv_enua.dll"), "engine=espeak-ng\n");
    folder.write(QStringLiteral("windows/MSAgent/Chars/Peedy.acs"),
                 CharacterManifest(QStringLiteral("Peedy"), 128, 128));
    return folder.filePath(QStringLiteral("windows"));
}

} // namespace

// This works because folder is declared before windows and trace, so the scratch folder already
// exists when both are initialised.
DjFixture::DjFixture()
    : windows(makeWindowsTree(folder)), trace(folder.filePath(QStringLiteral("trace.txt")))
{}

// Reads through the settings store, while writeSetting puts the text straight into the in-memory
// registry under the same key, skipping the store.
QString DjFixture::readSetting(const QString& name) const
{
    return store.ReadValue(RootKey::HKEY_CURRENT_USER, SettingsStore::MixtalkKey, name);
}

void DjFixture::writeSetting(const QString& name, const QString& text)
{
    registry.setValue(RootKey::HKEY_CURRENT_USER, SettingsStore::MixtalkKey, name,
                      RegistryValue::fromText(text));
}

// Empty lines are dropped, and each kept line loses everything up to its first tab; for example,
// "120\tshow" becomes "show".
QStringList DjFixture::traceLines() const
{
    QStringList lines;
    for (const QString& line : QString::fromUtf8(folder.read(QStringLiteral("trace.txt")))
                                   .split(u'\n', Qt::SkipEmptyParts))
        lines.append(line.section(u'\t', 1)); // without the time stamp
    return lines;
}

// Both shorter overloads pass on to the three-argument one and fill the missing slot with the
// fixture's own member.
Services DjFixture::servicesWith(SettingsStore& otherStore, ControlPanel& otherPanel)
{
    return servicesWith(otherStore, otherPanel, agent);
}

Services DjFixture::servicesWith(AgentService& otherAgent)
{
    return servicesWith(store, panel, otherAgent);
}

Services DjFixture::servicesWith(SettingsStore& otherStore, ControlPanel& otherPanel,
                                 AgentService& otherAgent)
{
    return {otherStore,
            otherPanel,
            otherAgent,
            players,
            windows,
            desktop,
            clock,
            random,
            events,
            volume,
            RegisteredPlayerProgram()};
}
