// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "panel/Control.h"

#include <array>

namespace Controls {
namespace {

using enum ControlKind;

// clang-format off
constexpr ControlInfo Table[] = {
    {Control::VipName, "Text1", TextBox, "", "the listener's name, #VIP"},
    {Control::DjName, "Text3", TextBox, "", "the DJ's name, #DJname"},
    {Control::StationName, "Text4", TextBox, "", "the station's name, #Station"},
    {Control::CurrentArtist, "Label2", ValueLabel, "", "the artist of the song now playing"},
    {Control::CurrentSong, "Label4", ValueLabel, "", "the title of the song now playing"},
    {Control::LastEntry, "Label8", ValueLabel, "", "the entry spoken last and its animation"},
    {Control::LastWords, "Label9", ValueLabel, "", "the words spoken last"},
    {Control::CharacterList, "Combo1", List, "", "the installed characters"},
    {Control::LanguageList, "Combo2", List, "", "the speech languages"},
    {Control::LanguageNote, "Label15", Label, "", "a note on the languages"},
    {Control::SizeBar, "VScroll1", ScrollBar, "", "the character's size, in steps"},
    {Control::SizeFactor, "Label17", ValueLabel, "", "the character's size factor"},
    {Control::CentreWhileTalking, "Check4", CheckBox, "DJ appears centre screen while talking",
     "the character moves to the centre to talk"},
    {Control::CharacterOptionsButton, "Command12", Button, "Character &Options",
     "opens the character's options"},
    {Control::AlwaysTalks, "Check2", CheckBox, "DJ always talks at song transitions",
     "the DJ talks at every transition"},
    {Control::ChanceCaption, "Label20", Label, "Chance of the DJ talking (%)",
     "the caption of the chance"},
    {Control::ChanceBar, "VScroll2", ScrollBar, "", "the chance of talking, upside down"},
    {Control::ChancePercent, "Label19", ValueLabel, "", "the chance of talking in per cent"},
    {Control::MustTalkEnabled, "Check1", CheckBox,
     "Max # of transitions without the DJ talking, before it must talk",
     "the DJ must talk after a number of silent transitions"},
    {Control::MustTalkBar, "VScroll3", ScrollBar, "", "that number, upside down"},
    {Control::MustTalkCount, "Label12", ValueLabel, "", "that number"},
    {Control::AlwaysVisible, "Check5", CheckBox, "DJ always visible on screen",
     "the character stays on screen between talks"},
    {Control::Invisible, "Check6", CheckBox, "DJ Invisible",
     "the character talks without being seen"},
    {Control::TestComment, "Option3", OptionButton, "Comment", "the tester speaks a comment"},
    {Control::TestTrigger, "Option4", OptionButton, "Trigger", "the tester speaks a trigger"},
    {Control::TestLine, "Text2", TextBox, "", "the number of the entry to test"},
    {Control::TestButton, "Command1", Button, "&Test", "speaks that entry at the next song"},
    {Control::TestPhrase, "Text5", TextBox, "", "a phrase to speak"},
    {Control::TestPhraseButton, "Command9", Button, "T&est Phrase", "speaks the phrase"},
    {Control::ClearPhraseButton, "Command11", Button, "&Clear Phrase", "clears the phrase"},
    {Control::EditCommentsButton, "Command13", Button, "&Comments", "edits comments.txt"},
    {Control::EditTriggersButton, "Command14", Button, "&Triggers", "edits triggers.txt"},
    {Control::RandomComments, "Option1", OptionButton, "Picked randomly",
     "comments are picked at random"},
    {Control::SequentialComments, "Option2", OptionButton, "Picked in sequence",
     "comments are picked in order"},
    {Control::NoSongComments, "Check3", CheckBox, "Disallow song-specific comments",
     "no comment that names the song"},
    {Control::UseTriggers, "Check8", CheckBox, "Use Triggers", "triggers are used"},
    {Control::CommentCount, "Label13", ValueLabel, "", "how many comments are loaded"},
    {Control::TriggerCount, "Label22", ValueLabel, "", "how many triggers are loaded"},
    {Control::TriggerCountCaption, "Label23", Label, "Triggers Loaded",
     "the caption of that count"},
    {Control::PlayButton, "Command2", Button, "&Play", "activates the DJ; it plays the next song"},
    {Control::PauseButton, "Command5", Button, "Pa&use", "pauses the player"},
    {Control::StopButton, "Command3", Button, "&Stop", "stops the player and the DJ"},
    {Control::FadeButton, "Command6", Button, "Fa&de", "fades out and stops the player and the DJ"},
    {Control::NextButton, "Command4", Button, "&Next", "activates the DJ; on to the next song"},
    {Control::VisualButton, "Command8", Button, "&Visual", "the player's visualisation"},
    {Control::OpenCloseButton, "Command10", Button, "&Open/Close Winamp",
     "starts or closes the player"},
    {Control::AutoOpenClose, "Check7", CheckBox, "Auto Open/Close Winamp with Mixtalk",
     "the player starts and closes with Mixtalk"},
    {Control::ActivateButton, "Command7", Button, "De&activate Mixtalk",
     "switches the DJ on and off"},
    {Control::HelloPicture, "Picture1", Button, "", "the character says hello"},
    {Control::ActivateMenu, "activate_menu", MenuEntry, "De&activate",
     "switches the DJ on and off, in the File menu"},
    {Control::ActivatePopup, "popup_activate", MenuEntry, "De&activate",
     "switches the DJ on and off, in the tray's menu"},
    {Control::ReloadTriggersMenu, "reloadtriggers_menu", MenuEntry, "Reload &Triggers",
     "loads triggers.txt again"},
};
// clang-format on

constexpr bool inOrder()
{
    // Row i must describe the Control whose value is i, because info() finds a row by indexing the
    // table with that value; a row added, dropped or moved without the same change to the enum
    // would make info() answer with another control's row.
    for (std::size_t i = 0; i < std::size(Table); ++i) {
        if (static_cast<std::size_t>(Table[i].control) != i)
            return false;
    }
    // The row check alone would pass a table that stops short of the enum's end, so the row count
    // must also match the last enumerator plus one: ReloadTriggersMenu has the value 51, so the
    // table needs 52 rows. This holds only while ReloadTriggersMenu stays the last enumerator; a
    // control added after it must take its place here.
    return static_cast<std::size_t>(Control::ReloadTriggersMenu) + 1 == std::size(Table);
}
// inOrder() is constexpr and runs inside static_assert, so a table out of step with the enum stops
// the build instead of failing at run time.
static_assert(inOrder(), "one row per control, in the order of Control");

// Enabling or disabling this group also covers MustTalkBar and MustTalkCount, which are in
// MustTalk as well. Enabling it therefore turns them on whatever MustTalkEnabled shows, and only a
// later call on MustTalk sets them by that check box.
constexpr Control Chance[] = {Control::MustTalkEnabled, Control::ChancePercent,
                              Control::ChanceBar,       Control::ChanceCaption,
                              Control::MustTalkBar,     Control::MustTalkCount};
// Only the number of silent transitions and its bar; the MustTalkEnabled check box stays in
// Chance.
constexpr Control MustTalk[] = {Control::MustTalkCount, Control::MustTalkBar};
// UseTriggers and EditTriggersButton are not in this group, so they stay usable whatever the check
// box shows. The group mixes kinds: a menu entry, two labels and an option button.
constexpr Control Triggers[] = {Control::ReloadTriggersMenu, Control::TriggerCount,
                                Control::TriggerCountCaption, Control::TestTrigger};

} // namespace

// The table has static storage, so the span never dangles. Its rows come in Control order, as
// inOrder() proves.
std::span<const ControlInfo> all()
{
    return Table;
}

const ControlInfo& info(Control control)
{
    // The lookup is a direct index with no bounds check. The control must be one of the
    // enumerators; a value cast from an out-of-range integer would read past the table.
    return Table[static_cast<std::size_t>(control)];
}

// Like the other group getters, this returns a span over a constexpr array with static storage. A
// caller may keep the span for as long as it likes.
std::span<const Control> chanceControls()
{
    return Chance;
}

std::span<const Control> mustTalkControls()
{
    return MustTalk;
}

std::span<const Control> triggerControls()
{
    return Triggers;
}

} // namespace Controls
