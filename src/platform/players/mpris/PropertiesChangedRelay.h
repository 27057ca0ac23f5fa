// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusAbstractInterface>
#include <QStringList>
#include <QVariantMap>

// The D-Bus properties interface of one object of a service, whose PropertiesChanged signal
// Qt relays as a signal of the same name once something connects to it.
class PropertiesChangedRelay : public QDBusAbstractInterface
{
    Q_OBJECT
public:
    PropertiesChangedRelay(const QString& service, const QString& path, const QDBusConnection& bus,
                           QObject* parent)
        : QDBusAbstractInterface(service, path, "org.freedesktop.DBus.Properties", bus, parent)
    {}

Q_SIGNALS:
    void PropertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);
};
