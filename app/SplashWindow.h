// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The splash: the first window of the program. Its OnOpen lets only one copy
// of the game run, works out where the settings file lives, shows the artwork
// for two to three seconds and then offers Play and Exit. Play shows that the
// table is loading and hands over to whoever loads it; Exit and the close mark
// unload the splash, which ends the program (nothing else is loaded then and
// the settings file is not touched).
//
// The splash has its caption removed and nothing more: no rounded outline, no
// frame and no focus hook. Play and Exit are its tab stops; Play says to a
// screen reader that the table is loading (ui/Announcer.h) and leaves the
// focus nowhere in the splash, never on Exit.

#include "platform/Clock.h"
#include "platform/InstanceGuard.h"
#include "platform/TimedSteps.h"
#include "ui/Form.h"

#include <QInputEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kestrel {

namespace ui {
class CaptionButton;
class Image;
class PictureButton;
} // namespace ui

// The name of the object that marks a running copy.
inline constexpr const char* kInstanceMutexName = "KestrelST";

// The instance-guard calls the splash makes; the defaults are the real
// guard, tests replace them.
class InstanceGuardCalls {
  public:
    virtual ~InstanceGuardCalls() = default;
    // Takes the mark in one step; kNoInstance when it is not taken, with
    // `heldElsewhere` telling whether another copy holds it.
    virtual InstanceHandle TakeInstanceMark(const std::string& name, bool& heldElsewhere);
};

// The splash's controls as designed (twips).
const ui::FormDesign& SplashDesign();

class SplashWindow : public ui::Form {
    Q_OBJECT
  public:
    // The controls the splash works, bound once from its design.
    struct Handles {
        ui::Image* artwork = nullptr;
        ui::Image* loadingStrip = nullptr;
        ui::CaptionButton* closeMark = nullptr;
        ui::PictureButton* play = nullptr;
        ui::PictureButton* exit = nullptr;
    };
    // Every handle bound to its control; ui::BindError names the first
    // control the loaded design lacks or holds with another type.
    static Handles BindHandles(const ui::ControlCollection& controls);

    // `instanceMutex` receives the handle of the running copy's object;
    // `settingsPath` receives the path of the settings file.
    SplashWindow(const ui::ScreenMetrics& metrics, const ui::PictureSource& pictures,
                 std::string& settingsPath, InstanceHandle& instanceMutex, Clock& clock,
                 InstanceGuardCalls& guard);

    // What Play does once the splash shows that it is busy: load the table.
    // The table's own load unloads the splash when the table is ready.
    void SetLoadTable(std::function<void()> loadTable) { loadTable_ = std::move(loadTable); }

    // Play: the splash shows that the table is loading, then hands over.
    void Play();
    // Exit and the close mark: the program ends from here.
    void Exit();
    // True while the artwork is shown alone, before Play and Exit appear.
    bool ShowingArtwork() const { return !artwork_.Done(); }

  protected:
    void OnOpen() override;
    void OnClose() override;
    // While the artwork shows alone, the player's clicks and keys are held
    // and handed on when it is over, to whatever is then under the mouse or
    // has the focus: a click where Play appears is a click on Play.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ReplayHeldInput();
    // The artwork says what wins in the game the settings choose: its own
    // line is Kestrel's ("Jacks or better to win"), another is drawn over it.
    void ShowWinLine(const QString& line);

    // Two to three seconds of artwork, then Play and Exit.
    TimedSteps ArtworkSteps();
    // The steps' waits on the window's clock: `ms` milliseconds, or the
    // events already waiting.
    Pause Wait(int ms) const { return Pause{clock_, this, ms}; }
    Yield YieldToEvents() const { return Yield{clock_, this}; }

    Handles ui_;
    ui::PictureSource pictures_;
    std::string& settingsPath_;
    InstanceHandle& instanceMutex_;
    Clock& clock_;
    InstanceGuardCalls& guard_;
    std::function<void()> loadTable_;
    TimedSteps artwork_;
    std::vector<std::unique_ptr<QInputEvent>> heldInput_;
};

} // namespace kestrel
