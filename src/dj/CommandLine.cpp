// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dj/CommandLine.h"

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine result;
    QStringList words;
    // An index loop rather than a range loop, so "--player" can consume the following argument.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& word = arguments.at(i);
        // Short options match exactly and are tested before the "--" test. Any other single-dash
        // word, such as "-x", becomes part of the VIP name.
        if (word == u"-h") {
            result.help = true;
        } else if (word == u"-V") {
            result.version = true;
        } else if (!word.startsWith(QStringLiteral("--"))) {
            words.append(word);
        } else if (word == u"--help") {
            result.help = true;
        } else if (word == u"--version") {
            result.version = true;
        } else if (word == u"--player" && i + 1 < arguments.size()) {
            result.player = arguments.at(++i);
        } else if (word.startsWith(QStringLiteral("--player="))) {
            // mid(9) skips the nine characters of "--player=", so "--player=none" gives "none".
            // "--player=" alone gives an empty player without an error.
            result.player = word.mid(9);
        } else if (word == u"--player") {
            // Reached only when "--player" is the last argument.
            result.error = QStringLiteral("--player needs a player, such as mpd://localhost:6600");
        } else {
            // named without its value, which may hold a player's password
            result.error = QStringLiteral("unknown option %1").arg(word.section(u'=', 0, 0));
        }
    }
    // Words are joined with single blanks and then trimmed, so "Ann" and "Lee" give "Ann Lee".
    result.vipName = words.join(u' ').trimmed();
    return result;
}

QString CommandLine::usage()
{
    return QStringLiteral(
        "Usage: mixtalk [--player URI] [-h|--help] [-V|--version] [VIP name]\n"
        "A talking DJ: between songs an animated character talks about the music.\n"
        "\n"
        "  --player URI  the player to follow: mpd://[password@]host[:port],\n"
        "                mpd:///path/to/socket, [password@]host:port (as MPD_HOST),\n"
        "                mpris:NAME (a desktop player such as audacious or mpv),\n"
        "                mpris: (the first on the session bus) or none. Without it:\n"
        "                MPD as MPD_HOST and MPD_PORT say, else the first MPRIS player\n"
        "  -h, --help    show this text\n"
        "  -V, --version show the version\n"
        "  VIP name      the name the DJ uses for you (#VIP in comments)\n");
}
