// SPDX-License-Identifier: GPL-3.0-or-later
// Binding a window's typed handles: the control asked for, or a failure at
// once that names the window and the control.
#include "ui/Bind.h"

#include "tests/QStringPrint.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/PictureButton.h"
#include "ui/TransparentPicture.h"

#include <gtest/gtest.h>
#include <string>

namespace kestrel::ui {
namespace {

FormDesign BindDesign() {
    FormDesign d{.Name = "bindWindow", .Width = 3000, .Height = 2000};
    d.Controls = {
        {.Name = "skin", .Kind = ControlKind::TransparentPicture, .Width = 2800, .Height = 1800},
        {.Name = "okButton",
         .Kind = ControlKind::PictureButton,
         .Left = 300,
         .Width = 1200,
         .Height = 375,
         .Container = "skin"},
        {.Name = "cardBackDesign",
         .Index = 0,
         .Kind = ControlKind::TransparentPicture,
         .Width = 1065,
         .Height = 1440},
        {.Name = "cardBackDesign",
         .Index = 1,
         .Kind = ControlKind::TransparentPicture,
         .Width = 1065,
         .Height = 1440},
        {.Name = "messageText", .Kind = ControlKind::Label, .Width = 600, .Height = 195},
    };
    return d;
}

struct BoundForm {
    Form form{ScreenMetrics::Standard()};
    BoundForm() { form.LoadDesign(BindDesign(), {}); }
};

TEST(Bind, GivesTheTypedControlOfTheDesign) {
    BoundForm f;
    PictureButton* ok = Bind<PictureButton>(f.form.Controls(), QStringLiteral("okButton"));
    EXPECT_EQ(ok, f.form.Controls().Find(QStringLiteral("okButton"))->Widget());
    TransparentPicture* second =
        Bind<TransparentPicture>(f.form.Controls(), QStringLiteral("cardBackDesign"), 1);
    EXPECT_EQ(second, f.form.Controls().Find(QStringLiteral("cardBackDesign"), 1)->Widget());
    EXPECT_NE(second, Bind<TransparentPicture>(f.form.Controls(), "cardBackDesign", 0));
    // Any base class of the control's type binds as well.
    EXPECT_EQ(Bind<QWidget>(f.form.Controls(), QStringLiteral("messageText")),
              f.form.Controls().Find(QStringLiteral("messageText"))->Widget());
}

// A handle that does not fit the design, and what its message must say.
struct MisboundCase {
    const char* name;
    std::function<void(const ControlCollection&)> bind;
    std::vector<std::string> said; // each in the message
};

void PrintTo(const MisboundCase& c, std::ostream* os) {
    *os << c.name;
}

class BindFails : public ::testing::TestWithParam<MisboundCase> {};

TEST_P(BindFails, AtOnceNamingTheWindowAndTheControl) {
    BoundForm f;
    try {
        GetParam().bind(f.form.Controls());
        ADD_FAILURE() << "bound a handle the design does not hold";
    } catch (const BindError& error) {
        const std::string message = error.what();
        for (const std::string& part : GetParam().said)
            EXPECT_NE(message.find(part), std::string::npos)
                << "\"" << part << "\" missing from: " << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Handles, BindFails,
    ::testing::Values(
        MisboundCase{"MisspeltName",
                     [](const ControlCollection& c) { Bind<PictureButton>(c, "okButon"); },
                     {"bindWindow", "\"okButon\"", "PictureButton"}},
        MisboundCase{"NameInAnotherLetterCase",
                     [](const ControlCollection& c) { Bind<PictureButton>(c, "OKButton"); },
                     {"bindWindow", "\"OKButton\""}},
        MisboundCase{
            "ArrayElementTheDesignLacks",
            [](const ControlCollection& c) { Bind<TransparentPicture>(c, "cardBackDesign", 2); },
            {"bindWindow", "\"cardBackDesign(2)\""}},
        MisboundCase{
            "ArrayWithoutItsIndex",
            [](const ControlCollection& c) { Bind<TransparentPicture>(c, "cardBackDesign"); },
            {"bindWindow", "\"cardBackDesign\""}},
        MisboundCase{"ControlOfAnotherType",
                     [](const ControlCollection& c) { Bind<PictureButton>(c, "messageText"); },
                     {"bindWindow", "\"messageText\"", "of type Label", "not PictureButton"}},
        MisboundCase{"ButtonBoundAsAPicture",
                     [](const ControlCollection& c) { Bind<Image>(c, "okButton"); },
                     {"bindWindow", "\"okButton\"", "of type PictureButton", "not Image"}}),
    [](const ::testing::TestParamInfo<MisboundCase>& test) { return test.param.name; });

} // namespace
} // namespace kestrel::ui
