// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/DjSettings.h"

#include "agent/AgentService.h"
#include "app/Module1.h"
#include "app/Services.h"
#include "common/Desktop.h"
#include "common/TextNumber.h"
#include "settings/ControlPanel.h"
#include "settings/SettingsKeys.h"
#include "settings/SettingsStore.h"

#include <QHash>

namespace {

const QString ReadKey = SettingsStore::MixtalkKey;
const QString WriteKey = SettingsStore::MixtalkKey + u'\\';

constexpr int NameLimit = 50;
constexpr int AgentNameLimit = 25;
constexpr int MaxHistory = 50;

void write(Services& services, const QString& name, const QString& text)
{
    services.store.WriteValue(RootKey::HKEY_CURRENT_USER, WriteKey, name, REG_SZ, text);
}

QString checkText(const ControlPanel& panel, const QString& control)
{
    return panel.isChecked(control) ? QStringLiteral("1") : QStringLiteral("0");
}

// Reads the settings in their order; an absent value is written back with its default.
QHash<QString, QString> readAll(Services& services)
{
    QHash<QString, QString> values;
    for (const SettingsKey& key : SettingsKeys) {
        const QString name = QString::fromUtf16(key.name);
        QString text =
            services.store.ReadValue(RootKey::HKEY_CURRENT_USER, ReadKey, name).trimmed();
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
    return TextNumber::value(text) == 1.0;
}

void setEnabledAll(ControlPanel& panel, std::initializer_list<const char16_t*> controls,
                   bool enabled)
{
    for (const char16_t* control : controls)
        panel.setEnabled(QString::fromUtf16(control), enabled);
}

void connectCharacter(Module1& shared, Services& services)
{
    DjSettings& settings = shared.Settings;
    services.agent.connect();
    services.agent.load(settings.AgentName, settings.AgentName + QStringLiteral(".acs"));
    shared.Character = &services.agent.item(settings.AgentName);
    shared.Character->setLanguageId(LanguageIdOf(settings.Language));
    settings.AgentBaseHeight = shared.Character->height();
    settings.AgentBaseWidth = shared.Character->width();
    LoadAgentPosition(shared, services);
}

} // namespace

qint16 ComputePickRange(qint16 chancePercent, qint16 commentCount)
{
    if (chancePercent <= 0)
        return 0;
    return TextNumber::toInt16(100.0 / chancePercent * commentCount);
}

quint32 LanguageIdOf(const QString& language)
{
    const qsizetype open = language.indexOf(u'(');
    const QString digits = language.mid(open + 1, 3).trimmed();
    quint32 id = 0;
    for (const QChar c : digits) {
        const int digit = QStringLiteral("0123456789ABCDEF").indexOf(c.toUpper());
        if (digit < 0)
            break;
        id = id * 16 + quint32(digit);
    }
    return id;
}

void LoadSettings(Module1& shared, Services& services)
{
    DjSettings& settings = shared.Settings;
    ControlPanel& panel = services.panel;
    services.desktop.setWaitCursor(true);
    const QHash<QString, QString> values = readAll(services);
    const auto stored = [&values](const char16_t* name) {
        return values.value(QString::fromUtf16(name));
    };

    QString agent = stored(u"Agent").toUpper().left(AgentNameLimit);
    if (const qsizetype dot = agent.indexOf(u'.'); dot >= 0)
        agent.truncate(dot);
    settings.AgentName = agent;

    settings.VipName = stored(u"VIP").left(NameLimit);
    settings.DjName = stored(u"DJname").left(NameLimit);
    settings.StationName = stored(u"Station").left(NameLimit);
    panel.setText(QStringLiteral("Text3"), settings.DjName);
    panel.setText(QStringLiteral("Text4"), settings.StationName);

    settings.Language = stored(u"Language");

    settings.RandomOrSequential = stored(u"RandomOrSequential");
    const bool random = settings.RandomOrSequential == u"Random";
    panel.setChecked(random ? QStringLiteral("Option1") : QStringLiteral("Option2"), true);

    settings.ChancePercent = qint16(TextNumber::wholeIn(stored(u"AgentChance%"), 5, 100));

    settings.DisallowSongComments = isOne(stored(u"DisallowSSComments"));
    panel.setChecked(QStringLiteral("Check3"), settings.DisallowSongComments);
    settings.AutoLoadWinamp = isOne(stored(u"AutoLoadWinamp"));
    panel.setChecked(QStringLiteral("Check7"), settings.AutoLoadWinamp);

    // The bar only takes 1..5: a value outside is brought into range, not refused.
    const QString maxTrans = stored(u"MaxTransWithoutDJ");
    const double maxTransValue = TextNumber::value(maxTrans);
    settings.MaxTransWithoutDj = qint16(TextNumber::wholeIn(maxTrans, 1, 5));
    const bool maxTransInRange = maxTransValue >= 1 && maxTransValue <= 5;
    panel.setText(QStringLiteral("Label12"),
                  maxTransInRange ? maxTrans : QString::number(settings.MaxTransWithoutDj));
    panel.setValue(QStringLiteral("VScroll3"),
                   int(TextNumber::roundHalfEven(
                       6 - (maxTransInRange ? maxTransValue : settings.MaxTransWithoutDj))));
    shared.Song.DjlessCount = 0;

    settings.MaxTransWithoutDjEnabled = stored(u"MaxTransWithoutDJEnabled") != u"0";
    panel.setChecked(QStringLiteral("Check1"), settings.MaxTransWithoutDjEnabled);
    setEnabledAll(panel, {u"Label12", u"VScroll3"}, settings.MaxTransWithoutDjEnabled);

    settings.DjAlwaysAppears = stored(u"DJAlwaysAppears") != u"0";
    panel.setChecked(QStringLiteral("Check2"), settings.DjAlwaysAppears);
    setEnabledAll(panel, {u"Check1", u"Label19", u"VScroll2", u"Label20", u"VScroll3", u"Label12"},
                  !settings.DjAlwaysAppears);
    if (!settings.DjAlwaysAppears) {
        settings.PickRange = ComputePickRange(settings.ChancePercent, shared.Comments.CommentCount);
        panel.setValue(QStringLiteral("VScroll2"), 100 - settings.ChancePercent);
        panel.setText(QStringLiteral("Label19"), QString::number(settings.ChancePercent));
    }

    connectCharacter(shared, services);

    settings.AlwaysVisible = isOne(stored(u"Always"));
    panel.setChecked(QStringLiteral("Check5"), settings.AlwaysVisible);
    settings.Invisible = isOne(stored(u"Invisible"));
    panel.setChecked(QStringLiteral("Check6"), settings.Invisible);
    panel.setEnabled(QStringLiteral("Check5"), !settings.Invisible);

    // The size bar only takes factors 0.5..5: a value outside is brought into range.
    const QString scale = stored(u"AgentScale");
    const double scaleValue = TextNumber::value(scale);
    const double clampedScale = std::clamp(scaleValue, 0.5, 5.0);
    settings.AgentScale = scaleValue == clampedScale ? scale : QString::number(clampedScale);
    panel.setText(QStringLiteral("Label17"), settings.AgentScale);
    panel.setValue(QStringLiteral("VScroll1"),
                   int(TextNumber::roundHalfEven(11 - 2 * clampedScale)));

    settings.CentreAgent = isOne(stored(u"CentreAgent"));
    panel.setChecked(QStringLiteral("Check4"), settings.CentreAgent);

    settings.TriggersEnabled = isOne(stored(u"Triggers"));
    panel.setChecked(QStringLiteral("Check8"), settings.TriggersEnabled);
    setEnabledAll(panel, {u"reloadtriggers_menu", u"Label22", u"Label23", u"Option4"},
                  settings.TriggersEnabled);
    if (!settings.TriggersEnabled)
        panel.setChecked(QStringLiteral("Option3"), true);

    settings.WaveVolUp = isOne(stored(u"WaveVolUp"));
    settings.History = qint16(TextNumber::wholeIn(stored(u"History"), 0, MaxHistory));

    services.desktop.setWaitCursor(false);
}

void SaveSettings(Module1& shared, Services& services)
{
    if (shared.SettingsLoading)
        return;
    const DjSettings& settings = shared.Settings;
    const ControlPanel& panel = services.panel;
    services.desktop.setWaitCursor(true);
    SaveAgentPosition(shared, services);
    const auto checkBox = [&panel](const char16_t* control) {
        return checkText(panel, QString::fromUtf16(control));
    };
    const std::initializer_list<std::pair<const char16_t*, QString>> values = {
        {u"Agent", settings.AgentName},
        {u"VIP", settings.VipName},
        {u"DJname", settings.DjName},
        {u"Station", settings.StationName},
        {u"AgentChance%", QString::number(settings.ChancePercent)},
        {u"DJAlwaysAppears", checkBox(u"Check2")},
        {u"AgentScale", panel.text(QStringLiteral("Label17")).trimmed()},
        {u"MaxTransWithoutDJEnabled", checkBox(u"Check1")},
        {u"MaxTransWithoutDJ", panel.text(QStringLiteral("Label12")).trimmed()},
        {u"DisallowSSComments", checkBox(u"Check3")},
        {u"CentreAgent", checkBox(u"Check4")},
        {u"Always", checkBox(u"Check5")},
        {u"Invisible", checkBox(u"Check6")},
        {u"AutoLoadWinamp", checkBox(u"Check7")},
        {u"Triggers", checkBox(u"Check8")},
        {u"Language", settings.Language},
        {u"RandomOrSequential", panel.isChecked(QStringLiteral("Option1"))
                                    ? QStringLiteral("Random")
                                    : QStringLiteral("Sequential")},
    };
    for (const auto& [name, text] : values)
        write(services, QString::fromUtf16(name), text);
    services.desktop.setWaitCursor(false);
}

void SaveAgentPosition(Module1& shared, Services& services)
{
    if (!shared.Character)
        return;
    const qint16 left = shared.Character->left();
    const qint16 top = shared.Character->top();
    // a place at or beyond the top or left edge of the screen is never stored
    if (left > 0 && top > 0) {
        write(services, QStringLiteral("Left"), QString::number(left));
        write(services, QStringLiteral("Top"), QString::number(top));
    }
}

void LoadAgentPosition(Module1& shared, Services& services)
{
    if (!shared.Character)
        return;
    const auto read = [&services](const QString& name) -> std::optional<qint16> {
        const QString text =
            services.store.ReadValue(RootKey::HKEY_CURRENT_USER, ReadKey, name).trimmed();
        if (text == SettingsStore::NotFound || text.isEmpty())
            return std::nullopt;
        return TextNumber::toInt16(TextNumber::value(text));
    };
    if (const auto left = read(QStringLiteral("Left"))) {
        shared.Settings.AgentLeft = left;
        shared.Character->setLeft(*left);
    }
    if (const auto top = read(QStringLiteral("Top"))) {
        shared.Settings.AgentTop = top;
        shared.Character->setTop(*top);
    }
}
