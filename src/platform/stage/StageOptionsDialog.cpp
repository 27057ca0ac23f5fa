// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/StageOptionsDialog.h"

#include "platform/speech/FliteSynthesiser.h"
#include "platform/speech/SpeechScript.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The page step is twice the single step, so the speed slider moves 5 per arrow key and 10 per
// page key.
QSlider* slider(int low, int high, int value, int step)
{
    auto* result = new QSlider(Qt::Horizontal);
    result->setRange(low, high);
    result->setSingleStep(step);
    result->setPageStep(step * 2);
    result->setValue(value);
    result->setMinimumWidth(180);
    return result;
}

// a slider with its value written beside it; signed: positive values get a "+"
QWidget* withValue(QSlider* control, const QString& format, bool isSigned = false)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(48);
    // With isSigned, 15 shows as +15 while -10 and 0 show unchanged; the result fills the format,
    // so speed 150 shows as 150 %.
    const auto show = [label, format, isSigned](int value) {
        label->setText(format.arg(isSigned && value > 0 ? QStringLiteral("+%1").arg(value)
                                                        : QString::number(value)));
    };
    show(control->value());
    // The label is the context object, so the connection ends with the label.
    QObject::connect(control, &QSlider::valueChanged, label, show);
    layout->addWidget(control, 1);
    layout->addWidget(label);
    return row;
}

// the character's own voice first, then espeak-ng and each Flite voice
QComboBox* voiceChoice(const QString& chosen)
{
    auto* result = new QComboBox;
    // Each item's data is the value StageOptions::voice takes for it, an empty string for the
    // character's own, and options() reads it back from there.
    result->addItem(QStringLiteral("The character's own"), QString());
    result->addItem(StageOptions::espeakNgVoice(), StageOptions::espeakNgVoice());
    for (const QString& name : FliteSynthesiser::voiceNames())
        result->addItem(QStringLiteral("Flite %1").arg(name), name);
    // findData gives -1 for a name not in the list, which falls back to the first item, the
    // character's own voice.
    result->setCurrentIndex(std::max(0, result->findData(chosen)));
    result->setToolTip(QStringLiteral("Flite speaks English only: other languages keep "
                                      "espeak-ng"));
    return result;
}

} // namespace

StageOptionsDialog::StageOptionsDialog(const StageOptions& options, const VoiceSettings& voice,
                                       SpeechEngine& speech, QWidget* parent)
    : QDialog(parent), m_voice(voice), m_speech(speech)
{
    setWindowTitle(QStringLiteral("Character Options"));
    speechOutput = new QCheckBox(QStringLiteral("&Speech output"));
    speechOutput->setChecked(options.speechOutput);
    speechOutput->setToolTip(QStringLiteral("When unchecked, the character's words are only "
                                            "shown in its balloon"));
    balloon = new QCheckBox(QStringLiteral("Speech &balloon"));
    balloon->setChecked(options.balloon);
    // The parameter named voice hides the member of the same name, so the member is reached
    // through this.
    this->voice = voiceChoice(options.voice);
    speed = slider(50, 200, options.speedPercent, 5);
    pitch = slider(-50, 50, options.pitchOffset, 5);
    volume = slider(0, 200, options.volume, 10);
    testButton = new QPushButton(QStringLiteral("&Test voice"));
    soundStatus = new QLabel;
    soundStatus->setTextFormat(Qt::PlainText);
    soundStatus->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(speechOutput);
    form->addRow(balloon);
    form->addRow(QStringLiteral("V&oice:"), this->voice);
    form->addRow(QStringLiteral("S&peed:"), withValue(speed, QStringLiteral("%1 %")));
    form->addRow(QStringLiteral("P&itch:"), withValue(pitch, QStringLiteral("%1"), true));
    form->addRow(QStringLiteral("&Volume:"), withValue(volume, QStringLiteral("%1 %")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    auto* testRow = new QHBoxLayout;
    testRow->addWidget(testButton);
    testRow->addStretch(1);
    layout->addLayout(testRow);
    layout->addWidget(soundStatus);
    layout->addWidget(buttons);

    QObject::connect(testButton, &QPushButton::clicked, this, &StageOptionsDialog::testVoice);
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Closing the dialog in any way releases the sample's playback, and with it the connection to
    // showSoundStatus.
    QObject::connect(this, &QDialog::finished, this, [this] { m_sample.reset(); });
}

StageOptionsDialog::~StageOptionsDialog() = default;

bool StageOptionsDialog::event(QEvent* event)
{
    // The base class handles the event first, so the layout has done its work before its height is
    // measured.
    const bool handled = QDialog::event(event);
    // A window does not grow by itself for a word-wrapped text that needs more lines: without
    // this the status text would squeeze the controls above it.
    if (event->type() == QEvent::LayoutRequest && layout()) {
        const int needed = layout()->totalHeightForWidth(width());
        // The window only grows here: the minimum height and the height are raised to what the
        // layout needs at the present width, never lowered.
        if (needed > minimumHeight())
            setMinimumHeight(needed);
        if (height() < needed)
            resize(width(), needed);
    }
    return handled;
}

// The sliders' ranges match the ones load clamps to, so the result needs no clamping.
StageOptions StageOptionsDialog::options() const
{
    StageOptions result;
    result.speechOutput = speechOutput->isChecked();
    result.balloon = balloon->isChecked();
    result.speedPercent = speed->value();
    result.pitchOffset = pitch->value();
    result.volume = volume->value();
    result.voice = voice->currentData().toString();
    return result;
}

QString StageOptionsDialog::sampleSentence()
{
    return QStringLiteral("Hello! This is how I sound when I talk about your music.");
}

void StageOptionsDialog::testVoice()
{
    // synthesised on the engine's thread, so the window never waits for the synthesiser
    m_sample = m_speech.speak(
        m_speech.prepare(SpeechScript::parse(sampleSentence()), options().apply(m_voice)), nullptr);
    // The status is shown once at once and again when the sample finishes playing, so it reflects
    // the engine's audibility after playback.
    QObject::connect(m_sample.get(), &SpeechPlayback::finished, this,
                     &StageOptionsDialog::showSoundStatus);
    showSoundStatus();
}

void StageOptionsDialog::showSoundStatus()
{
    // The checkbox is read at each call, so turning speech output off explains silence before the
    // engine's output is considered.
    if (!speechOutput->isChecked())
        soundStatus->setText(QStringLiteral("Speech output is off: the character's words are "
                                            "shown in its balloon and not heard."));
    else if (m_speech.isAudible())
        soundStatus->setText(QStringLiteral("The voice plays through the sound server. If you "
                                            "hear nothing, check the volume of your desktop."));
    else
        soundStatus->setText(QStringLiteral("No sound output was found: the character speaks "
                                            "silently. Check that the desktop's sound server "
                                            "runs and that MIXTALK_AUDIO is not \"null\"."));
}
