// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window-level routines of the skinned look: taking the caption off,
// the rounded window outline and its frame, and rescaling a window designed at
// 15 twips per pixel for a screen with another resolution.

#include <QRegion>

namespace kestrel::ui {

class Form;
struct ScreenMetrics;

// Takes the system caption and border off the window. The designed window
// then moves down by N twips and gets N twips shorter, N being the screen
// width in pixels divided by the vertical twips per pixel, rounded to the
// nearest whole number (halves to even): 68 on a 1024-pixel-wide 96-dpi
// screen. (The compensation was meant for the caption height; the window is
// sized to its skin afterwards, so only its top keeps the difference.)
void RemoveTitleBar(Form& form);
int TitleBarCompensation(const ScreenMetrics& metrics);

// The rounded window outline: the rectangle 0,0 - w,h (w x h pixels) with
// corners cut by ellipses of ew x eh pixels.
QRegion RoundRectRegion(int w, int h, int ew, int eh);
// The one-pixel-wide inner border of a region: its pixels with a neighbour
// (left, right, above or below) outside it.
QRegion FrameRegion(const QRegion& region);

// True when the screen is not 15 twips per pixel horizontally, the condition
// for rescaling a window's layout.
bool NeedsScaling(const ScreenMetrics& metrics);

// Rescales a window designed at 15 twips per pixel: every control (in the
// order of the collection) moves to (Left * fx, Top * fy); picture controls
// and picture buttons ("TransparentPicture", "PictureButton", "CaptionButton") also get
// Height * fy and Width * fx; labels, plain pictures and the rest keep their
// size; a control without a position (a timer) is passed over. Then the
// window's own width and height are scaled. fx, fy = twips per pixel / 15.
void ScaleFormControls(Form& form);
// The splash window's variant: also resizes "Shape" controls, and leaves the
// window's own size alone.
void ScaleSplashControls(Form& form);

// Centres a window on the screen: left = (screen width - window width) and
// top = (screen height - window height), each rounded to whole twips (halves
// to even), then halved with the remainder dropped (towards zero, also for
// a window larger than the screen). Every window of the game opens so.
void CentreOnScreen(Form& form);

} // namespace kestrel::ui
