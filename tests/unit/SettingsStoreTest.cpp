// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsStore.h"
#include "support/MemoryRegistry.h"

#include <gtest/gtest.h>

namespace {

// Every read and write in these tests uses this key unless a case names another.
const QString Key = SettingsStore::MixtalkKey;

class SettingsStoreTest : public ::testing::Test
{
protected:
    QString read(const QString& name)
    {
        return store.ReadValue(RootKey::HKEY_CURRENT_USER, Key, name);
    }
    void put(const QString& name, const RegistryValue& value)
    {
        // Writes straight into the registry, not through the store, so a case can plant any kind
        // of value, binary included, and exact sizes.
        registry.setValue(RootKey::HKEY_CURRENT_USER, Key, name, value);
    }

    MemoryRegistry registry;
    SettingsStore store{registry};
};

TEST_F(SettingsStoreTest, AbsentValuesReadAsNotFound)
{
    EXPECT_EQ(read(QStringLiteral("Nothing")), QStringLiteral("Not Found"));
    EXPECT_EQ(store.ReadValue(RootKey::HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Nowhere"),
                              QStringLiteral("Agent")),
              QStringLiteral("Not Found"));
    // The memory registry counts writes; none here shows that reading a missing key does not
    // create it.
    EXPECT_EQ(registry.writes(), 0) << "a read leaves no key behind";
}

TEST_F(SettingsStoreTest, WrittenTextReadsBackUntrimmedWithOrWithoutTrailingBackslash)
{
    // The key with and without a trailing backslash names the same place, since reads without it
    // find these values.
    store.WriteValue(RootKey::HKEY_CURRENT_USER, Key + u'\\', QStringLiteral("AgentChance%"),
                     REG_SZ, QStringLiteral("75"));
    store.WriteValue(RootKey::HKEY_CURRENT_USER, Key + u'\\', QStringLiteral("Blank"), REG_SZ,
                     QStringLiteral(" x "));
    store.WriteValue(RootKey::HKEY_CURRENT_USER, Key, QStringLiteral("Empty"), REG_SZ, QString());
    EXPECT_EQ(read(QStringLiteral("AgentChance%")), QStringLiteral("75"));
    EXPECT_EQ(read(QStringLiteral("Blank")), QStringLiteral(" x "));
    // An empty text reads back as empty, not as "Not Found".
    EXPECT_EQ(read(QStringLiteral("Empty")), QString());
}

TEST_F(SettingsStoreTest, DwordsReadAsThreeDigitsAndBinaryAsUpperCaseHex)
{
    const std::pair<quint32, const char*> dwords[] = {
        {5, "005"}, {75, "075"}, {0, "000"}, {1234, "123"}, {4294967295u, "429"}};
    for (const auto& [number, text] : dwords) {
        put(QStringLiteral("Number"), RegistryValue::fromDword(number));
        EXPECT_EQ(read(QStringLiteral("Number")), QString::fromLatin1(text)) << number;
    }
    // Binary reads as two upper-case hex digits per byte, so bytes 0x0A, 0xFF give "0AFF"; no
    // bytes give an empty string.
    put(QStringLiteral("Bytes"), RegistryValue::fromBinary(QByteArray("\x0a\xff", 2)));
    EXPECT_EQ(read(QStringLiteral("Bytes")), QStringLiteral("0AFF"));
    put(QStringLiteral("Bytes"), RegistryValue::fromBinary({}));
    EXPECT_EQ(read(QStringLiteral("Bytes")), QString());
}

// The size limit: 2047 characters read whole, 2048 read as "Not Found", and so does a 2049-byte
// binary value.
TEST_F(SettingsStoreTest, ValuesLargerThanTheReadBufferReadAsNotFound)
{
    put(QStringLiteral("Fits"), RegistryValue::fromText(QString(2047, u'x')));
    put(QStringLiteral("TooLong"), RegistryValue::fromText(QString(2048, u'x')));
    put(QStringLiteral("TooManyBytes"), RegistryValue::fromBinary(QByteArray(2049, 'x')));
    EXPECT_EQ(read(QStringLiteral("Fits")).size(), 2047);
    EXPECT_EQ(read(QStringLiteral("TooLong")), QStringLiteral("Not Found"));
    EXPECT_EQ(read(QStringLiteral("TooManyBytes")), QStringLiteral("Not Found"));
}

TEST_F(SettingsStoreTest, DwordWritesStoreNumbers)
{
    // The root passed in is kept: the value lands under HKEY_LOCAL_MACHINE, stored as a DWORD, not
    // as text.
    store.WriteValue(RootKey::HKEY_LOCAL_MACHINE, Key, QStringLiteral("Count"), REG_DWORD, 1234);
    EXPECT_EQ(registry.queryValue(RootKey::HKEY_LOCAL_MACHINE, Key, QStringLiteral("Count")),
              RegistryValue::fromDword(1234));
}

} // namespace
