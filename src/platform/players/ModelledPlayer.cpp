// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/players/ModelledPlayer.h"

ModelledPlayer::ModelledPlayer(PlayerTraits traits, QObject* parent)
    : Player(parent), m_model(traits, [this](int position) { return entryAt(position); })
{
    // A zero-interval single-shot timer fires once the event loop runs again. Every restart before
    // then is merged into one changed(), so changed() is never emitted inside a call.
    m_notifyTimer.setSingleShot(true);
    m_notifyTimer.setInterval(0);
    connect(&m_notifyTimer, &QTimer::timeout, this, &Player::changed);
    m_fadeTimer.setInterval(FadeStepMs);
    connect(&m_fadeTimer, &QTimer::timeout, this, &ModelledPlayer::fadeStep);
}

void ModelledPlayer::notifyChanged()
{
    m_notifyTimer.start();
}

void ModelledPlayer::run(const PlayerModel::Actions& actions)
{
    // the model takes a command as done at once: what it shows dates from now
    m_changedAt = std::chrono::steady_clock::now();
    for (const PlayerAction& action : actions)
        carryOut(action);
    if (!actions.empty())
        actionsDone();
    notifyChanged();
}

void ModelledPlayer::report(const PlayerSnapshot& seen,
                            std::chrono::steady_clock::time_point heardAt)
{
    // The state from before is kept so that changedAt moves only when the report shows a new
    // status or entry. An action alone still notifies.
    const PlayerStatus statusBefore = m_model.status();
    const QueueEntry entryBefore = m_model.entry();
    const PlayerModel::Actions actions = m_model.observe(seen);
    for (const PlayerAction& action : actions)
        carryOut(action);
    if (!actions.empty())
        actionsDone();
    const bool moved = m_model.status() != statusBefore || m_model.entry() != entryBefore;
    if (moved)
        m_changedAt = heardAt;
    if (moved || !actions.empty())
        notifyChanged();
}

void ModelledPlayer::lost()
{
    // Any fade ends without putting the volume back, since the player it belonged to is gone.
    m_fadeTimer.stop();
    m_fadeVolume = -1;
    m_model.reset();
    m_changedAt = std::chrono::steady_clock::now();
    notifyChanged();
}

void ModelledPlayer::setTraits(PlayerTraits traits)
{
    m_model = PlayerModel(traits, [this](int position) { return entryAt(position); });
    notifyChanged();
}

void ModelledPlayer::play()
{
    endFade();
    run(m_model.play());
}

void ModelledPlayer::pause()
{
    endFade();
    run(m_model.pause());
}

// Putting the volume back first would let the music play loudly again for a moment before it
// stops.
void ModelledPlayer::stop()
{
    // the volume comes back only once the music is stopped
    run(m_model.stop());
    endFade();
}

void ModelledPlayer::next()
{
    endFade();
    run(m_model.next());
}

void ModelledPlayer::first()
{
    endFade();
    run(m_model.first());
}

void ModelledPlayer::stopAfterTrack()
{
    run(m_model.stopAfterTrack());
}

void ModelledPlayer::fadeStop()
{
    // A second fadeStop() during a fade is ignored, so the volume saved first is the one put back.
    if (m_fadeTimer.isActive())
        return;
    const std::optional<int> now = volume();
    // A player that is not playing, or that has no volume or a volume of zero, just stops.
    if (m_model.status() != PlayerStatus::Playing || !now || *now <= 0) {
        stop();
        return;
    }
    m_fadeVolume = *now;
    m_fadeClock.start();
    m_fadeTimer.start();
}

void ModelledPlayer::fadeStep()
{
    const qint64 elapsed = m_fadeClock.elapsed();
    if (m_fadeVolume < 0 || elapsed >= FadeDurationMs) {
        stop();
        return;
    }
    // The volume falls linearly from the saved value: with 80 saved and 500 ms gone, it is 80 ×
    // 1500 / 2000 = 60.
    setVolume(int(m_fadeVolume * (FadeDurationMs - elapsed) / FadeDurationMs));
}

void ModelledPlayer::endFade()
{
    m_fadeTimer.stop();
    if (m_fadeVolume < 0)
        return;
    // m_fadeVolume is cleared before setVolume() is called, so a call arriving during it does not
    // restore the volume twice.
    const int volume = m_fadeVolume;
    m_fadeVolume = -1;
    setVolume(volume);
}
