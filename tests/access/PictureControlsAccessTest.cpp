// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit's part: what the picture controls, windows and groups report to
// assistive technology, and the events the setters of AccessibleText.h raise.

#include "tests/access/AccessTesting.h"
#include "ui/AccessibleText.h"
#include "ui/Form.h"
#include "ui/PictureButton.h"
#include "ui/TransparentPicture.h"

#include <QImage>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace kestrel::access::test {
namespace {

using ui::ControlDesign;
using ui::ControlKind;

QPixmap Solid(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return QPixmap::fromImage(image);
}

// A window with a picture holding three pictures side by side, a picture
// button and a picture left out of the tree.
class SmallWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::FormDesign design{
            .Name = "small", .Caption = "Small window", .Width = 6000, .Height = 3000};
        design.Controls = {
            {.Name = "board",
             .Kind = ControlKind::TransparentPicture,
             .Left = 0,
             .Top = 0,
             .Picture = "board"},
            {.Name = "place",
             .Index = 0,
             .Kind = ControlKind::Image,
             .Left = 150,
             .Top = 150,
             .Picture = "place",
             .Container = "board"},
            {.Name = "place",
             .Index = 1,
             .Kind = ControlKind::Image,
             .Left = 600,
             .Top = 150,
             .Picture = "place",
             .Container = "board"},
            {.Name = "place",
             .Index = 2,
             .Kind = ControlKind::Image,
             .Left = 1050,
             .Top = 150,
             .Picture = "place",
             .Container = "board"},
            {.Name = "button",
             .Kind = ControlKind::PictureButton,
             .Left = 150,
             .Top = 900,
             .ToolTip = "Press me",
             .Picture = "button",
             .Container = "board",
             .AccessibleName = "Press me"},
            {.Name = "ornament",
             .Kind = ControlKind::Image,
             .Left = 1500,
             .Top = 900,
             .Picture = "place",
             .Container = "board",
             .AccessibleHidden = true},
        };
        const QPixmap board = Solid(300, 150), place = Solid(20, 30), button = Solid(60, 20);
        form = std::make_unique<ui::Form>(ui::ScreenMetrics::Standard());
        form->LoadDesign(design, [=](const QString& name) {
            return name == "board" ? board : name == "place" ? place : button;
        });
        form->show();
        EventLog::Clear();
    }
    QWidget* W(const char* name, int index = -1) const {
        return form->Controls().Find(QLatin1String(name), index)->Widget();
    }

    std::unique_ptr<ui::Form> form;
};

// ---- the setters raise one event per change ------------------------------------

struct SetterCase {
    std::string name;
    QAccessible::Event event;
    std::function<void(QObject*, int)> set; // sets the n-th of two values
};

void PrintTo(const SetterCase& c, std::ostream* os) {
    *os << c.name;
}

class Setters : public SmallWindow, public ::testing::WithParamInterface<SetterCase> {};

TEST_P(Setters, RaiseTheirEventOnlyWhenTheValueChanges) {
    const SetterCase& c = GetParam();
    auto* group = new ui::AccessibleGroup(W("board"), {W("place", 0), W("place", 1)},
                                          QAccessible::StaticText);
    for (QObject* control : {static_cast<QObject*>(W("place", 2)), static_cast<QObject*>(group)}) {
        SCOPED_TRACE(control->metaObject()->className());
        c.set(control, 0);
        c.set(control, 0);
        EXPECT_EQ(EventLog::Count(control, c.event), 1);
        c.set(control, 1);
        EXPECT_EQ(EventLog::Count(control, c.event), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Access, Setters,
    ::testing::Values(
        SetterCase{"Name", QAccessible::NameChanged,
                   [](QObject* o, int n) { ui::SetAccessibleName(o, n ? "Two" : "One"); }},
        SetterCase{"Description", QAccessible::DescriptionChanged,
                   [](QObject* o, int n) { ui::SetAccessibleDescription(o, n ? "b" : "a"); }},
        SetterCase{"Checked", QAccessible::StateChanged,
                   [](QObject* o, int n) { ui::SetAccessibleChecked(o, n == 0); }},
        SetterCase{"Value", QAccessible::ValueChanged,
                   [](QObject* o, int n) { ui::SetAccessibleValue(o, n ? -1 : 7); }}),
    [](const auto& p) { return p.param.name; });

TEST_F(SmallWindow, ACheckedControlReadsCheckableAndCheckedAndSoDoesItsEvent) {
    QWidget* place = W("place", 0);
    EXPECT_FALSE(Accessible(place)->state().checkable);
    ui::SetAccessibleChecked(place, false);
    EXPECT_TRUE(Accessible(place)->state().checkable);
    EXPECT_FALSE(Accessible(place)->state().checked);
    ui::SetAccessibleChecked(place, true);
    EXPECT_TRUE(Accessible(place)->state().checked);
    const std::vector<RecordedEvent> events = EventLog::Of(place, QAccessible::StateChanged);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].changed.checkable);
    EXPECT_FALSE(events[0].changed.checked);
    EXPECT_TRUE(events[1].changed.checked);
}

// ---- the tree --------------------------------------------------------------------

TEST_F(SmallWindow, AGroupStandsWhereItsFirstMemberStoodAndCoversTheMembers) {
    auto* group = new ui::AccessibleGroup(W("board"), {W("place", 1), W("place", 2)},
                                          QAccessible::StaticText);
    ui::SetAccessibleName(group, "Two places");
    ui::SetAccessibleValue(group, 12);
    QAccessibleInterface* board = Accessible(W("board"));
    ASSERT_EQ(board->childCount(), 3) << "place 0, the group, the button";
    EXPECT_EQ(board->child(0)->object(), W("place", 0));
    EXPECT_EQ(board->child(1)->object(), group);
    EXPECT_EQ(board->child(2)->object(), W("button"));
    EXPECT_EQ(board->indexOfChild(Accessible(group)), 1);

    QAccessibleInterface* node = Accessible(group);
    EXPECT_EQ(node->parent()->object(), W("board"));
    EXPECT_EQ(node->role(), QAccessible::StaticText);
    EXPECT_EQ(node->text(QAccessible::Name), "Two places");
    EXPECT_EQ(node->text(QAccessible::Value), "12");
    EXPECT_EQ(node->valueInterface()->currentValue().toInt(), 12);
    const QRect first(W("place", 1)->mapToGlobal(QPoint(0, 0)), W("place", 1)->size());
    const QRect second(W("place", 2)->mapToGlobal(QPoint(0, 0)), W("place", 2)->size());
    EXPECT_EQ(node->rect(), first | second);
    EXPECT_FALSE(node->state().invisible);

    W("place", 1)->hide();
    EXPECT_EQ(node->rect(), second);
    W("place", 2)->hide();
    EXPECT_TRUE(node->state().invisible);
}

TEST_F(SmallWindow, PicturesHoldingControlsArePanesAndDecorationsAreLeftOut) {
    EXPECT_EQ(Accessible(form.get())->text(QAccessible::Name), "Small window");
    EXPECT_EQ(Accessible(form.get())->role(), QAccessible::Window);
    EXPECT_EQ(Accessible(W("board"))->role(), QAccessible::Pane);
    EXPECT_EQ(Accessible(W("place", 0))->role(), QAccessible::Graphic);
    EXPECT_FALSE(InTree(form.get(), W("ornament")));
    ui::HideFromAccessibility(W("board"));
    EXPECT_TRUE(ObjectsInTree(form.get()).empty()) << "what it holds goes with it";
}

TEST_F(SmallWindow, ATooltipThatRepeatsTheNameIsNotReadTwice) {
    QWidget* button = W("button");
    EXPECT_EQ(Description(button), QString());
    button->setToolTip("Presses");
    EXPECT_EQ(Description(button), "Presses");
    ui::SetAccessibleDescription(button, "Does it");
    EXPECT_EQ(Description(button), "Does it");
}

TEST_F(SmallWindow, APictureButtonIsPressedOnceAndOnlyWhileItCanBeClicked) {
    auto* button = form->Ctl<ui::PictureButton>("button");
    QSignalSpy clicks(button, &ui::PictureButton::Click);
    QAccessibleInterface* node = Accessible(button);
    EXPECT_EQ(node->role(), QAccessible::Button);
    EXPECT_TRUE(Offers(node, QAccessibleActionInterface::pressAction()));
    PressThroughAccessibility(button);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(node->state().pressed);

    button->setEnabled(false);
    EXPECT_TRUE(node->state().disabled);
    EXPECT_FALSE(Offers(node, QAccessibleActionInterface::pressAction()));
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks.count(), 1);

    button->setEnabled(true);
    button->hide();
    EXPECT_TRUE(node->state().invisible);
    EXPECT_FALSE(Offers(node, QAccessibleActionInterface::pressAction()));
}

} // namespace
} // namespace kestrel::access::test
