#pragma once
// The text box every screen types into: an editable text whose characters carry their own
// colour and font. Positions count a line break as two characters (CR and LF), and Text
// reads line breaks as CR LF, so lesson text and box text line up position for position.
//
// Key events arrive before the box acts on them: a KeyDown or KeyPress handler that sets
// the code to 0 swallows the key. Text committed by an input method goes through the same
// Locked and MaxLength rules and raises one Change for the whole commit; preedit (the code
// being composed) is never a change.
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QTextEdit>
#include <functional>

class QPrinter;

class Rich_Text_Box : public QTextEdit {
    Q_OBJECT
public:
    explicit Rich_Text_Box(QWidget *parent = nullptr);

    // Text and selection (positions 0-based, a line break counts 2).
    QString Text() const;
    void Set_Text(const QString &text);
    int Text_Length() const;
    int SelStart() const;
    void Set_SelStart(int start);
    int SelLength() const;
    void Set_SelLength(int length);
    QString SelText() const;
    void Set_SelText(const QString &text);
    QColor SelColor() const;
    void Set_SelColor(const QColor &color);
    QString SelFontName() const;
    void Set_SelFontName(const QString &name);
    double SelFontSize() const;
    void Set_SelFontSize(double points);
    bool SelBold() const;
    void Set_SelBold(bool on);
    bool SelItalic() const;
    void Set_SelItalic(bool on);
    bool SelUnderline() const;
    void Set_SelUnderline(bool on);
    bool SelStrikeThru() const;
    void Set_SelStrikeThru(bool on);

    // Colours a range without moving the caret or scrolling: the cheap path of the
    // comparison routines. The blanks of the range (spaces, tabs, full-width spaces and
    // other characters that show no ink) get blank_ground as their ground, so a colour
    // marks them too; without a ground (an invalid colour) every ground of the range is
    // taken away.
    void Color_Range(int start, int length, const QColor &color, const QColor &blank_ground = QColor());
    // The colour of the character at a position (black beyond the end).
    QColor Char_Color(int position) const;
    // The ground of the character at a position; an invalid colour when it has none.
    QColor Char_Ground(int position) const;
    // The colour new typing takes: this colour on no ground, whatever precedes the caret.
    void Set_Typing_Color(const QColor &color);
    // Whether a character shows no ink of its own.
    static bool Is_Blank(QChar c);

    // A source line above a learner's line: both scroll sideways together, so each typed
    // character stays under its source character when the line is wider than the boxes.
    static void Scroll_Together(Rich_Text_Box *source, Rich_Text_Box *user);
    // After the source line was set: both boxes take the width of the longer line (plus
    // room to look ahead) and scroll back to the line's start.
    void Fit_Line_Pair();
    // Scrolls this line box (and its partner) so the caret keeps room ahead of it and the
    // characters before it stay in view as far as they fit.
    void Keep_Caret_In_View();

    QFont Box_Font() const { return font(); }
    void Set_Box_Font(const QFont &font);
    // A locked box refuses every edit: keys, input-method commits, pastes (also with the
    // middle button), drops, and dragging its text away (a drag out of it only copies).
    bool Locked() const { return locked; }
    void Set_Locked(bool on);
    int MaxLength() const { return max_length; }
    void Set_MaxLength(int length) { max_length = qMax(0, length); }
    QColor BackColor() const;
    void Set_BackColor(const QColor &color);
    bool AutoVerbMenu() const { return auto_verb_menu; }
    void Set_AutoVerbMenu(bool on) { auto_verb_menu = on; }
    QString ToolTipText() const { return toolTip(); }
    void Set_ToolTipText(const QString &text) { setToolTip(text); }

    void SetFocus();
    // Place and size in twips (15 per logical pixel).
    void Move(int left, int top, int width, int height);

    // kind 0 = rich text format, 1 = plain text (GBK or UTF-8 on reading, GBK on writing
    // unless the text needs UTF-8).
    enum File_Kind { Rtf = 0, Plain = 1 };
    bool LoadFile(const QString &path, int kind);
    bool SaveFile(const QString &path, int kind);
    void SelPrint(QPrinter *printer);

    // Converts between the box's positions (line break = 2) and document positions.
    int To_Document_Position(int position) const;
    int From_Document_Position(int document_position) const;

    // Events. Handlers are optional; a swallowing handler sets the code to 0.
    std::function<void(int &key_code, int shift)> On_KeyDown;
    std::function<void(int &key_ascii)> On_KeyPress;
    std::function<void(int key_code, int shift)> On_KeyUp;
    std::function<void()> On_Change;
    std::function<void()> On_GotFocus;
    std::function<void()> On_LostFocus;
    std::function<void(bool &cancel)> On_Validate;
    std::function<void()> On_Click;
    std::function<void(int button, int shift, int x, int y)> On_MouseDown;
    std::function<void(int button, int shift, int x, int y)> On_MouseMove;

    // The rich-text reader and writer of the free-typing editor plug in here.
    static std::function<bool(QTextDocument *, const QByteArray &)> Rtf_Reader;
    static std::function<QByteArray(const QTextDocument *)> Rtf_Writer;

signals:
    void Changed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void Document_Changed(int position, int removed, int added);
    void Emit_Change_If_Pending();
    int Room_Left() const;
    QTextCursor Cursor_For(int start, int length) const;
    static int Box_Length(const QString &text);
    static QString Box_Text_Of(const QString &document_text);

    bool locked = false;
    int max_length = 0;
    bool auto_verb_menu = true;
    bool change_pending = false;
    bool in_preedit = false;
    bool mouse_pressed_inside = false;
    // The other box of a line pair (source above the learner's line), if any.
    QPointer<Rich_Text_Box> line_partner;
    bool is_line_source = false;
    // The document's plain text (paragraph separators as U+2029), kept in step with every
    // edit so a change of colour alone is told apart from a change of text.
    QString shadow;
};
