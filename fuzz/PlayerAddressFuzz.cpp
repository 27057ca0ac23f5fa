// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// The player as the user names it: the command line, the player choice, MPD's address in each
// of its forms and MPD_HOST/MPD_PORT. Any text is read or refused with a reason, and a password
// never shows in a message: with the password's letters and digits changed for others, every
// message and every name stays exactly as it was.
//
// Input: one byte for the form, then the password, the rest of the address and a word (an
// option, a scheme or MPD_PORT, by form), split at NUL.
#include "FuzzApplication.h"
#include "FuzzInput.h"
#include "dj/CommandLine.h"
#include "platform/players/Player.h"
#include "platform/players/PlayerChoice.h"
#include "platform/players/bridges/PlayerBridges.h"
#include "platform/players/mpd/MpdAddress.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

[[noreturn]] void fault()
{
    __builtin_trap();
}

// every letter and digit changed for another of its kind, everything else kept (white space
// too, which trimming takes away): text that reads the same way, but shows differently wherever
// a message quotes it
QString disguised(QString text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        const QChar other(char16_t(u ^ 1));
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u'a' + ((u - u'a') ^ 1)));
        else if (u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u'A' + ((u - u'A') ^ 1)));
        else if (u >= u'0' && u <= u'9')
            c = QChar(char16_t(u'0' + ((u - u'0') ^ 1)));
        else if (u >= 0x80 && !c.isSurrogate() && !c.isSpace() && !other.isSpace() &&
                 other.category() == c.category())
            c = other;
    }
    return text;
}

// what the user sees of a player named on the command line: the messages and the player's name
struct Outcome
{
    QString message;
    QString playerName;
    PlayerChoice::Kind kind = PlayerChoice::Kind::Automatic;
    QString scheme;
};

Outcome fromCommandLine(const QStringList& arguments)
{
    Outcome outcome;
    const CommandLine line = CommandLine::parse(arguments);
    if (!line.error.isEmpty()) {
        outcome.message = line.error;
        return outcome;
    }
    const std::optional<PlayerChoice> choice =
        PlayerChoice::fromOptionOrEnvironment(line.player, &outcome.message);
    if (!choice)
        return outcome;
    outcome.kind = choice->kind;
    outcome.scheme = choice->scheme;
    // an MPRIS player is a name on the session bus, which has no password
    if (choice->kind != PlayerChoice::Kind::Bridge || choice->scheme == u"mpris")
        return outcome;
    if (const std::unique_ptr<Player> player = PlayerBridges::create(*choice, &outcome.message))
        outcome.playerName = player->name();
    return outcome;
}

Outcome fromMpdVariables(const QString& host, const QString& port)
{
    Outcome outcome;
    if (const auto address = MpdAddress::fromMpdVariables(host, port, &outcome.message))
        outcome.playerName = address->toDisplayString();
    return outcome;
}

Outcome withPassword(quint8 form, const QString& password, const QString& rest, const QString& word)
{
    const QString uri = QStringLiteral("mpd://") + password + u'@' + rest;
    const QString host = password + u'@' + rest;
    switch (form % 6) {
    case 0:
        return fromCommandLine({QStringLiteral("--player"), uri});
    case 1:
        return fromCommandLine({QStringLiteral("--player=") + uri});
    case 2:
        return fromCommandLine({QStringLiteral("--player"), host});
    case 3:
        // a mistyped option
        return fromCommandLine({word + uri});
    case 4:
        // a mistyped scheme
        return fromCommandLine({QStringLiteral("--player"), word + QStringLiteral("://") + host});
    default:
        return fromMpdVariables(host, word);
    }
}

// Where the text around it leaves the password a password. In a URI it ends at the
// authority's last "@", so it holds no "/"; as MPD_HOST writes it, it ends at the first "@",
// unless "://" makes the text a URI after all.
bool isPasswordOf(quint8 form, const QString& password, const QString& word)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*\\z"));
    if (password.isEmpty() || password.contains(u'@'))
        return false;
    switch (form % 6) {
    case 2:
        return !password.contains(QStringLiteral("://"));
    case 3:
        return word.startsWith(QStringLiteral("--")) && word.endsWith(u'=') &&
               !password.contains(u'/');
    case 4:
        return scheme.match(word).hasMatch() && !password.contains(u'/');
    case 5:
        return true;
    default:
        return !password.contains(u'/');
    }
}

// the bridges by name; any other scheme is refused alike
QString bridgeOf(const Outcome& outcome)
{
    return outcome.scheme == u"mpd" || outcome.scheme == u"mpris" ? outcome.scheme
                                                                  : QStringLiteral("other");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // the choice is the command line's alone
    qunsetenv("MIXTALK_PLAYER");
    keepApplication<QCoreApplication>();
    if (size < 1)
        return 0;
    const quint8 form = data[0];
    const QList<QByteArray> fields = FuzzInput::fields(data + 1, size - 1, 3);
    const QString password = QString::fromUtf8(fields[0]);
    const QString rest = QString::fromUtf8(fields[1]);
    const QString word = QString::fromUtf8(fields[2]);

    // every reader on the text as it stands
    for (const QString& text : {rest, password + u'@' + rest}) {
        MpdAddress::fromText(text);
        MpdAddress::fromUri(text);
        MpdAddress::fromHostText(text);
        MpdAddress::fromMpdVariables(text, word);
        PlayerChoice::parse(text);
    }
    CommandLine::parse(
        QString::fromUtf8(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))
            .split(QChar(u'\0')));

    if (!isPasswordOf(form, password, word))
        return 0;
    const Outcome plain = withPassword(form, password, rest, word);
    const Outcome other = withPassword(form, disguised(password), rest, word);
    // a password that spells a bridge's name before a ":" makes another choice: no leak
    if (plain.kind != other.kind || bridgeOf(plain) != bridgeOf(other))
        return 0;
    if (plain.message != other.message || plain.playerName != other.playerName)
        fault(); // a message or a name shows the password
    return 0;
}
