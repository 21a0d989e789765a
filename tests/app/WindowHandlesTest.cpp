// SPDX-License-Identifier: GPL-3.0-or-later
// Every window binds the controls it works once, from its design: the design
// as it stands gives every handle, and a design that lacks one of them, or
// holds it as another type, stops the binding at once with the window's name
// and the control's in the message.

#include "app/SplashWindow.h"
#include "dialogs/CardBackDialog.h"
#include "dialogs/GameDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/StatisticsWindow.h"
#include "table/TableDesign.h"
#include "table/TableWindow.h"
#include "ui/Bind.h"
#include "ui/Form.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace kestrel {
namespace {

using ui::ControlKind;
using ui::FormDesign;

struct WindowDesign {
    std::string name;
    std::function<const FormDesign&()> design;
    // Binds every handle of the window to a loaded design.
    std::function<void(const ui::ControlCollection&)> bind;
};

void PrintTo(const WindowDesign& window, std::ostream* os) {
    *os << window.name;
}

template <class Window> std::function<void(const ui::ControlCollection&)> BindOf() {
    return [](const ui::ControlCollection& controls) { (void)Window::BindHandles(controls); };
}

std::string ControlName(const ui::ControlDesign& control) {
    const std::string name = control.Name.toStdString();
    return control.Index >= 0 ? name + "(" + std::to_string(control.Index) + ")" : name;
}

class EveryWindowDesign : public ::testing::TestWithParam<WindowDesign> {
  protected:
    // Loads `design` into a bare window and binds the window's handles to
    // it: the message of the failure, or nothing when every handle bound.
    std::optional<std::string> BindTo(const FormDesign& design) const {
        ui::Form form(ui::ScreenMetrics::Standard());
        form.LoadDesign(design, {});
        try {
            GetParam().bind(form.Controls());
        } catch (const ui::BindError& error) {
            return std::string(error.what());
        }
        return std::nullopt;
    }

    // The controls of the design whose change `change` makes the binding
    // fail, each failure checked to name the window and that control.
    std::set<std::string>
    ControlsTheBindingNeeds(const std::function<void(FormDesign&, size_t)>& change) const {
        const FormDesign& designed = GetParam().design();
        std::set<std::string> needed;
        for (size_t i = 0; i < designed.Controls.size(); ++i) {
            const std::string control = ControlName(designed.Controls[i]);
            FormDesign changed = designed;
            change(changed, i);
            const std::optional<std::string> failure = BindTo(changed);
            if (!failure)
                continue; // a control the window does not work (a caption, a decoration)
            needed.insert(control);
            EXPECT_NE(failure->find(designed.Name.toStdString() + ":"), std::string::npos)
                << *failure;
            EXPECT_NE(failure->find("\"" + control + "\""), std::string::npos)
                << "changing " << control << " failed with: " << *failure;
        }
        return needed;
    }
};

TEST_P(EveryWindowDesign, BindsEveryHandleFromItsOwnDesign) {
    const std::optional<std::string> failure = BindTo(GetParam().design());
    EXPECT_FALSE(failure) << *failure;
}

TEST_P(EveryWindowDesign, AControlMissingFromTheDesignIsNamedAtOnce) {
    const std::set<std::string> needed = ControlsTheBindingNeeds([](FormDesign& design, size_t i) {
        design.Controls.erase(design.Controls.begin() + static_cast<std::ptrdiff_t>(i));
    });
    EXPECT_FALSE(needed.empty());
}

TEST_P(EveryWindowDesign, AControlOfAnotherTypeIsNamedAtOnceAndOnlyAHandleFails) {
    const auto missing = ControlsTheBindingNeeds([](FormDesign& design, size_t i) {
        design.Controls.erase(design.Controls.begin() + static_cast<std::ptrdiff_t>(i));
    });
    // A shape is a type no window works: every control the window binds
    // fails as a shape, and no other does.
    const auto retyped = ControlsTheBindingNeeds(
        [](FormDesign& design, size_t i) { design.Controls[i].Kind = ControlKind::Shape; });
    EXPECT_FALSE(retyped.empty());
    EXPECT_EQ(retyped, missing);
}

INSTANTIATE_TEST_SUITE_P(
    Game, EveryWindowDesign,
    ::testing::Values(
        WindowDesign{"Splash", SplashDesign, BindOf<SplashWindow>()},
        WindowDesign{"Table", TableDesign, BindOf<TableWindow>()},
        WindowDesign{"Options", dialogs::OptionsDesign, BindOf<dialogs::OptionsDialog>()},
        WindowDesign{"CardBack", dialogs::CardBackDesign, BindOf<dialogs::CardBackDialog>()},
        WindowDesign{"Game", dialogs::GameDesign, BindOf<dialogs::GameDialog>()},
        WindowDesign{"Statistics", dialogs::StatisticsDesign, BindOf<dialogs::StatisticsWindow>()}),
    [](const ::testing::TestParamInfo<WindowDesign>& test) { return test.param.name; });

} // namespace
} // namespace kestrel
