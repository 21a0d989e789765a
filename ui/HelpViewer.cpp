// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/HelpViewer.h"

#include "platform/Log.h"
#include "platform/SystemColors.h"
#include "ui/WindowMover.h"
#include "ui/WindowSystem.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSizeGrip>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <tuple>

namespace kestrel {

// The help file format ("Kestrel.hlp", UTF-8 text):
//
//     KESTREL-HELP 1                  the first line, exactly
//     @topic 0 Contents               starts a topic: context number, title
//     text lines...                   the topic's body, up to the next @topic
//
// Context 0 is the contents page. In a body an empty line separates
// paragraphs, "- " starts a bullet, a line that starts with a number and a
// full stop ("12. ...") is a numbered line of its own (the number is its only
// mark), "## " a sub-heading, and "[[n|text]]" is a
// link to topic n showing `text`. Nothing else has a meaning: the text is
// shown as it is written, never read as markup. Lines before the first topic
// are ignored; of two topics with one number the first is kept.

namespace {

constexpr const char* kHeader = "KESTREL-HELP 1";
constexpr const char* kTopicTag = "@topic";

// Plain text with its [[n|text]] links, as escaped rich text.
QString InlineHtml(const QString& text) {
    static const QRegularExpression link(QStringLiteral(R"(\[\[(\d{1,9})\|([^\]]*)\]\])"));
    QString html;
    qsizetype at = 0;
    auto it = link.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        html += text.mid(at, m.capturedStart() - at).toHtmlEscaped();
        html += QStringLiteral("<a href=\"topic:%1\">%2</a>")
                    .arg(m.captured(1).toInt())
                    .arg(m.captured(2).toHtmlEscaped());
        at = m.capturedEnd();
    }
    html += text.mid(at).toHtmlEscaped();
    return html;
}

// The topic pages are resources "topic:n" of the open help file, so the
// browser's history (Back) walks the topics shown.
class TopicBrowser : public QTextBrowser {
  public:
    TopicBrowser(QWidget* parent, std::function<QString(int)> topicHtml)
        : QTextBrowser(parent), topicHtml_(std::move(topicHtml)) {}

    QVariant loadResource(int type, const QUrl& name) override {
        if (type == QTextDocument::HtmlResource && name.scheme() == QLatin1String("topic")) {
            bool ok = false;
            const int context = name.path().toInt(&ok);
            return ok ? QVariant(topicHtml_(context)) : QVariant();
        }
        return {}; // nothing outside the help file is ever loaded
    }

  private:
    std::function<QString(int)> topicHtml_;
};

// Under a compositor the viewer has no title bar of the compositor's, which
// would look foreign beside the skinned windows: it is a frameless window
// with the one-pixel white outline of the skinned windows, a caption strip
// of its own (HelpCaption) and a grip in its bottom right corner that
// resizes it.
class CaptionedHelpWindow : public QWidget {
  public:
    CaptionedHelpWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(Qt::white);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// The viewer's own caption strip: its title and a close button on the caption
// colours of the skinned windows (the inactive ones while another window is
// active). A left press on the strip moves the window.
class HelpCaption : public QWidget {
  public:
    explicit HelpCaption(QWidget* window) : QWidget(window), mover_(new ui::WindowMover(window)) {
        setObjectName(QStringLiteral("helpCaption"));
        setAutoFillBackground(true);
        QPalette colours = palette();
        for (const auto& [group, back, text] :
             {std::tuple{QPalette::Active, syscolor::ActiveCaption, syscolor::CaptionText},
              std::tuple{QPalette::Inactive, syscolor::InactiveCaption,
                         syscolor::InactiveCaptionText}}) {
            colours.setColor(group, QPalette::Window, SystemColor(back));
            colours.setColor(group, QPalette::WindowText, SystemColor(text));
            colours.setColor(group, QPalette::ButtonText, SystemColor(text));
        }
        setPalette(colours);

        auto* title = new QLabel(window->windowTitle(), this);
        title->setObjectName(QStringLiteral("helpTitle"));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        // A long title is cut rather than widening the window.
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("helpClose"));
        close->setText(QStringLiteral("\u00D7"));
        close->setToolTip(tr("Close"));
        close->setAccessibleName(tr("Close"));
        close->setAutoRaise(true);
        close->setFocusPolicy(Qt::NoFocus);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(6, 2, 2, 2);
        row->addWidget(title, 1);
        row->addWidget(close);
        connect(window, &QWidget::windowTitleChanged, title, &QLabel::setText);
        connect(close, &QToolButton::clicked, window, &QWidget::close);
    }

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            mover_->StartDrag(event->globalPosition().toPoint());
    }

  private:
    ui::WindowMover* mover_;
};

// The flags the viewer keeps when it changes owner: a window, frameless when
// it has a caption strip of its own.
Qt::WindowFlags OwnWindowFlags(const QWidget& window) {
    return Qt::Window | (window.windowFlags() & Qt::FramelessWindowHint);
}

} // namespace

std::optional<HelpDocument> HelpDocument::Parse(const QString& text, QString* error) {
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    QStringList lines = body.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    if (lines.isEmpty() || lines.first() != QLatin1String(kHeader)) {
        if (error)
            *error = QStringLiteral("it is not a Kestrel help file");
        return std::nullopt;
    }
    static const QRegularExpression topicLine(
        QStringLiteral(R"(^@topic\s+(\d{1,9})(?:\s+(.*))?$)"));
    HelpDocument doc;
    HelpTopic* current = nullptr;
    HelpTopic ignored; // the body of a repeated context number
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QLatin1String(kTopicTag))) {
            const QRegularExpressionMatch m = topicLine.match(line);
            if (m.hasMatch()) {
                const int context = m.captured(1).toInt();
                auto [pos, inserted] = doc.topics_.try_emplace(context);
                if (inserted) {
                    pos->second.Context = context;
                    pos->second.Title = m.captured(2).trimmed();
                    current = &pos->second;
                } else {
                    ignored = {};
                    current = &ignored;
                }
                continue;
            }
        }
        if (current)
            current->Lines.push_back(line);
    }
    // Trailing empty lines carry nothing.
    for (auto& [context, topic] : doc.topics_) {
        while (!topic.Lines.empty() && topic.Lines.back().trimmed().isEmpty())
            topic.Lines.pop_back();
        topic.FileLines = topic.Lines;
    }
    return doc;
}

std::optional<HelpDocument> HelpDocument::Load(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("it cannot be opened: ") + file.errorString();
        return std::nullopt;
    }
    return Parse(QString::fromUtf8(file.readAll()), error);
}

const HelpTopic* HelpDocument::Topic(int context) const {
    const auto it = topics_.find(context);
    return it == topics_.end() ? nullptr : &it->second;
}

bool HelpDocument::SetLines(int context, std::vector<QString> lines) {
    const auto it = topics_.find(context);
    if (it == topics_.end())
        return false;
    it->second.Lines = lines.empty() ? it->second.FileLines : std::move(lines);
    return true;
}

QString HelpDocument::TopicHtml(int context) const {
    const HelpTopic* topic = Topic(context);
    if (!topic)
        return {};
    QString html = QStringLiteral("<h2>%1</h2>\n").arg(topic->Title.toHtmlEscaped());
    static const QRegularExpression kNumberedLine(QStringLiteral(R"(^\s*\d{1,4}\. )"));
    QStringList paragraph;
    bool inList = false;
    auto endParagraph = [&] {
        if (!paragraph.isEmpty())
            html += QStringLiteral("<p>%1</p>\n").arg(InlineHtml(paragraph.join(QLatin1Char(' '))));
        paragraph.clear();
    };
    auto endList = [&] {
        if (inList)
            html += QStringLiteral("</ul>\n");
        inList = false;
    };
    for (const QString& line : topic->Lines) {
        if (line.trimmed().isEmpty()) {
            endParagraph();
            endList();
        } else if (line.startsWith(QLatin1String("- "))) {
            endParagraph();
            if (!inList)
                html += QStringLiteral("<ul>\n");
            inList = true;
            html += QStringLiteral("<li>%1</li>\n").arg(InlineHtml(line.mid(2)));
        } else if (line.startsWith(QLatin1String("## "))) {
            endParagraph();
            endList();
            html += QStringLiteral("<h3>%1</h3>\n").arg(InlineHtml(line.mid(3)));
        } else if (kNumberedLine.match(line).hasMatch()) {
            endParagraph();
            endList();
            html += QStringLiteral("<p style=\"margin-top:0; margin-bottom:0\">%1</p>\n")
                        .arg(InlineHtml(line.trimmed()));
        } else {
            endList();
            paragraph << line.trimmed();
        }
    }
    endParagraph();
    endList();
    return html;
}

// ---- the viewer window -------------------------------------------------------

HelpViewer::HelpViewer(QObject* parent) : QObject(parent) {}

HelpViewer::~HelpViewer() {
    if (owner_)
        owner_->removeEventFilter(this);
    delete window_.data();
    delete message_.data();
}

QWidget* HelpViewer::Window() const {
    return window_.data();
}
bool HelpViewer::IsOpen() const {
    return window_ && window_->isVisible();
}
QTextBrowser* HelpViewer::Browser() const {
    return window_ ? browser_ : nullptr;
}

QString HelpViewer::CurrentTitle() const {
    if (!document_)
        return {};
    const HelpTopic* topic = document_->Topic(currentContext_);
    return topic ? topic->Title : QString();
}

void HelpViewer::EnsureWindow() {
    if (window_)
        return;
    const bool ownCaption = ui::CompositorPlacesWindows();
    QWidget* window = ownCaption ? new CaptionedHelpWindow : new QWidget(nullptr, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(tr("Kestrel Help"));
    window->resize(420, 480);
    // The buttons and the topic: the whole window, or under the caption strip.
    QWidget* body = window;
    if (ownCaption) {
        auto* frame = new QVBoxLayout(window);
        frame->setContentsMargins(1, 1, 1, 1);
        frame->setSpacing(0);
        frame->addWidget(new HelpCaption(window));
        body = new QWidget(window);
        frame->addWidget(body, 1);
        frame->addWidget(new QSizeGrip(window), 0, Qt::AlignBottom | Qt::AlignRight);
    }
    auto* layout = new QVBoxLayout(body);
    auto* buttons = new QHBoxLayout;
    auto* contents = new QPushButton(tr("&Contents"), body);
    auto* back = new QPushButton(tr("&Back"), body);
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    browser_ = new TopicBrowser(body, [this](int context) {
        return document_ ? document_->TopicHtml(context) : QString();
    });
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    layout->addWidget(browser_);
    window_ = window;

    connect(contents, &QPushButton::clicked, this, [this] { ShowTopic(0); });
    connect(back, &QPushButton::clicked, this, [this] {
        if (browser_->isBackwardAvailable())
            browser_->backward();
    });
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() != QLatin1String("topic"))
            return;
        bool ok = false;
        const int context = url.path().toInt(&ok);
        if (!ok || !ShowTopic(context))
            ShowMessage(window_, tr("This help file has no topic number %1.").arg(url.path()));
    });
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        bool ok = false;
        const int context = url.path().toInt(&ok);
        if (ok && document_ && document_->Topic(context)) {
            currentContext_ = context;
            window_->setWindowTitle(tr("Kestrel Help - %1").arg(document_->Topic(context)->Title));
        }
    });
    connect(window, &QObject::destroyed, this, [this] {
        browser_ = nullptr;
        currentContext_ = -1;
    });
}

bool HelpViewer::Open(QWidget* owner, const QString& helpFile) {
    QString error;
    std::optional<HelpDocument> doc = HelpDocument::Load(helpFile, &error);
    if (!doc) {
        const QString text = QFile::exists(helpFile)
                                 ? tr("The file \"%1\" is not a Kestrel help file.").arg(helpFile)
                                 : tr("Cannot find the help file \"%1\".").arg(helpFile);
        qCWarning(logHelp).noquote() << "Cannot open the help file" << helpFile << "-" << error;
        ShowMessage(owner, text);
        return false;
    }
    document_ = std::move(doc);
    return true;
}

bool HelpViewer::ShowTopic(int context) {
    if (!document_ || !document_->Topic(context))
        return false;
    EnsureWindow();
    const QUrl url(QStringLiteral("topic:%1").arg(context));
    if (browser_->source() == url)
        browser_->reload(); // the file may have changed since
    else
        browser_->setSource(url, QTextDocument::HtmlResource);
    currentContext_ = context;
    window_->setWindowTitle(tr("Kestrel Help - %1").arg(document_->Topic(context)->Title));
    if (const auto maker = makers_.find(context); maker != makers_.end()) {
        maker->second([this, context, alive = QPointer<HelpViewer>(this)](TopicLines lines) {
            if (!alive || !document_ || !document_->SetLines(context, std::move(lines)))
                return;
            if (browser_ && currentContext_ == context)
                browser_->reload();
        });
    }
    return true;
}

void HelpViewer::SetTopicMaker(int context, TopicMaker make) {
    makers_[context] = std::move(make);
}

void HelpViewer::TopicChanged(int context) {
    if (IsOpen() && currentContext_ == context)
        ShowTopic(context);
}

void HelpViewer::ShowMessage(QWidget* owner, const QString& text) {
    lastMessage_ = text;
    delete message_.data();
    auto* box =
        new QMessageBox(QMessageBox::Warning, tr("Kestrel Help"), text, QMessageBox::Ok, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    message_ = box;
    box->show();
}

void HelpViewer::Close() {
    if (window_)
        window_->close();
    currentContext_ = -1;
}

void HelpViewer::AttachTo(QWidget* owner) {
    QWidget* top = owner ? owner->window() : nullptr;
    if (!window_ || !top || window_->parentWidget() == top)
        return;
    Detach();
    const QRect place = window_->geometry();
    window_->setParent(top, OwnWindowFlags(*window_));
    window_->setGeometry(place);
    owner_ = top;
    top->installEventFilter(this);
}

void HelpViewer::Detach() {
    if (owner_)
        owner_->removeEventFilter(this);
    if (window_ && owner_ && window_->parentWidget() == owner_) {
        const bool shown = window_->isVisible();
        const QRect place = window_->geometry();
        window_->setParent(nullptr, OwnWindowFlags(*window_));
        window_->setGeometry(place);
        if (shown)
            window_->show();
    }
    owner_.clear();
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == owner_ && event->type() == QEvent::Hide)
        Detach();
    return QObject::eventFilter(watched, event);
}

// A new viewer opens beside the window that asked for it: to its right, or to
// its left, or over it, whichever fits on the screen.
void HelpViewer::PlaceBeside(QWidget* owner) {
    if (!window_ || !owner)
        return;
    const QRect anchor = owner->window()->frameGeometry();
    const QScreen* screen = owner->window()->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect();
    // The frame the window manager adds: as it is once shown, before that
    // room for an ordinary title bar and border.
    const QRect frame = window_->frameGeometry(), inner = window_->geometry();
    const QMargins margins =
        window_->isVisible() && frame != inner
            ? QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                       frame.right() - inner.right(), frame.bottom() - inner.bottom())
            : QMargins(8, 32, 8, 8);
    const QSize decoration(margins.left() + margins.right(), margins.top() + margins.bottom());
    // A screen lower than the viewer gets a viewer as high as the screen.
    QSize size = window_->size();
    if (room.isValid() && size.height() + decoration.height() > room.height()) {
        size.setHeight(room.height() - decoration.height());
        window_->resize(size);
    }
    // move() places the frame: the place is the frame's.
    QRect place(QPoint(anchor.right() + 8, anchor.top()), size + decoration);
    if (room.isValid() && !room.contains(place)) {
        place.moveTopRight(QPoint(anchor.left() - 8, anchor.top()));
        if (!room.contains(place))
            place.moveTopLeft(anchor.topLeft() + QPoint(24, 24));
        // Wherever it lands, the whole viewer stays on the screen.
        place.moveLeft(std::clamp(place.left(), room.left(), room.right() + 1 - place.width()));
        place.moveTop(std::clamp(place.top(), room.top(), room.bottom() + 1 - place.height()));
    }
    window_->move(place.topLeft());
}

bool HelpViewer::Help(QWidget* owner, const QString& helpFile, HelpCommand command, int data) {
    const bool fresh = !window_;
    switch (command) {
    case HelpCommand::Quit:
        Close();
        return true;
    case HelpCommand::Contents:
        if (!Open(owner, helpFile))
            return false;
        if (!ShowTopic(0) && !document_->Topics().empty())
            ShowTopic(document_->Topics().begin()->first);
        break;
    case HelpCommand::Context:
        if (!Open(owner, helpFile))
            return false;
        if (!ShowTopic(data)) {
            ShowMessage(
                owner,
                tr("The help file \"%1\" has no topic for context %2.").arg(helpFile).arg(data));
            ShowTopic(0);
        }
        break;
    default:
        return false;
    }
    if (window_) {
        if (fresh)
            PlaceBeside(owner);
        AttachTo(owner);
        window_->show();
        window_->raise();
        window_->activateWindow();
    }
    return true;
}

} // namespace kestrel
