// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/DjSettings.h"

#include "common/Characters.h"
#include "common/Desktop.h"
#include "common/Services.h"
#include "common/TextNumber.h"
#include "panel/ControlPanel.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsState.h"
#include "settings/SettingsStore.h"

#include <QHash>

namespace {

const QString ReadKey = SettingsStore::MixtalkKey;
const QString WriteKey = SettingsStore::MixtalkKey + u'\\';

// The agent name is cut to this many characters before anything from its first dot is dropped.
constexpr int AgentNameLimit = 25;

// a stored number brought into its setting's range, made whole
int wholeIn(const QString& text, std::u16string_view name)
{
    // The bounds come from the settings table, so for AgentChance% they are 5 and 100, and for
    // History 0 and 50.
    const SettingsKey& key = settingsKey(name);
    return TextNumber::wholeIn(text, int(key.minimum), int(key.maximum));
}

void write(Services& services, const QString& name, const QString& text)
{
    // Every setting is stored as REG_SZ text under the current user, numbers and check boxes
    // included.
    services.store.WriteValue(RootKey::HKEY_CURRENT_USER, WriteKey, name, REG_SZ, text);
}

QString checkText(const ControlPanel& panel, Control control)
{
    // A check box is stored as "1" or "0", which isOne and the "!= 0" tests of ReadSettings read
    // back.
    return panel.isChecked(control) ? QStringLiteral("1") : QStringLiteral("0");
}

// Reads the settings in their order; an absent value is written back with its default.
QHash<QString, QString> readAll(Services& services)
{
    // the defaults of a first start go to the file together
    SettingsStore::Batch defaults(services.store);
    // Filled from the table, so every setting name has an entry; a name not in the table looks up
    // as empty text.
    QHash<QString, QString> values;
    for (const SettingsKey& key : SettingsKeys) {
        const QString name = QString::fromUtf16(key.name);
        QString text =
            services.store.ReadValue(RootKey::HKEY_CURRENT_USER, ReadKey, name).trimmed();
        // Text that is missing or only white space counts as absent, so its default is both
        // returned and written back inside the batch.
        if (text == SettingsStore::NotFound || text.isEmpty()) {
            text = QString::fromUtf16(key.defaultText);
            write(services, name, text);
        }
        values.insert(name, text);
    }
    return values;
}

bool isOne(const QString& text)
{
    // The text is compared as a number rather than as text, so any text whose value is exactly 1
    // counts as on.
    return TextNumber::value(text) == 1.0;
}

} // namespace

// Example: chance 75 with 12 comments gives 100 / 75 x 12 = 16; chance 40 with 5 comments gives
// 12.5, which halves to even as 12.
qint16 ComputePickRange(qint16 chancePercent, qint16 commentCount)
{
    // A chance of zero or below gives 0 rather than dividing by zero.
    if (chancePercent <= 0)
        return 0;
    // The 100.0 makes the division double, so a chance of 75 gives 1.333… rather than the integer
    // 1.
    return TextNumber::toInt16(100.0 / chancePercent * commentCount);
}

quint32 LanguageIdOf(const QString& language)
{
    // With no "(" indexOf gives -1, so the digits are read from the start of the text.
    const qsizetype open = language.indexOf(u'(');
    // Up to three characters after "(" are read, trimmed; a shorter code brings its ")" along,
    // which then stops the loop.
    const QString digits = language.mid(open + 1, 3).trimmed();
    quint32 id = 0;
    for (const QChar c : digits) {
        // Upper-casing lets lowercase hexadecimal digits count; the first character that is not a
        // digit ends the number.
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0)
            break;
        id = id * 16 + quint32(digit);
    }
    // Example: "English (409)" gives 4 x 256 + 0 x 16 + 9 = 1033, "Spanish (C0A)" gives 3082, and
    // text with no digits gives 0.
    return id;
}

void ReadSettings(DjSettings& settings, Services& services, qint16 commentCount)
{
    ControlPanel& panel = services.panel;
    // readAll runs first, so any absent values are already written back with their defaults before
    // the record and the panel are filled.
    const QHash<QString, QString> values = readAll(services);
    const auto stored = [&values](const char16_t* name) {
        return values.value(QString::fromUtf16(name));
    };

    // Example: a stored "peedy.acs" becomes "PEEDY.ACS" and then "PEEDY".
    QString agent = Characters::left(stored(u"Agent").toUpper(), AgentNameLimit);
    if (const qsizetype dot = agent.indexOf(u'.'); dot >= 0)
        agent.truncate(dot);
    settings.AgentName = agent;

    settings.VipName = Characters::left(stored(u"VIP"), NameLimit);
    settings.DjName = Characters::left(stored(u"DJname"), NameLimit);
    settings.StationName = Characters::left(stored(u"Station"), NameLimit);
    // Of the three names, only the DJ's and the station's are put on the panel here.
    panel.setText(Control::DjName, settings.DjName);
    panel.setText(Control::StationName, settings.StationName);

    settings.Language = stored(u"Language");

    settings.RandomOrSequential = stored(u"RandomOrSequential");
    // Any text other than exactly "Random" ticks the sequential button.
    const bool random = settings.RandomOrSequential == u"Random";
    panel.setChecked(random ? Control::RandomComments : Control::SequentialComments, true);

    settings.ChancePercent = qint16(wholeIn(stored(u"AgentChance%"), u"AgentChance%"));

    settings.DisallowSongComments = isOne(stored(u"DisallowSSComments"));
    panel.setChecked(Control::NoSongComments, settings.DisallowSongComments);
    panel.setChecked(Control::AutoOpenClose, isOne(stored(u"AutoLoadWinamp")));

    // The bar only takes its range: a value outside is brought into it, not refused.
    const SettingsKey& maxTransKey = settingsKey(u"MaxTransWithoutDJ");
    const QString maxTrans = stored(u"MaxTransWithoutDJ");
    const double maxTransValue = TextNumber::value(maxTrans);
    settings.MaxTransWithoutDj = qint16(wholeIn(maxTrans, u"MaxTransWithoutDJ"));
    const bool maxTransInRange =
        maxTransValue >= maxTransKey.minimum && maxTransValue <= maxTransKey.maximum;
    // Text in range is shown as stored; text outside it shows the whole number it was brought to.
    panel.setText(Control::MustTalkCount,
                  maxTransInRange ? maxTrans : QString::number(settings.MaxTransWithoutDj));
    // The bar runs opposite to the count, as VScroll3_Change reads it: a stored "2" sets the bar
    // to 4, and "2.5" gives 3.5, which halves to even as 4.
    panel.setValue(Control::MustTalkBar,
                   int(TextNumber::roundHalfEven(
                       6 - (maxTransInRange ? maxTransValue : settings.MaxTransWithoutDj))));

    // Any text other than exactly "0" counts as on here, unlike the isOne settings, so a stored
    // "2" enables it.
    settings.MaxTransWithoutDjEnabled = stored(u"MaxTransWithoutDJEnabled") != u"0";
    panel.setChecked(Control::MustTalkEnabled, settings.MaxTransWithoutDjEnabled);
    panel.setEnabled(Controls::mustTalkControls(), settings.MaxTransWithoutDjEnabled);

    settings.DjAlwaysAppears = stored(u"DJAlwaysAppears") != u"0";
    panel.setChecked(Control::AlwaysTalks, settings.DjAlwaysAppears);
    panel.setEnabled(Controls::chanceControls(), !settings.DjAlwaysAppears);
    // While the DJ always appears, the pick range and the chance bar and text are left as they
    // were.
    if (!settings.DjAlwaysAppears) {
        settings.PickRange = ComputePickRange(settings.ChancePercent, commentCount);
        // The bar is inverted as VScroll2_Change reads it: a chance of 75 sets the bar to 25.
        panel.setValue(Control::ChanceBar, 100 - settings.ChancePercent);
        panel.setText(Control::ChancePercent, QString::number(settings.ChancePercent));
    }

    panel.setChecked(Control::AlwaysVisible, isOne(stored(u"Always")));
    const bool invisible = isOne(stored(u"Invisible"));
    panel.setChecked(Control::Invisible, invisible);
    // Ticking "invisible" disables the always-visible box.
    panel.setEnabled(Control::AlwaysVisible, !invisible);

    // The size bar only takes the factors of its range: a value outside is brought into it.
    const SettingsKey& scaleKey = settingsKey(u"AgentScale");
    const QString scale = stored(u"AgentScale");
    const double scaleValue = TextNumber::value(scale);
    const double clampedScale = std::clamp(scaleValue, scaleKey.minimum, scaleKey.maximum);
    // Text in range is kept as stored, so "1.50" stays "1.50"; text out of range is replaced by
    // the bound it was clamped to.
    settings.AgentScale = scaleValue == clampedScale ? scale : QString::number(clampedScale);
    panel.setText(Control::SizeFactor, settings.AgentScale);
    // The bar runs opposite to the factor: 1.5 gives 8, 5 gives 1 and 0.5 gives 10.
    panel.setValue(Control::SizeBar, int(TextNumber::roundHalfEven(11 - 2 * clampedScale)));

    panel.setChecked(Control::CentreWhileTalking, isOne(stored(u"CentreAgent")));

    settings.TriggersEnabled = isOne(stored(u"Triggers"));
    panel.setChecked(Control::UseTriggers, settings.TriggersEnabled);
    panel.setEnabled(Controls::triggerControls(), settings.TriggersEnabled);
    if (!settings.TriggersEnabled)
        panel.setChecked(Control::TestComment, true);

    settings.WaveVolUp = isOne(stored(u"WaveVolUp"));
    // WaveVolUp and History are only read here; their table entries are not saved, so
    // WriteSettings never writes them.
    settings.History = qint16(wholeIn(stored(u"History"), u"History"));
}

void WriteSettings(const SettingsState& state, Services& services)
{
    if (state.SettingsLoading)
        return;
    const DjSettings& settings = state.Settings;
    // The scale and the must-talk count are taken from the panel's text rather than from the
    // record, so what is shown is what is stored.
    const ControlPanel& panel = services.panel;
    // the settings that are not check boxes, as the save writes them
    const QHash<QString, QString> texts = {
        {QStringLiteral("Agent"), settings.AgentName},
        {QStringLiteral("VIP"), settings.VipName},
        {QStringLiteral("DJname"), settings.DjName},
        {QStringLiteral("Station"), settings.StationName},
        {QStringLiteral("AgentChance%"), QString::number(settings.ChancePercent)},
        {QStringLiteral("AgentScale"), panel.text(Control::SizeFactor).trimmed()},
        {QStringLiteral("MaxTransWithoutDJ"), panel.text(Control::MustTalkCount).trimmed()},
        {QStringLiteral("Language"), settings.Language},
        {QStringLiteral("RandomOrSequential"), panel.isChecked(Control::RandomComments)
                                                   ? QStringLiteral("Random")
                                                   : QStringLiteral("Sequential")},
    };
    for (const SettingsKey& key : SettingsKeys) {
        const QString name = QString::fromUtf16(key.name);
        // Only entries marked saved are written. A check box entry writes "1" or "0" from the
        // panel; every other saved entry in the table has its text in the hash above.
        if (key.saved)
            write(services, name, key.box ? checkText(panel, *key.box) : texts.value(name));
    }
}
