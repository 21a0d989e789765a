// SPDX-License-Identifier: GPL-3.0-or-later
// The help viewer: contents, topics by context number, links, escaping,
// missing files and unknown contexts, closing, and its own caption strip
// under a compositor.
#include "ui/HelpViewer.h"

#include "platform/SystemColors.h"
#include "tests/platform/LogCapture.h"
#include "ui/WindowSystem.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace kestrel {
namespace {

constexpr const char* kFixture = R"(KESTREL-HELP 1
@topic 0 Contents
Welcome to the table.

- [[2|Options]]
- [[3|Card backs]]
@topic 2 Options
## Card speed
Choose how fast
the cards turn.

<b>Not bold</b> & [[0|back to the contents]]
@topic 3 Card backs
Click a design.
@topic 2 Duplicate
This second topic 2 is ignored.
)";

class HelpViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("Kestrel.hlp");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kFixture);
    }
    void TearDown() override { ui::SetCompositorPlacesWindows(false); }
    QTemporaryDir dir;
    QString path;
    HelpViewer viewer;
};

TEST_F(HelpViewerTest, HelpTopicsOpensTheContents) {
    EXPECT_TRUE(viewer.Help(nullptr, path, HelpCommand::Contents, 0));
    EXPECT_TRUE(viewer.IsOpen());
    EXPECT_EQ(viewer.CurrentContext(), 0);
    EXPECT_EQ(viewer.CurrentTitle(), "Contents");
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains("Welcome to the table."));
    EXPECT_TRUE(viewer.LastMessage().isEmpty());
}

TEST_F(HelpViewerTest, AContextCallOpensThatTopic) {
    EXPECT_TRUE(viewer.Help(nullptr, path, HelpCommand::Context, 2));
    EXPECT_EQ(viewer.CurrentContext(), 2);
    EXPECT_EQ(viewer.CurrentTitle(), "Options"); // the first topic 2, not the duplicate
    const QString text = viewer.Browser()->toPlainText();
    EXPECT_TRUE(text.contains("Choose how fast the cards turn."));
    EXPECT_TRUE(viewer.Help(nullptr, path, HelpCommand::Context, 3));
    EXPECT_EQ(viewer.CurrentTitle(), "Card backs");
}

TEST_F(HelpViewerTest, AMadeTopicShowsTheLinesItsMakerDeliversNowOrLater) {
    std::function<void(HelpViewer::TopicLines)> later;
    int made = 0;
    viewer.SetTopicMaker(3, [&](std::function<void(HelpViewer::TopicLines)> deliver) {
        ++made;
        deliver({"Worked out <now>"});
        later = std::move(deliver);
    });
    // Reached by a link as well as by a context call.
    ASSERT_TRUE(viewer.Help(nullptr, path, HelpCommand::Contents, 0));
    emit viewer.Browser()->anchorClicked(QUrl("topic:3"));
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains("Worked out <now>"));
    EXPECT_FALSE(viewer.Browser()->toPlainText().contains("Click a design."));
    later({"- First line", "- Second line"});
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains("Second line"));
    // Lines that come once another topic shows change only their own topic.
    ASSERT_TRUE(viewer.Help(nullptr, path, HelpCommand::Context, 2));
    later({"Too late"});
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains("Choose how fast"));
    EXPECT_EQ(made, 1);
}

// A made topic that shows is made again when the program says what it would
// say has changed; one that does not show waits until it is opened.
TEST_F(HelpViewerTest, AMadeTopicShowingIsMadeAgainWhenItChanges) {
    QString version = "First game";
    int made = 0;
    viewer.SetTopicMaker(3, [&](std::function<void(HelpViewer::TopicLines)> deliver) {
        ++made;
        deliver({version});
    });
    ASSERT_TRUE(viewer.Help(nullptr, path, HelpCommand::Context, 3));
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains("First game"));
    version = "Second game";
    viewer.TopicChanged(3);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains("Second game"));
    viewer.TopicChanged(2); // not the one showing
    EXPECT_EQ(made, 2);
    ASSERT_TRUE(viewer.Help(nullptr, path, HelpCommand::Context, 2));
    viewer.TopicChanged(3);
    EXPECT_EQ(made, 2);
    viewer.Help(nullptr, path, HelpCommand::Quit, 0);
    viewer.TopicChanged(2);
    EXPECT_EQ(made, 2);
}

// A numbered line is a line of its own, its number its only mark.
TEST_F(HelpViewerTest, NumberedLinesStandAloneWithTheirNumberAsTheirMark) {
    viewer.SetTopicMaker(3, [](std::function<void(HelpViewer::TopicLines)> deliver) {
        deliver({"Hold the first line:", " 9. Four to a royal", "10. Low pair", "- A bullet"});
    });
    ASSERT_TRUE(viewer.Help(nullptr, path, HelpCommand::Context, 3));
    const QString text = viewer.Browser()->toPlainText();
    EXPECT_TRUE(text.contains("Hold the first line:\n9. Four to a royal\n10. Low pair\n"))
        << text.toStdString();
    const QString html = viewer.Browser()->toHtml();
    EXPECT_EQ(html.count("<li"), 1) << "only the bullet is a list item";
}

// However low the window asking for help stands, and however small the
// screen, the whole viewer is on the screen.
TEST_F(HelpViewerTest, TheViewerOpensWhollyOnTheScreen) {
    QWidget owner;
    const QRect room = owner.screen()->availableGeometry();
    for (const QPoint at :
         {QPoint(room.left(), room.bottom() - 150), QPoint(room.right() - 200, room.bottom() - 100),
          QPoint(room.center().x() - 100, room.top())}) {
        owner.setGeometry(QRect(at, QSize(200, 100)));
        owner.show();
        ASSERT_TRUE(viewer.Help(&owner, path, HelpCommand::Contents, 0));
        const QRect shown = viewer.Window()->frameGeometry();
        EXPECT_TRUE(room.contains(shown))
            << at.x() << "," << at.y() << " shown " << shown.x() << "," << shown.y() << " "
            << shown.width() << "x" << shown.height() << " room " << room.width() << "x"
            << room.height();
        viewer.Help(&owner, path, HelpCommand::Quit, 0);
    }
}

TEST_F(HelpViewerTest, LinksLeadToTheirTopicAndBack) {
    ASSERT_TRUE(viewer.Help(nullptr, path, HelpCommand::Contents, 0));
    emit viewer.Browser()->anchorClicked(QUrl("topic:3"));
    EXPECT_EQ(viewer.CurrentContext(), 3);
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains("Click a design."));
    viewer.Browser()->backward();
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains("Welcome to the table."));
}

TEST_F(HelpViewerTest, FileTextIsShownAsTextNeverAsMarkup) {
    ASSERT_TRUE(viewer.Help(nullptr, path, HelpCommand::Context, 2));
    EXPECT_TRUE(viewer.Browser()->toPlainText().contains("<b>Not bold</b> & back to the contents"));
    const auto doc = HelpDocument::Load(path);
    ASSERT_TRUE(doc);
    const QString html = doc->TopicHtml(2);
    EXPECT_FALSE(html.contains("<b>Not"));
    EXPECT_TRUE(html.contains("&lt;b&gt;Not bold&lt;/b&gt; &amp; "));
    EXPECT_TRUE(html.contains("<a href=\"topic:0\">back to the contents</a>"));
    EXPECT_TRUE(html.contains("<h3>Card speed</h3>"));
    EXPECT_TRUE(doc->TopicHtml(0).contains("<li><a href=\"topic:2\">Options</a></li>"));
}

TEST_F(HelpViewerTest, AnUnknownContextIsReportedAndTheContentsShown) {
    EXPECT_TRUE(viewer.Help(nullptr, path, HelpCommand::Context, 7));
    EXPECT_TRUE(viewer.LastMessage().contains("7"));
    EXPECT_TRUE(viewer.LastMessage().contains(path));
    ASSERT_NE(viewer.Message(), nullptr);
    EXPECT_TRUE(viewer.Message()->isVisible());
    EXPECT_EQ(viewer.CurrentContext(), 0);
}

TEST_F(HelpViewerTest, AMissingFileIsReportedByTheViewerNamingTheFile) {
    const QString missing = dir.filePath("nowhere/Kestrel.hlp");
    test::LogCapture log;
    EXPECT_FALSE(viewer.Help(nullptr, missing, HelpCommand::Contents, 0));
    EXPECT_EQ(log.With({"kestrel.help: ", missing.toStdString()}).size(), 1u);
    EXPECT_TRUE(viewer.LastMessage().contains(missing));
    ASSERT_NE(viewer.Message(), nullptr);
    EXPECT_TRUE(viewer.Message()->text().contains(missing));
    EXPECT_FALSE(viewer.IsOpen());
}

TEST_F(HelpViewerTest, AFileWithoutTheHeaderIsNotAHelpFile) {
    const QString other = dir.filePath("Other.hlp");
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("@topic 0 Contents\nno header line\n");
    file.close();
    EXPECT_FALSE(viewer.Help(nullptr, other, HelpCommand::Context, 0));
    EXPECT_TRUE(viewer.LastMessage().contains(other));
    EXPECT_FALSE(HelpDocument::Parse("KESTREL-HELP 2\n@topic 0 A\n"));
}

TEST_F(HelpViewerTest, QuitClosesTheViewer) {
    ASSERT_TRUE(viewer.Help(nullptr, path, HelpCommand::Contents, 0));
    ASSERT_TRUE(viewer.IsOpen());
    EXPECT_TRUE(viewer.Help(nullptr, path, HelpCommand::Quit, 0));
    QApplication::processEvents();
    EXPECT_FALSE(viewer.IsOpen());
    // Quit without an open viewer does nothing; the viewer opens again after.
    EXPECT_TRUE(viewer.Help(nullptr, path, HelpCommand::Quit, 0));
    EXPECT_TRUE(viewer.Help(nullptr, path, HelpCommand::Context, 3));
    EXPECT_TRUE(viewer.IsOpen());
}

// On X11 the viewer has the window manager's title bar; under a compositor,
// whose title bar would look foreign, it is frameless with a caption strip of
// its own: the title, following the topic, on the caption colours, and a
// close button. Its Contents and Back buttons work either way.
struct CaptionCase {
    const char* name;
    bool compositor;
};

class HelpCaption : public HelpViewerTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(HelpCaption, IsTheViewersOwnOnlyUnderACompositor) {
    const bool compositor = GetParam().compositor;
    ui::SetCompositorPlacesWindows(compositor);
    QWidget owner;
    owner.show();
    ASSERT_TRUE(viewer.Help(&owner, path, HelpCommand::Contents, 0));
    QWidget* window = viewer.Window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 30000));
    EXPECT_EQ(bool(window->windowFlags() & Qt::FramelessWindowHint), compositor);
    // Kept by the owner while it is there, on its own once it goes: frameless
    // either way.
    ASSERT_EQ(window->parentWidget(), &owner);
    owner.hide();
    ASSERT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(bool(window->windowFlags() & Qt::FramelessWindowHint), compositor);
    auto* strip = window->findChild<QWidget*>("helpCaption");
    auto* title = window->findChild<QLabel*>("helpTitle");
    auto* close = window->findChild<QToolButton*>("helpClose");
    EXPECT_EQ(strip != nullptr && title != nullptr && close != nullptr, compositor);

    auto button = [window](const char* text) {
        for (auto* b : window->findChildren<QPushButton*>()) {
            if (b->text() == QLatin1String(text))
                return b;
        }
        return static_cast<QPushButton*>(nullptr);
    };
    ASSERT_NE(button("&Contents"), nullptr);
    ASSERT_NE(button("&Back"), nullptr);
    emit viewer.Browser()->anchorClicked(QUrl("topic:2"));
    if (compositor) {
        EXPECT_EQ(title->text(), "Kestrel Help - Options");
        EXPECT_EQ(strip->palette().color(QPalette::Active, QPalette::Window), SystemColor(2));
        EXPECT_EQ(strip->palette().color(QPalette::Inactive, QPalette::Window), SystemColor(3));
        EXPECT_EQ(strip->palette().color(QPalette::Active, QPalette::WindowText), SystemColor(9));
    }
    QTest::mouseClick(button("&Contents"), Qt::LeftButton);
    EXPECT_EQ(viewer.CurrentContext(), 0);
    QTest::mouseClick(button("&Back"), Qt::LeftButton);
    EXPECT_EQ(viewer.CurrentContext(), 2);
    if (compositor) {
        EXPECT_EQ(title->text(), "Kestrel Help - Options");
        QTest::mouseClick(close, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_FALSE(viewer.IsOpen());
    }
}

INSTANTIATE_TEST_SUITE_P(Platforms, HelpCaption,
                         ::testing::Values(CaptionCase{"X11", false},
                                           CaptionCase{"Compositor", true}),
                         [](const auto& p) { return std::string(p.param.name); });

} // namespace
} // namespace kestrel
