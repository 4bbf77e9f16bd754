/*
 * Checks MessageBox, ShowMessage, the application's error box and MessageBeep against a
 * TScriptedResponder. The responder records each prompt and beep, answers from its queue first and
 * then from an OnPrompt handler, and logs an error when no answer fits. An answer that does not
 * fit, or a missing one, gives the box's default: OK, No or Cancel for Ok, YesNo and YesNoCancel.
 * Responders nest: the one made last gets prompts and beeps until its scope ends.
 */
#include "Application.h"
#include "Exception.h"
#include "MessageBoxes.h"
#include "Responder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

TEST(MessageBox, YesNoCancelIsAnsweredThroughTheResponder)
{
    const TModalResult answers[] = {mrYes, mrNo, mrCancel};
    for (TModalResult answer : answers) {
        TScriptedResponder responder;
        responder.ThenButton(answer);
        const TModalResult result =
            MessageBox("Parameters are modified! Save ?", "Attention", TMsgButtons::YesNoCancel,
                       TMsgIcon::Question);
        EXPECT_EQ(result, answer);
        // Each answer gets a new responder, so exactly one prompt is recorded each time.
        ASSERT_EQ(responder.Prompts().size(), 1u);
        const TPrompt &prompt = responder.LastPrompt();
        EXPECT_EQ(prompt.Kind, TPromptKind::MessageBox);
        EXPECT_EQ(prompt.Text, "Parameters are modified! Save ?");
        EXPECT_EQ(prompt.Caption, "Attention");
        EXPECT_EQ(prompt.Icon, TMsgIcon::Question);
        EXPECT_EQ(prompt.Buttons, TMsgButtons::YesNoCancel);
        EXPECT_TRUE(responder.Errors().isEmpty());
    }
}

TEST(MessageBox, FlagsKeepTheWindowsNumbers)
{
    // Buttons and icon combine by bitwise OR into one number.
    EXPECT_EQ(static_cast<int>(TMsgButtons::YesNoCancel) | static_cast<int>(TMsgIcon::Question), 35);
    EXPECT_EQ(static_cast<int>(TMsgIcon::Stop), 16);
    EXPECT_EQ(mrYes, 6);
    EXPECT_EQ(mrNo, 7);
}

TEST(MessageBox, AnswersThatDoNotFitTheBoxAreErrorsAndGetTheDefault)
{
    struct Case {
        TMsgButtons Buttons;
        TPromptAnswer Scripted;
        TModalResult Expected;
    };
    const Case cases[] = {
        {TMsgButtons::Ok, TPromptAnswer::Button(mrYes), mrOk},
        {TMsgButtons::YesNo, TPromptAnswer::Button(mrCancel), mrNo},
        {TMsgButtons::YesNoCancel, TPromptAnswer::Button(mrOk), mrCancel},
        {TMsgButtons::YesNoCancel, TPromptAnswer::File("/tmp/x.rep"), mrCancel},
    };
    for (const Case &c : cases) {
        TScriptedResponder responder;
        responder.Then(c.Scripted);
        EXPECT_EQ(MessageBox("text", "caption", c.Buttons, TMsgIcon::None), c.Expected);
        EXPECT_EQ(responder.Errors().size(), 1);
    }
}

TEST(MessageBox, UnscriptedBoxIsRecordedAndGetsTheEscapeAnswer)
{
    TScriptedResponder responder;
    EXPECT_EQ(MessageBox("Insert Table", "Attention", TMsgButtons::YesNo, TMsgIcon::Question), mrNo);
    ASSERT_EQ(responder.Errors().size(), 1);
    // The logged error quotes the box's text.
    EXPECT_TRUE(responder.Errors().front().contains("Insert Table"));
}

TEST(MessageBox, HandlerAnswersWhenTheQueueIsEmpty)
{
    TScriptedResponder responder;
    responder.ThenButton(mrNo);
    responder.OnPrompt([](const TPrompt &prompt) {
        return TPromptAnswer::Button(prompt.Buttons == TMsgButtons::Ok ? mrOk : mrYes);
    });
    // The queued mrNo answers the first box; only the next two, with the queue empty, reach the
    // handler.
    EXPECT_EQ(MessageBox("a", "c", TMsgButtons::YesNo, TMsgIcon::Question), mrNo);
    EXPECT_EQ(MessageBox("b", "c", TMsgButtons::YesNo, TMsgIcon::Question), mrYes);
    EXPECT_EQ(MessageBox("c", "c", TMsgButtons::Ok, TMsgIcon::Information), mrOk);
    EXPECT_EQ(responder.Prompts().size(), 3u);
    EXPECT_TRUE(responder.Errors().isEmpty());
}

TEST(MessageBox, ShowMessageIsCaptionedWithTheApplicationTitle)
{
    TApplication app;
    app.SetTitle("Mervolt");
    TScriptedResponder responder;
    responder.ThenButton(mrOk);
    ShowMessage("The creation of the report is completed!");
    const TPrompt &prompt = responder.LastPrompt();
    EXPECT_EQ(prompt.Text, "The creation of the report is completed!");
    EXPECT_EQ(prompt.Caption, "Mervolt");
    EXPECT_EQ(prompt.Icon, TMsgIcon::None);
    EXPECT_EQ(prompt.Buttons, TMsgButtons::Ok);
}

TEST(MessageBox, DefaultErrorBoxAddsThePeriodAsTheFrameworkDoes)
{
    TApplication app;
    app.SetTitle("Mervolt");
    // The period is added only when the text does not end in '.' or '!', and an empty message
    // stays empty.
    const std::pair<QString, QString> cases[] = {
        {"Unable to write to /tmp/x.rep", "Unable to write to /tmp/x.rep."},
        {"Already ended.", "Already ended."},
        {"Loud!", "Loud!"},
        {"", ""},
    };
    for (const auto &[message, shown] : cases) {
        TScriptedResponder responder;
        responder.ThenButton(mrOk);
        app.ShowException(Exception(message));
        EXPECT_EQ(responder.LastPrompt().Text, shown);
        EXPECT_EQ(responder.LastPrompt().Caption, "Mervolt");
        EXPECT_EQ(responder.LastPrompt().Icon, TMsgIcon::Stop);
    }
}

TEST(MessageBeep, BeepsAreCountedByTheInnermostResponder)
{
    TScriptedResponder outer;
    // No inner responder exists yet, so outer counts this beep.
    MessageBeep(0);
    {
        TScriptedResponder inner;
        // The call without an argument is recorded as a beep of inner.
        MessageBeep();
        MessageBeep(0);
        EXPECT_EQ(inner.Beeps(), 2);
        inner.ThenButton(mrOk);
        ShowMessage("inner");
        EXPECT_EQ(inner.Prompts().size(), 1u);
    }
    // With inner gone, outer gets beeps again; its list of types holds only 0 and 16.
    MessageBeep(16);
    EXPECT_EQ(outer.Beeps(), 2);
    EXPECT_EQ(outer.BeepTypes(), (std::vector<int>{0, 16}));
    EXPECT_TRUE(outer.Prompts().empty());
}

TEST(MessageBox, WithoutResponderTheOffscreenPlatformGetsTheDefaultInsteadOfHanging)
{
    // No responder exists here; on the offscreen platform the call returns mrCancel, the
    // YesNoCancel default, instead of waiting.
    EXPECT_EQ(MessageBox("nobody", "Attention", TMsgButtons::YesNoCancel, TMsgIcon::Question),
              mrCancel);
}
