// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDBusAbstractInterface>
#include <QStringList>
#include <QVariantMap>

// D-Bus signals as Qt signals: Qt relays a signal of a remote object to the signal of the same
// name of an interface object, once something connects to it.

// The properties of one object of a service.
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

// The bus itself: every name that gets or loses its owner.
class NameOwnerRelay : public QDBusAbstractInterface
{
    Q_OBJECT
public:
    NameOwnerRelay(const QDBusConnection& bus, QObject* parent)
        : QDBusAbstractInterface("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                 "org.freedesktop.DBus", bus, parent)
    {}

Q_SIGNALS:
    void NameOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);
};
