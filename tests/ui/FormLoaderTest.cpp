// SPDX-License-Identifier: GPL-3.0-or-later
// Building a window from its design data: the control collection, containers,
// persisted sizes, pictures, tab order and moving controls in twips.
#include "tests/QStringPrint.h"
#include "tests/ui/TestPictures.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/PictureButton.h"
#include "ui/TransparentPicture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kestrel::ui {
namespace {

using namespace test;

FormDesign LoaderDesign() {
    FormDesign d{.Name = "frmLoad", .Caption = "Loader", .Width = 6000, .Height = 4500};
    d.Controls = {
        {.Name = "skin",
         .Kind = ControlKind::TransparentPicture,
         .Left = 75,
         .Top = 75,
         .Width = 5700,
         .Height = 4200,
         .MaskColor = 0x00FF0000},
        {.Name = "cardSlot",
         .Index = 2,
         .Kind = ControlKind::TransparentPicture,
         .Left = 2100,
         .Top = 1680,
         .Width = 1065,
         .Height = 1440,
         .Visible = false,
         .MaskColor = 0x00008000,
         .ExtentX = 1879,
         .ExtentY = 2540,
         .Container = "skin"},
        {.Name = "cardSlot",
         .Index = 1,
         .Kind = ControlKind::TransparentPicture,
         .Left = 900,
         .Top = 1680,
         .Width = 1065,
         .Height = 1440,
         .Visible = false,
         .MaskColor = 0x00008000,
         .ExtentX = 1879,
         .ExtentY = 2540,
         .Container = "skin"},
        {.Name = "exitButton",
         .Kind = ControlKind::PictureButton,
         .Left = 3000,
         .Top = 3600,
         .Width = 1200,
         .Height = 375,
         .TabIndex = 1,
         .Picture = "exit",
         .Container = "skin"},
        {.Name = "okButton",
         .Kind = ControlKind::PictureButton,
         .Left = 3000,
         .Top = 3000,
         .Width = 1200,
         .Height = 375,
         .TabIndex = 0,
         .ToolTip = "Apply",
         .Picture = "missing",
         .Container = "skin"},
        {.Name = "messageText",
         .Kind = ControlKind::Label,
         .Left = 480,
         .Top = 60,
         .Width = 1500,
         .Height = 195,
         .Text = "  Shuffle & Card Flips",
         .ForeColor = 0x00800000},
    };
    return d;
}

struct LoadedForm {
    Form form{ScreenMetrics::Standard()};
    LoadedForm() { form.LoadDesign(LoaderDesign(), Source({{"exit", Solid(80, 25, Qt::red)}})); }
};

TEST(FormLoader, KeepsEveryControlInDeclarationOrderWithItsTypeName) {
    LoadedForm f;
    std::vector<QString> seen;
    for (const auto& c : f.form.Controls())
        seen.push_back(
            c->Index() >= 0
                ? QStringLiteral("%1(%2):%3").arg(c->Name()).arg(c->Index()).arg(c->TypeName())
                : c->Name() + ":" + c->TypeName());
    EXPECT_EQ(seen,
              (std::vector<QString>{"skin:TransparentPicture", "cardSlot(2):TransparentPicture",
                                    "cardSlot(1):TransparentPicture", "exitButton:PictureButton",
                                    "okButton:PictureButton", "messageText:Label"}));
    auto cards = f.form.Controls().Array("cardSlot");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->Index(), 1);
    EXPECT_EQ(f.form.Ctl<TransparentPicture>("cardSlot", 1), cards[0]->As<TransparentPicture>());
    EXPECT_EQ(f.form.Ctl<TransparentPicture>("cardSlot"),
              nullptr); // an array element needs its index
    EXPECT_EQ(f.form.Ctl<PictureButton>("messageText"), nullptr); // another kind
}

TEST(FormLoader, PlacesControlsInsideTheirContainer) {
    LoadedForm f;
    auto* back = f.form.Ctl<TransparentPicture>("skin");
    auto* card = f.form.Ctl<TransparentPicture>("cardSlot", 1);
    EXPECT_EQ(card->parentWidget(), back);
    EXPECT_EQ(f.form.Controls().Find("cardSlot", 1)->Container(), f.form.Controls().Find("skin"));
    EXPECT_EQ(card->pos(), QPoint(60, 112));
    EXPECT_EQ(f.form.Ctl<Label>("messageText")->parentWidget(), &f.form);
}

TEST(FormLoader, PersistedHimetricSizesBecomeTwips) {
    LoadedForm f;
    const Control* card = f.form.Controls().Find("cardSlot", 1);
    EXPECT_NEAR(card->Width(), 1065.26, 0.01);
    EXPECT_DOUBLE_EQ(card->Height(), 1440);
    EXPECT_FALSE(card->Visible());
}

TEST(FormLoader, PicturesSizeButtonsAndAMissingPictureKeepsTheDesignedSize) {
    LoadedForm f;
    const Control* exit = f.form.Controls().Find("exitButton");
    EXPECT_DOUBLE_EQ(exit->Width(), 1200); // 80 x 25 pixels
    EXPECT_DOUBLE_EQ(exit->Height(), 375);
    const Control* ok = f.form.Controls().Find("okButton");
    EXPECT_TRUE(ok->As<PictureButton>()->Picture().isNull());
    EXPECT_DOUBLE_EQ(ok->Width(), 1200);
    EXPECT_EQ(ok->Widget()->toolTip(), "Apply");
}

TEST(FormLoader, TabOrderFollowsTabIndexNotDeclaration) {
    LoadedForm f;
    auto* ok = f.form.Ctl<PictureButton>("okButton");
    auto* exit = f.form.Ctl<PictureButton>("exitButton");
    EXPECT_EQ(f.form.TabStops(), (std::vector<QWidget*>{ok, exit}));
    f.form.show();
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form, 30000));
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Tab);
    EXPECT_TRUE(exit->hasFocus());
    QTest::keyClick(exit, Qt::Key_Tab); // round to the first stop
    EXPECT_TRUE(ok->hasFocus());
    QTest::keyClick(ok, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(exit->hasFocus());
    exit->hide(); // a hidden control is no stop
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Tab);
    EXPECT_TRUE(ok->hasFocus());
}

TEST(FormLoader, LabelsShowTheirTextAsWrittenInTheirColour) {
    LoadedForm f;
    auto* label = f.form.Ctl<Label>("messageText");
    EXPECT_EQ(label->text(), "  Shuffle & Card Flips");
    EXPECT_EQ(label->ForeColor(), 0x00800000u);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
}

// Text boxes and drop-down lists: built with their text, kinds and places,
// and tab stops like the buttons; Tab moves on from a text box without being
// typed into it, and the events come from the user's keys and the program.
TEST(FormLoader, TextBoxesAndDropDownListsAreTabStopsThatRaiseTheirEvents) {
    FormDesign d{.Name = "frmText", .Caption = "Text", .Width = 6000, .Height = 4500};
    d.Controls = {
        {.Name = "payValue",
         .Index = 1,
         .Kind = ControlKind::TextBox,
         .Left = 600,
         .Top = 300,
         .Width = 900,
         .Height = 270,
         .TabIndex = 1,
         .Text = "25"},
        {.Name = "gameList",
         .Kind = ControlKind::ComboBox,
         .Left = 600,
         .Top = 900,
         .Width = 2400,
         .Height = 300,
         .TabIndex = 0},
        {.Name = "okButton",
         .Kind = ControlKind::PictureButton,
         .Left = 3000,
         .Top = 3000,
         .Width = 1200,
         .Height = 375,
         .TabIndex = 2},
    };
    Form form{ScreenMetrics::Standard()};
    form.LoadDesign(d, Source({}));
    auto* box = form.Ctl<TextBox>("payValue", 1);
    auto* list = form.Ctl<ComboBox>("gameList");
    auto* ok = form.Ctl<PictureButton>("okButton");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(form.Controls().Find("payValue", 1)->TypeName(), "TextBox");
    EXPECT_EQ(form.Controls().Find("gameList")->TypeName(), "ComboBox");
    EXPECT_EQ(box->Text(), "25");
    EXPECT_EQ(box->geometry(), QRect(40, 20, 60, 18));
    EXPECT_EQ(form.TabStops(), (std::vector<QWidget*>{list, box, ok}));

    int changes = 0, enters = 0, clicks = 0;
    QObject::connect(box, &TextBox::Change, [&] { ++changes; });
    QObject::connect(box, &TextBox::EnterPressed, [&] { ++enters; });
    QObject::connect(list, &ComboBox::Click, [&] { ++clicks; });
    list->AddItem("Kestrel");
    list->AddItem("Jacks or Better");
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_EQ(clicks, 1); // the first entry is chosen as it comes

    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form, 30000));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_TRUE(box->hasFocus());
    // Reached by Tab, its text is selected: what is typed replaces it.
    EXPECT_EQ(box->selectedText(), "25");
    QTest::keyClicks(box, "250");
    EXPECT_EQ(box->Text(), "250");
    EXPECT_EQ(changes, 3);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(enters, 1);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(ok->hasFocus());
    EXPECT_EQ(box->Text(), "250");
    QTest::keyClick(ok, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(box->hasFocus());
    box->SetText("7");
    EXPECT_EQ(changes, 4);
}

TEST(ControlMoves, ReadBackInTwipsEvenFarOutsideTheWindow) {
    LoadedForm f;
    Control* ok = f.form.Controls().Find("okButton");
    ASSERT_TRUE(ok->Move(-10000, 3000));
    EXPECT_DOUBLE_EQ(ok->Left(), -10000);
    EXPECT_DOUBLE_EQ(ok->Top(), 3000);
    EXPECT_EQ(ok->Widget()->pos(), QPoint(-667, 200));
    ASSERT_TRUE(ok->SetLeft(2910));
    EXPECT_DOUBLE_EQ(ok->Left(), 2910);
    EXPECT_EQ(ok->Widget()->x(), 194);
}

} // namespace
} // namespace kestrel::ui
