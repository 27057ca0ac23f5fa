// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

// The main window's controls as the DJ's rules know them, by what they are for. The table in
// Controls.cpp is their legend: each one's object name on the window (Check5, Label17 ...),
// its caption and its role.
enum class Control {
    // the names along the top
    VipName,
    DjName,
    StationName,
    // now playing
    CurrentArtist,
    CurrentSong,
    // "Last  Action"
    LastEntry,
    LastWords,
    // "Agent"
    CharacterList,
    LanguageList,
    LanguageNote,
    SizeBar,
    SizeFactor,
    CentreWhileTalking,
    CharacterOptionsButton,
    // "Rules"
    AlwaysTalks,
    ChanceCaption,
    ChanceBar,
    ChancePercent,
    MustTalkEnabled,
    MustTalkBar,
    MustTalkCount,
    AlwaysVisible,
    Invisible,
    // "Testing"
    TestComment,
    TestTrigger,
    TestLine,
    TestButton,
    TestPhrase,
    TestPhraseButton,
    ClearPhraseButton,
    // "Comnts / Trigs"
    EditCommentsButton,
    EditTriggersButton,
    RandomComments,
    SequentialComments,
    NoSongComments,
    UseTriggers,
    CommentCount,
    TriggerCount,
    TriggerCountCaption,
    // the player's frame
    PlayButton,
    PauseButton,
    StopButton,
    FadeButton,
    NextButton,
    VisualButton,
    OpenCloseButton,
    AutoOpenClose,
    // the activation switch and the picture
    ActivateButton,
    HelloPicture,
    // menu entries the rules change
    ActivateMenu,
    ActivatePopup,
    ReloadTriggersMenu,
};

// What a control is.
enum class ControlKind {
    TextBox,
    Label,
    ValueLabel,
    List,
    ScrollBar,
    CheckBox,
    OptionButton,
    Button,
    MenuEntry
};

struct ControlInfo
{
    Control control;
    // its object name on the window, the name its handlers are named after
    const char* objectName;
    ControlKind kind;
    // what the window shows on it; empty for a control that shows a value
    const char* caption;
    // what it is for
    const char* role;
};

namespace Controls {

// every control, in the order of Control
std::span<const ControlInfo> all();
const ControlInfo& info(Control control);
inline const char* objectName(Control control)
{
    return info(control).objectName;
}

// The controls enabled only while the DJ does not always talk: the chance of talking and the
// rule that makes it talk after silent transitions.
std::span<const Control> chanceControls();
// the count of silent transitions, enabled only while that rule is on
std::span<const Control> mustTalkControls();
// the trigger controls, enabled only while triggers are used
std::span<const Control> triggerControls();

} // namespace Controls
