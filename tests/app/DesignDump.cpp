// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the design data of every window as text, one control a line, for
// reviewing a change to the windows: dump before and after and compare.
//
//   design_dump > designs.txt
#include "app/SplashWindow.h"
#include "dialogs/CardBackDialog.h"
#include "dialogs/GameDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/StatisticsWindow.h"
#include "table/TableDesign.h"

#include <QTextStream>
#include <cstdio>

namespace {

QString Hex(uint32_t v) {
    return QStringLiteral("%1").arg(v, 8, 16, QLatin1Char('0'));
}

void Dump(QTextStream& out, const kestrel::ui::FormDesign& d) {
    out << "window " << d.Name << " caption=\"" << d.Caption << "\" at " << d.Left << "," << d.Top
        << " size " << d.Width << "x" << d.Height << " back=" << Hex(d.BackColor)
        << " icon=" << d.Icon << "\n";
    for (const kestrel::ui::ControlDesign& c : d.Controls) {
        out << "  " << c.Name << (c.Index >= 0 ? QStringLiteral("(%1)").arg(c.Index) : QString())
            << " " << kestrel::ui::TypeName(c.Kind) << " " << c.Left << "," << c.Top << " "
            << c.Width << "x" << c.Height << (c.Visible ? "" : " hidden")
            << (c.Enabled ? "" : " disabled") << " tab=" << c.TabIndex << " tip=\"" << c.ToolTip
            << "\" mask=" << Hex(c.MaskColor) << " pic=" << c.Picture << "|" << c.PictureDown << "|"
            << c.PictureFocus << " extent=" << c.ExtentX << "x" << c.ExtentY
            << " in=" << c.Container << " text=\"" << c.Text << "\" fore=" << Hex(c.ForeColor)
            << (c.Bold ? " bold" : "") << " size=" << c.FontSize
            << " align=" << static_cast<int>(c.Align) << (c.AutoSize ? " autosize" : "")
            << (c.WordWrap ? " wrap" : "") << (c.OpaqueBack ? " opaque" : "")
            << " backcolor=" << Hex(c.BackColor) << " value=" << c.Value
            << (c.Stretch ? " stretch" : "") << " shape=" << c.ShapeKind
            << " border=" << Hex(c.BorderColor) << "/" << c.BorderWidth << " speaks=\""
            << c.AccessibleName << "|" << c.AccessibleDescription
            << "\" role=" << static_cast<int>(c.AccessibleRole)
            << (c.AccessibleHidden ? " unspoken" : "") << "\n";
    }
}

} // namespace

int main() {
    QTextStream out(stdout);
    Dump(out, kestrel::SplashDesign());
    Dump(out, kestrel::TableDesign());
    Dump(out, kestrel::dialogs::OptionsDesign());
    Dump(out, kestrel::dialogs::StatisticsDesign());
    Dump(out, kestrel::dialogs::CardBackDesign());
    Dump(out, kestrel::dialogs::GameDesign());
    return 0;
}
