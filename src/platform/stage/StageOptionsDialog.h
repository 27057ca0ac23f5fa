// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/speech/SpeechEngine.h"
#include "platform/stage/StageOptions.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

// The character options window: speech output and balloon on or off, the voice that speaks
// (the character's own, espeak-ng or a Flite voice), its speed, pitch and volume, and a button that
// speaks a sample sentence with them, telling whether the sound reaches a sound output.
class StageOptionsDialog : public QDialog
{
    Q_OBJECT
public:
    StageOptionsDialog(const StageOptions& options, const VoiceSettings& voice,
                       SpeechEngine& speech, QWidget* parent = nullptr);
    ~StageOptionsDialog() override;

    // as the controls show them now
    StageOptions options() const;
    void testVoice();

    static QString sampleSentence();

    QCheckBox* speechOutput;
    QCheckBox* balloon;
    QComboBox* voice;
    QSlider* speed;
    QSlider* pitch;
    QSlider* volume;
    QPushButton* testButton;
    QLabel* soundStatus;

protected:
    bool event(QEvent* event) override;

private:
    void showSoundStatus();

    VoiceSettings m_voice;
    SpeechEngine& m_speech;
    std::shared_ptr<SpeechPlayback> m_sample;
};
