// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "agent/Appearance.h"
#include "support/DjFixture.h"

#include <gtest/gtest.h>

namespace {

class AppearanceTest : public ::testing::Test
{
protected:
    // Loads PEEDY as the shared character and counts the trace lines the load left, so
    // operations() reports only what each test does. A 128 x 128 base with factor 1.5 gives the
    // 192 x 192 that many tests expect.
    AppearanceTest()
    {
        f.agent.load(QStringLiteral("PEEDY"), QStringLiteral("PEEDY.ACS"));
        f.shared.Character = &f.agent.item(QStringLiteral("PEEDY"));
        setBase(128, 128);
        f.panel.setText(Control::SizeFactor, QStringLiteral("1.5"));
        f.panel.setChecked(Control::AlwaysVisible, true);
        m_loaded = int(f.traceLines().size());
    }
    void setBase(qint16 height, qint16 width)
    {
        f.shared.Settings.AgentBaseHeight = height;
        f.shared.Settings.AgentBaseWidth = width;
    }
    void tick(Control control, bool checked) { f.panel.setChecked(control, checked); }
    // Setting the bar value alone runs nothing, so the test calls the bar's change handler itself.
    void moveBar(int value)
    {
        f.panel.setValue(Control::SizeBar, value);
        VScroll1_Change(f.shared, f.shared, f.services);
    }
    // Reports width by height, while setBase takes the height first.
    QSize size() const { return QSize(character().width(), character().height()); }
    QPoint place() const { return QPoint(character().left(), character().top()); }
    AgentCharacter& character() const { return *f.shared.Character; }
    QString label17() const { return f.panel.text(Control::SizeFactor); }
    // the character's operations since the fixture loaded it
    QStringList operations() const { return f.traceLines().mid(m_loaded); }

    DjFixture f;

private:
    int m_loaded = 0;
};

struct ScaleCase
{
    qint16 baseHeight;
    qint16 baseWidth;
    const char* factor;
    QSize expected;
};

// The size is base times factor, rounded half to even. QSize rows are width by height: base height
// 100 and width 101 give 151.5, so 152 wide and 150 high, while 103 gives 154.5, so 154. A 7000
// base height by 5 would be 35000, which is held at 32767.
TEST_F(AppearanceTest, ScalingMultipliesTheBaseSizeAndRoundsHalvesToEven)
{
    const ScaleCase cases[] = {
        {128, 128, "1.5", {192, 192}},  {100, 101, "1.5", {152, 150}}, // 151.5 goes to 152
        {100, 103, "1.5", {154, 150}},                                 // 154.5 goes to 154
        {128, 128, " .5", {64, 64}},    {101, 101, " .5", {50, 50}},   {90, 120, " 5", {600, 450}},
        {7000, 128, "5", {640, 32767}}, // beyond 16 bits: held at the largest size
    };
    for (const ScaleCase& row : cases) {
        setBase(row.baseHeight, row.baseWidth);
        f.panel.setText(Control::SizeFactor, QString::fromLatin1(row.factor));
        ApplyAgentSize(f.shared, f.shared.Settings, f.services);
        EXPECT_EQ(size(), row.expected)
            << row.baseWidth << "x" << row.baseHeight << " by " << row.factor;
    }
}

// The trace shows the height changing first at the old width, 128 wide and 192 high, and then the
// width. With Invisible ticked, the full sizing ends at 0 x 0, yet ScaleCharacter alone still
// gives 192 x 192.
TEST_F(AppearanceTest, SizingSetsTheHeightFirstAndInvisibleMeansNothingToSee)
{
    ApplyAgentSize(f.shared, f.shared.Settings, f.services);
    EXPECT_EQ(operations(),
              (QStringList{QStringLiteral("Size\t128 192"), QStringLiteral("Size\t192 192")}));
    tick(Control::Invisible, true);
    ApplyAgentSize(f.shared, f.shared.Settings, f.services);
    EXPECT_EQ(size(), QSize(0, 0));
    // the scaling alone ignores "DJ Invisible"
    ScaleCharacter(f.shared, f.shared.Settings, f.services);
    EXPECT_EQ(size(), QSize(192, 192));
}

struct CentreCase
{
    QRect area;
    QSize character;
    QPoint expected;
};

// The place is the area origin plus half the spare room, rounded down: (1024 − 192) / 2 = 416 and
// (740 − 192) / 2 = 274. A character larger than the area leaves negative room, so (99 − 192) / 2
// gives −47, not −46. An offset area adds its origin, as in 1920 + 416 = 2336.
TEST_F(AppearanceTest, CentringRoundsDownInsideTheWorkArea)
{
    const CentreCase cases[] = {
        {{0, 0, 1024, 740}, {192, 192}, {416, 274}},
        {{0, 0, 1023, 740}, {192, 192}, {415, 274}},
        {{0, 0, 1024, 741}, {193, 192}, {415, 274}},
        {{0, 0, 100, 99}, {192, 192}, {-46, -47}}, // larger than the screen: rounds down past zero
        {{0, 0, 1024, 740}, {0, 0}, {512, 370}},
        // a panel along the top, a primary screen right of another or left of it
        {{0, 32, 1024, 736}, {192, 192}, {416, 304}},
        {{1920, 0, 1024, 740}, {192, 192}, {2336, 274}},
        {{-1280, 0, 1280, 1024}, {192, 192}, {-736, 416}},
    };
    for (const CentreCase& row : cases) {
        f.desktop.area = row.area;
        character().setWidth(qint16(row.character.width()));
        character().setHeight(qint16(row.character.height()));
        CentreCharacter(f.shared, f.services);
        EXPECT_EQ(place(), row.expected) << row.area.width() << "x" << row.area.height();
    }
}

struct ShortNumberCase
{
    double number;
    const char* text;
};

// Non-negative numbers get a leading blank and negative ones a minus. A zero before the point and
// trailing zeros are dropped, and zero stays " 0". 0.0001 prints plainly but 1e-5 takes exponent
// form; 123456789012345 prints whole while 1e15 becomes " 1E+15".
TEST(ShortNumberTextTest, BlankForPositiveNoLeadingOrTrailingZeros)
{
    const ShortNumberCase cases[] = {
        {1.5, " 1.5"},      {0.5, " .5"},     {5, " 5"},
        {5.0, " 5"},        {2.25, " 2.25"},  {0, " 0"},
        {-0.5, "-.5"},      {-2, "-2"},       {10, " 10"},
        {0.0001, " .0001"}, {1e-5, " 1E-05"}, {123456789012345.0, " 123456789012345"},
        {1e15, " 1E+15"},
    };
    for (const ShortNumberCase& row : cases)
        EXPECT_EQ(ShortNumberText(row.number), QString::fromLatin1(row.text)) << row.number;
}

struct BarCase
{
    int value;
    const char* label;
    QSize size;
};

// Bar positions 1, 4, 8, 9 and 10 give factors 5, 3.5, 1.5, 1 and .5. The label shows each factor
// in ShortNumberText form, and the 128 x 128 base scales by it, so 3.5 gives 448.
TEST_F(AppearanceTest, TheSizeBarShowsItsFactorAndResizes)
{
    const BarCase cases[] = {
        {1, " 5", {640, 640}}, {4, " 3.5", {448, 448}}, {8, " 1.5", {192, 192}},
        {9, " 1", {128, 128}}, {10, " .5", {64, 64}},
    };
    for (const BarCase& row : cases) {
        moveBar(row.value);
        EXPECT_EQ(label17(), QString::fromLatin1(row.label)) << row.value;
        EXPECT_EQ(size(), row.size) << row.value;
    }
}

// The second size comes from the base again, not from the 50 x 50 the first move left: 101 × 1.5 =
// 151.5 rounds to 152, where scaling 50 would give 75.
TEST_F(AppearanceTest, RepeatedFactorChangesDoNotPileUpRounding)
{
    setBase(101, 101);
    moveBar(10); // 50.5 gives 50
    moveBar(8);
    EXPECT_EQ(size(), QSize(152, 152));
}

// The label still follows the bar while Invisible holds the size at 0 x 0.
TEST_F(AppearanceTest, TheSizeBarKeepsAnInvisibleCharacterAtNothing)
{
    tick(Control::Invisible, true);
    moveBar(1);
    EXPECT_EQ(label17(), QStringLiteral(" 5"));
    EXPECT_EQ(size(), QSize(0, 0));
}

TEST_F(AppearanceTest, AlwaysVisibleShowsOrHides)
{
    ApplyAgentSize(f.shared, f.shared.Settings, f.services);
    tick(Control::Invisible, true);
    ApplyAgentSize(f.shared, f.shared.Settings, f.services); // left at 0 x 0 by an invisible talk
    tick(Control::Invisible, false);
    const int before = int(operations().size());

    tick(Control::AlwaysVisible, true);
    Check5_Click(f.shared, f.shared, f.services);
    EXPECT_EQ(size(), QSize(192, 192));
    EXPECT_EQ(operations().mid(before + 2),
              (QStringList{QStringLiteral("Show\t1"), QStringLiteral("Speak\t\\Chr=Normal\\")}));

    tick(Control::AlwaysVisible, false);
    Check5_Click(f.shared, f.shared, f.services);
    EXPECT_EQ(operations().last(), QStringLiteral("Hide\t1"));
}

// Ticking Invisible hides the character without resizing it and disables AlwaysVisible but leaves
// its tick in place.
TEST_F(AppearanceTest, InvisibleHidesWithoutResizingAndLocksAlwaysVisible)
{
    ApplyAgentSize(f.shared, f.shared.Settings, f.services);
    const int before = int(operations().size());
    tick(Control::Invisible, true);
    Check6_Click(f.shared, f.shared, f.services);
    EXPECT_FALSE(f.panel.isEnabled(Control::AlwaysVisible));
    EXPECT_TRUE(f.panel.isChecked(Control::AlwaysVisible)) << "keeps its value";
    EXPECT_EQ(operations().mid(before), QStringList{QStringLiteral("Hide\t1")});
    EXPECT_EQ(size(), QSize(192, 192));
}

struct UntickCase
{
    bool alwaysVisible;
    QStringList after;
};

// For each AlwaysVisible state, the character is first taken to 0 x 0 as an invisible one.
// Unticking Invisible then rescales it to 192 x 192 and re-enables AlwaysVisible. It ends with
// Show and the tag when AlwaysVisible is ticked, and with Hide when it is not.
TEST_F(AppearanceTest, UntickingInvisibleScalesAndFollowsAlwaysVisible)
{
    const UntickCase cases[] = {
        {true, {QStringLiteral("Show\t1"), QStringLiteral("Speak\t\\Chr=Normal\\")}},
        {false, {QStringLiteral("Hide\t1")}},
    };
    for (const UntickCase& row : cases) {
        tick(Control::AlwaysVisible, row.alwaysVisible);
        tick(Control::Invisible, true);
        Check6_Click(f.shared, f.shared, f.services);
        ApplyAgentSize(f.shared, f.shared.Settings, f.services);
        ASSERT_EQ(size(), QSize(0, 0));
        const int before = int(operations().size());

        tick(Control::Invisible, false);
        Check6_Click(f.shared, f.shared, f.services);
        EXPECT_TRUE(f.panel.isEnabled(Control::AlwaysVisible));
        EXPECT_EQ(size(), QSize(192, 192));
        EXPECT_EQ(operations().mid(before + 2), row.after) << row.alwaysVisible;
    }
}

// With SettingsLoading set, every checkbox handler and the bar change leave no operations. The
// label keeps its "1.5" with no leading blank, and AlwaysVisible stays enabled even though
// Invisible was ticked.
TEST_F(AppearanceTest, NothingHappensWhileSettingsLoad)
{
    f.shared.SettingsLoading = true;
    for (bool checked : {true, false}) {
        tick(Control::CentreWhileTalking, checked);
        Check4_Click();
        tick(Control::AlwaysVisible, checked);
        Check5_Click(f.shared, f.shared, f.services);
        tick(Control::Invisible, checked);
        Check6_Click(f.shared, f.shared, f.services);
    }
    moveBar(1);
    EXPECT_TRUE(operations().isEmpty());
    EXPECT_EQ(label17(), QStringLiteral("1.5"));
    EXPECT_TRUE(f.panel.isEnabled(Control::AlwaysVisible));
}

// Ticking CentreWhileTalking and running its handler issues no character operation.
TEST_F(AppearanceTest, CentreAppearanceAloneDoesNothing)
{
    tick(Control::CentreWhileTalking, true);
    Check4_Click();
    EXPECT_TRUE(operations().isEmpty());
}

} // namespace
