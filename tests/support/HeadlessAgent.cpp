// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/HeadlessAgent.h"

#include "common/RuntimeError.h"
#include "common/WindowsFiles.h"
#include "platform/stage/CharacterManifest.h"

namespace {

// Every request handed out by the headless character reports status 0, the same value for every
// operation, so there is no pending state for a caller to poll.
class CompletedRequest : public AgentRequest
{
public:
    int status() const override { return 0; }
};

// Each call makes a new request under shared ownership, so a caller may keep or drop it freely.
AgentRequestPtr completed()
{
    return std::make_shared<CompletedRequest>();
}

} // namespace

// Keeps in memory the position, size and animations it is given and writes one trace line per
// operation into the agent's shared trace. The position starts at 0,0, while the size and the
// animation list come from the manifest.
class HeadlessAgent::Character : public AgentCharacter
{
public:
    // Only a reference to the trace is kept, so the trace must outlive every character made from
    // it.
    Character(const CharacterManifest& manifest, AgentTrace& trace)
        : m_trace(trace), m_width(manifest.width), m_height(manifest.height),
          m_animations(manifest.animationNames())
    {}

    // The argument is recorded as "1" for a fast show and "0" otherwise, e.g. show(true) traces
    // Show with "1".
    AgentRequestPtr show(bool fast) override { return traced(u"Show", fast ? u"1" : u"0"); }
    AgentRequestPtr hide(bool fast) override { return traced(u"Hide", fast ? u"1" : u"0"); }
    AgentRequestPtr speak(const QString& text) override { return traced(u"Speak", text); }
    AgentRequestPtr play(const QString& animation) override { return traced(u"Play", animation); }
    // Stop is traced with an empty argument, and the request it makes is dropped.
    void stop() override { traced(u"Stop", u""); }
    qint16 left() const override { return m_left; }
    qint16 top() const override { return m_top; }
    // Each coordinate setter traces the whole position. For example, setLeft(10) with top at 20
    // records Move "10 20", so moving both coordinates gives two Move lines, the first still
    // carrying the old top.
    void setLeft(qint16 left) override
    {
        m_left = left;
        traceMove();
    }
    void setTop(qint16 top) override
    {
        m_top = top;
        traceMove();
    }
    qint16 width() const override { return m_width; }
    qint16 height() const override { return m_height; }
    // Width and height are traced together as Size "width height", one line per setter call.
    void setWidth(qint16 width) override
    {
        m_width = width;
        traceSize();
    }
    void setHeight(qint16 height) override
    {
        m_height = height;
        traceSize();
    }
    // The language is only traced, not kept, since nothing here reads it back.
    void setLanguageId(quint32 languageId) override
    {
        m_trace.record(QStringLiteral("LanguageID"), QString::number(languageId));
    }
    QStringList animationNames() const override { return m_animations; }

private:
    // Records the operation first and then hands back a request that is already complete.
    AgentRequestPtr traced(QStringView operation, QStringView arguments)
    {
        m_trace.record(operation.toString(), arguments.toString());
        return completed();
    }
    void traceMove()
    {
        m_trace.record(QStringLiteral("Move"), QStringLiteral("%1 %2").arg(m_left).arg(m_top));
    }
    void traceSize()
    {
        m_trace.record(QStringLiteral("Size"), QStringLiteral("%1 %2").arg(m_width).arg(m_height));
    }

    AgentTrace& m_trace;
    qint16 m_left = 0;
    qint16 m_top = 0;
    qint16 m_width;
    qint16 m_height;
    QStringList m_animations;
};

HeadlessAgent::HeadlessAgent(const WindowsFiles& windows, AgentTrace& trace)
    : m_windows(windows), m_trace(trace)
{}

HeadlessAgent::~HeadlessAgent() = default;

// The character file is looked for as a Windows path under the windows directory's MSAgent\Chars,
// and resolve() maps it to a host path. An empty host path means the file is absent, and the error
// then names the folder with forward slashes.
void HeadlessAgent::load(const QString& characterId, const QString& fileName)
{
    const QString charsFolder = m_windows.windowsDirectory() + QStringLiteral("\\MSAgent\\Chars");
    const QString hostPath = m_windows.resolve(charsFolder + u'\\' + fileName);
    if (hostPath.isEmpty())
        throw RuntimeError(ErrorNumber::FileNotFound,
                           QStringLiteral("The character file %1 was not found in %2")
                               .arg(fileName, QString(charsFolder).replace(u'\\', u'/')));
    // the program's own reader: a file it refuses is refused here too
    const CharacterManifest manifest = CharacterManifest::read(hostPath);
    // Ids are upper-cased so that lookups ignore case. Loading an id that is already loaded
    // replaces and destroys the earlier character.
    m_characters[characterId.toUpper()] = std::make_unique<Character>(manifest, m_trace);
    // The trace keeps the id as the caller spelled it, not the upper-cased key.
    m_trace.record(QStringLiteral("Load"), characterId);
}

AgentCharacter& HeadlessAgent::item(const QString& characterId)
{
    // "peedy" and "Peedy" both find the character loaded as "PEEDY".
    const auto found = m_characters.find(characterId.toUpper());
    if (found == m_characters.end())
        throw RuntimeError(ErrorNumber::FileNotFound,
                           QStringLiteral("No character %1 is loaded").arg(characterId));
    // The map owns the character, so the reference lasts only until the id is unloaded or loaded
    // again.
    return *found->second;
}

void HeadlessAgent::unload(const QString& characterId)
{
    // Unloading an id that is not loaded erases nothing and traces nothing.
    if (m_characters.erase(characterId.toUpper()) > 0)
        m_trace.record(QStringLiteral("Unload"), characterId);
}
