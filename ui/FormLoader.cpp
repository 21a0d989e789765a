// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/FormLoader.h"

#include "ui/AccessibleText.h"
#include "ui/PictureButton.h"
#include "ui/TransparentPicture.h"

#include <QWidget>
#include <algorithm>

namespace kestrel::ui {

namespace {

QPixmap PictureOf(const PictureSource& pictures, const QString& name) {
    if (name.isEmpty() || !pictures)
        return {};
    return pictures(name);
}

QWidget* MakeWidget(const ControlDesign& d, QWidget* parent, const ScreenMetrics* metrics) {
    switch (d.Kind) {
    case ControlKind::TransparentPicture: {
        auto* w = new TransparentPicture(parent, metrics);
        w->SetMaskColor(d.MaskColor);
        // A picture with a place in the tab order: Tab reaches it, a click
        // leaves the focus where it was.
        if (d.TabIndex >= 0)
            w->setFocusPolicy(Qt::TabFocus);
        return w;
    }
    case ControlKind::PictureButton: {
        auto* w = new PictureButton(parent, metrics);
        w->SetMaskColor(d.MaskColor);
        return w;
    }
    case ControlKind::CaptionButton: {
        auto* w = new CaptionButton(parent, metrics);
        w->SetMaskColor(d.MaskColor);
        return w;
    }
    case ControlKind::Label: {
        auto* w = new Label(parent, metrics);
        w->setFont(DefaultControlFont(d.FontSize, d.Bold));
        w->setWordWrap(d.WordWrap);
        w->SetForeColor(d.ForeColor);
        w->SetBackColor(d.BackColor);
        w->SetOpaque(d.OpaqueBack);
        w->SetAlignment(d.Align);
        return w;
    }
    case ControlKind::Image: {
        auto* w = new Image(parent, metrics);
        w->SetStretch(d.Stretch);
        return w;
    }
    case ControlKind::Shape: {
        auto* w = new Shape(parent);
        w->SetShapeKind(static_cast<Shape::Kind>(d.ShapeKind));
        w->SetBorderColor(d.BorderColor);
        w->SetBorderWidth(d.BorderWidth);
        if (d.OpaqueBack)
            w->SetFill(true, d.BackColor);
        return w;
    }
    case ControlKind::CheckBox: {
        auto* w = new CheckBox(parent);
        w->setText(d.Text);
        return w;
    }
    case ControlKind::OptionButton: {
        auto* w = new OptionButton(parent);
        w->setText(d.Text);
        return w;
    }
    case ControlKind::Frame:
        return new Frame(parent);
    case ControlKind::TextBox: {
        auto* w = new TextBox(parent);
        w->setFont(DefaultControlFont(d.FontSize, d.Bold));
        return w;
    }
    case ControlKind::ComboBox: {
        auto* w = new ComboBox(parent);
        w->setFont(DefaultControlFont(d.FontSize, d.Bold));
        return w;
    }
    }
    return nullptr;
}

// Pictures and values go in after the control has its designed place, so a
// picture sizes the control from there.
void ApplyContent(const ControlDesign& d, QObject* object, const PictureSource& pictures) {
    if (auto* w = qobject_cast<TransparentPicture*>(object)) {
        w->SetPicture(PictureOf(pictures, d.Picture));
    } else if (auto* b = qobject_cast<PictureButton*>(object)) {
        b->SetPictureDown(PictureOf(pictures, d.PictureDown));
        b->SetPictureFocus(PictureOf(pictures, d.PictureFocus));
        b->SetPicture(PictureOf(pictures, d.Picture));
    } else if (auto* nf = qobject_cast<CaptionButton*>(object)) {
        nf->SetPictureDown(PictureOf(pictures, d.PictureDown));
        nf->SetPicture(PictureOf(pictures, d.Picture));
    } else if (auto* img = qobject_cast<Image*>(object)) {
        img->SetPicture(PictureOf(pictures, d.Picture));
    } else if (auto* label = qobject_cast<Label*>(object)) {
        label->SetCaption(d.Text);
        label->SetAutoSize(d.AutoSize);
    } else if (auto* check = qobject_cast<CheckBox*>(object)) {
        check->SetValue(d.Value);
    } else if (auto* option = qobject_cast<OptionButton*>(object)) {
        option->SetValue(d.Value != 0);
    } else if (auto* box = qobject_cast<TextBox*>(object)) {
        box->SetText(d.Text);
    }
}

void ApplyAccessibleText(const ControlDesign& d, QWidget* w) {
    SetAccessibleName(w, d.AccessibleName);
    SetAccessibleDescription(w, d.AccessibleDescription);
    SetAccessibleRole(w, d.AccessibleRole);
    HideFromAccessibility(w, d.AccessibleHidden);
}

bool TakesFocus(ControlKind kind) {
    return kind == ControlKind::PictureButton || kind == ControlKind::CheckBox ||
           kind == ControlKind::OptionButton || kind == ControlKind::TextBox ||
           kind == ControlKind::ComboBox;
}

// A see-through picture the player picks from the keyboard (a card, a choice).
bool PickedWithTab(const ControlDesign& d) {
    return d.Kind == ControlKind::TransparentPicture && d.TabIndex >= 0;
}

std::vector<QWidget*> TabStops(const FormDesign& design, const ControlCollection& controls) {
    struct Stop {
        int tabIndex;
        size_t declared;
        QWidget* widget;
    };
    std::vector<Stop> stops;
    size_t declared = 0;
    for (const ControlDesign& d : design.Controls) {
        ++declared;
        if (!TakesFocus(d.Kind) && !PickedWithTab(d))
            continue;
        if (const Control* c = controls.Find(d.Name, d.Index); c && c->Widget())
            stops.push_back({d.TabIndex < 0 ? INT32_MAX : d.TabIndex, declared, c->Widget()});
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Stop& a, const Stop& b) { return a.tabIndex < b.tabIndex; });
    std::vector<QWidget*> order;
    for (const Stop& s : stops)
        order.push_back(s.widget);
    return order;
}

} // namespace

std::vector<QWidget*> LoadControls(const FormDesign& design, QWidget* window,
                                   ControlCollection& controls, const PictureSource& pictures) {
    const ScreenMetrics* metrics = &controls.Metrics();
    controls.SetWindowName(design.Name);
    for (const ControlDesign& d : design.Controls) {
        Control* container = d.Container.isEmpty() ? nullptr : controls.Find(d.Container);
        if (container && !container->Widget())
            container = nullptr;
        QWidget* parent = container ? container->Widget() : window;

        QWidget* w = MakeWidget(d, parent, metrics);
        w->setObjectName(d.Index >= 0 ? QStringLiteral("%1(%2)").arg(d.Name).arg(d.Index) : d.Name);
        QRectF twips(d.Left, d.Top, d.Width, d.Height);
        if (d.ExtentX > 0 && d.ExtentY > 0)
            twips.setSize({HimetricToTwips(d.ExtentX), HimetricToTwips(d.ExtentY)});
        SetTwipsGeometry(w, twips, *metrics);
        if (!d.ToolTip.isEmpty())
            w->setToolTip(d.ToolTip);
        w->setEnabled(d.Enabled);
        ApplyContent(d, w, pictures);
        ApplyAccessibleText(d, w);
        w->setVisible(d.Visible);
        controls.Add(d.Name, d.Index, d.Kind, w, container);
    }
    return TabStops(design, controls);
}

} // namespace kestrel::ui
