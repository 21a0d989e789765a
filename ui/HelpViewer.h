// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help viewer behind the program's three help calls: Help Topics (the
// contents of the help file), a topic by context number, and quit (close the
// viewer). The help file is our own simple text format (see HelpDocument).
//
// The viewer is a small window with the topic as rich text; links between
// topics work, and every text from the file is shown as text (escaped). A
// help file that cannot be read is reported by the viewer itself in a
// message naming the file; an unknown context number is reported the same way
// and the contents are shown. The viewer window is kept with the window that
// made the call (so it can be used while that window is modal) and stays open
// when that window closes. Under a Wayland compositor, whose title bar would
// look foreign beside the skinned windows, the viewer is frameless with a
// caption strip of its own: its title, a close button, a press on the strip
// moves it, and a grip in its corner resizes it.

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QTextBrowser;
class QWidget;

namespace kestrel {

// What a call of the help viewer asks for.
enum class HelpCommand {
    Context = 1,  // the topic whose context number is the call's data
    Quit = 2,     // close the viewer
    Contents = 15 // the list of topics
};

struct HelpTopic {
    int Context = 0;
    QString Title;
    std::vector<QString> Lines;     // the body, as shown
    std::vector<QString> FileLines; // the body, as written in the file
};

// A parsed help file.
class HelpDocument {
  public:
    // Parses the text of a help file; nullopt (and *error) when it is not one.
    static std::optional<HelpDocument> Parse(const QString& text, QString* error = nullptr);
    // Reads and parses a file; nullopt (and *error) when it cannot be read or
    // is not a help file.
    static std::optional<HelpDocument> Load(const QString& path, QString* error = nullptr);

    const HelpTopic* Topic(int context) const;
    // Replaces the body of a topic the file has; false when it has none.
    // No lines bring back the body written in the file.
    bool SetLines(int context, std::vector<QString> lines);
    const std::map<int, HelpTopic>& Topics() const { return topics_; }
    // The topic as rich text: title, paragraphs, bullets, sub-headings and
    // links "topic:n"; all file text escaped.
    QString TopicHtml(int context) const;

  private:
    std::map<int, HelpTopic> topics_;
};

class HelpViewer : public QObject {
    Q_OBJECT
  public:
    explicit HelpViewer(QObject* parent = nullptr);
    ~HelpViewer() override;

    // Carries out one help call for the window `owner` (may be null) on the
    // help file at `helpFile`. True when it was carried out; false when the
    // file could not be used (the viewer has shown its message) or the
    // command is unknown.
    bool Help(QWidget* owner, const QString& helpFile, HelpCommand command, int data);

    // The viewer window, null when it is not open.
    QWidget* Window() const;
    bool IsOpen() const;
    // The topic shown now (-1 when none), its title, and the text browser.
    int CurrentContext() const { return currentContext_; }
    QString CurrentTitle() const;
    QTextBrowser* Browser() const;
    // The last message the viewer showed (empty when none) and its box.
    const QString& LastMessage() const { return lastMessage_; }
    QMessageBox* Message() const { return message_.data(); }

    // Shows a topic of the open document; false when it has none of that number.
    bool ShowTopic(int context);

    // A topic whose body the program writes each time it is shown (the
    // strategy chart of the game and pay table played): `make` is called
    // with a function that takes the body's lines, and may call it at once
    // or later, on this thread. Until it does, the body shown last shows;
    // no lines bring back the body in the file.
    using TopicLines = std::vector<QString>;
    using TopicMaker = std::function<void(std::function<void(TopicLines)> deliver)>;
    void SetTopicMaker(int context, TopicMaker make);
    // What a topic the program writes would now say has changed (another
    // game was chosen): shown, it is written again at once.
    void TopicChanged(int context);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // While a window's help is showing, the viewer belongs to that window, so
    // it stays usable over a modal dialog; when the window goes, the viewer
    // stays open on its own.
    void AttachTo(QWidget* owner);
    void PlaceBeside(QWidget* owner);
    void Detach();
    bool Open(QWidget* owner, const QString& helpFile);
    void EnsureWindow();
    void ShowMessage(QWidget* owner, const QString& text);
    void Close();

    QPointer<QWidget> window_;
    QPointer<QWidget> owner_;
    QTextBrowser* browser_ = nullptr;
    QPointer<QMessageBox> message_;
    std::optional<HelpDocument> document_;
    std::map<int, TopicMaker> makers_;
    QString lastMessage_;
    int currentContext_ = -1;
};

} // namespace kestrel
