// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a fuzz target over the files of its corpus (or over single files, such as a crash the
// fuzzer wrote), so every build replays what the fuzzer found without needing a fuzzing
// compiler. An input that runs longer than the time limit fails the replay, as the fuzzer's
// -timeout would: a hang found once stays found. MIXTALK_FUZZ_TIMEOUT sets the limit in seconds.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// far above what any input of the corpus takes, also under the sanitizers on a busy machine
constexpr unsigned DefaultTimeLimitSeconds = 25;

char g_input[4096];

void onTimeLimit(int)
{
    constexpr char message[] = "input ran out of time: ";
    (void)!::write(STDERR_FILENO, message, sizeof message - 1);
    (void)!::write(STDERR_FILENO, g_input, std::strlen(g_input));
    (void)!::write(STDERR_FILENO, "\n", 1);
    ::_exit(1);
}

bool replay(const QString& path, unsigned limitSeconds)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    std::snprintf(g_input, sizeof g_input, "%s", qPrintable(path));
    ::alarm(limitSeconds);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()),
                           size_t(bytes.size()));
    ::alarm(0);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    bool ok = false;
    const unsigned given = qEnvironmentVariableIntValue("MIXTALK_FUZZ_TIMEOUT", &ok);
    const unsigned limitSeconds = ok && given > 0 ? given : DefaultTimeLimitSeconds;
    std::signal(SIGALRM, onTimeLimit);

    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        QStringList paths{argument};
        if (QFileInfo(argument).isDir()) {
            const QDir folder(argument);
            paths.clear();
            for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
                paths.append(folder.filePath(name));
        }
        for (const QString& path : paths) {
            if (!replay(path, limitSeconds))
                return 1;
            ++inputs;
        }
    }
    std::printf("replayed %d inputs\n", inputs);
    return inputs > 0 ? 0 : 1;
}
