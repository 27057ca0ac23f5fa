// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/StageAgent.h"

#include "common/RuntimeError.h"
#include "common/WindowsFiles.h"
#include "platform/stage/AgentTrace.h"
#include "platform/stage/CharacterFile.h"
#include "platform/stage/StageCharacter.h"
#include "platform/stage/StageOptionsDialog.h"

// The options are read from optionsFile once, here; setOptions writes them back.
StageAgent::StageAgent(const WindowsFiles& windows, AgentTrace& trace, SpeechEngine& speech,
                       QString optionsFile, QObject* parent)
    : QObject(parent), m_windows(windows), m_trace(trace), m_speech(speech),
      m_optionsFile(std::move(optionsFile)), m_options(StageOptions::load(m_optionsFile))
{}

StageAgent::~StageAgent()
{
    // m_propertySheet is a QPointer, so it is already null once the dialog has deleted itself on
    // close.
    delete m_propertySheet;
}

void StageAgent::load(const QString& characterId, const QString& fileName)
{
    const QString charsFolder = m_windows.windowsDirectory() + QStringLiteral("\\MSAgent\\Chars");
    // The file is looked up in the Chars folder of the windows tree. An empty resolved path means
    // it is missing, and the message shows that folder with forward slashes.
    const QString hostPath = m_windows.resolve(charsFolder + u'\\' + fileName);
    if (hostPath.isEmpty())
        throw RuntimeError(ErrorNumber::FileNotFound,
                           QStringLiteral("The character file %1 was not found in %2")
                               .arg(fileName, QString(charsFolder).replace(u'\\', u'/')));
    // The character is built before anything goes into the map. If loading throws, the map is left
    // unchanged.
    auto character = std::make_unique<StageCharacter>(CharacterFile::load(hostPath), m_trace,
                                                      m_speech, m_windows, m_options);
    QObject::connect(character.get(), &StageCharacter::contextMenuRequested, this,
                     &StageAgent::contextMenuRequested);
    // Ids are kept upper-cased so lookups ignore letter case. Loading under an id already in use
    // destroys the character held there.
    m_characters[characterId.toUpper()] = std::move(character);
    // Remembered so the options window can take its sample voice from the most recently loaded
    // character.
    m_lastLoaded = characterId.toUpper();
    m_trace.record(QStringLiteral("Load"), characterId);
}

AgentCharacter& StageAgent::item(const QString& characterId)
{
    StageCharacter* found = character(characterId);
    if (!found)
        throw RuntimeError(ErrorNumber::FileNotFound,
                           QStringLiteral("No character %1 is loaded").arg(characterId));
    return *found;
}

StageCharacter* StageAgent::character(const QString& characterId) const
{
    // This uses the same upper-casing as load, so "a1" and "A1" find the same character.
    const auto found = m_characters.find(characterId.toUpper());
    return found == m_characters.end() ? nullptr : found->second.get();
}

void StageAgent::unload(const QString& characterId)
{
    // Only an id that was loaded is traced. Erasing destroys the character, which completes its
    // waiting requests.
    if (m_characters.erase(characterId.toUpper()) > 0)
        m_trace.record(QStringLiteral("Unload"), characterId);
}

void StageAgent::setOptions(const StageOptions& options)
{
    m_options = options;
    // The options are saved at once. Then each character hides its balloon if needed and prepares
    // its queued speech again for the new voice.
    m_options.save(m_optionsFile);
    for (const auto& [id, character] : m_characters)
        character->optionsChanged();
}

StageOptionsDialog* StageAgent::propertySheet() const
{
    return m_propertySheet;
}

void StageAgent::showPropertySheet()
{
    // There is one options window at a time; while it is open, another call only raises it.
    if (!m_propertySheet) {
        VoiceSettings voice;
        // The last loaded id may since have been unloaded. In that case the first character in id
        // order is used, or default VoiceSettings when none is loaded.
        if (const StageCharacter* last = character(m_lastLoaded))
            voice = last->baseVoice();
        else if (!m_characters.empty())
            voice = m_characters.begin()->second->baseVoice();
        m_propertySheet = new StageOptionsDialog(m_options, voice, m_speech);
        m_propertySheet->setAttribute(Qt::WA_DeleteOnClose);
        // Accepting applies and saves the window's options. The lambda reads them from the dialog,
        // which still exists when the signal is sent.
        QObject::connect(m_propertySheet, &QDialog::accepted, this,
                         [this] { setOptions(m_propertySheet->options()); });
    }
    m_propertySheet->show();
    m_propertySheet->raise();
    m_propertySheet->activateWindow();
}
