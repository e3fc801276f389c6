/*
 * A QTextEdit whose public positions count each line break as two characters, while the
 * QTextDocument underneath counts one. A shadow string mirrors the document's plain text:
 * Document_Changed updates it on every contentsChange and marks a change, and
 * Emit_Change_If_Pending, run on textChanged, raises On_Change and Changed only when text really
 * changed, so colour and font edits raise nothing. To_Document_Position and From_Document_Position
 * convert positions by block number, and the selection, colour and length methods all go through
 * them. The key, input-method, paste and drop handlers apply Locked and MaxLength before handing
 * events to QTextEdit. Line pairs share one fixed wrap width and mirror their horizontal scroll
 * bars.
 */
#include "platform/rich_text_box.h"

#include "platform/controls.h"
#include "platform/key_codes.h"
#include "platform/text_file.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTimer>

#include <climits>
#include <memory>

// Empty until the program assigns them; LoadFile and SaveFile with kind Rtf return false while
// they are unset.
std::function<bool(QTextDocument *, const QByteArray &)> Rich_Text_Box::Rtf_Reader;
std::function<QByteArray(const QTextDocument *)> Rich_Text_Box::Rtf_Writer;

namespace {
// The character QTextCursor::selectedText puts between blocks; the shadow stores every break in
// this form.
constexpr QChar Paragraph_Separator(0x2029);

// Box text (CR LF, LF or CR line breaks) to the text the document inserts.
QString Document_Text_Of(const QString &box_text)
{
    QString text = box_text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The Unicode line separator also becomes a plain newline, so every break is inserted as a
    // paragraph break.
    text.replace(QChar(0x2028), QLatin1Char('\n'));
    return text;
}

// True for keys that would change text: the standard edit shortcuts, Backspace, Delete, Return,
// Enter, Tab, and any key whose text starts with a printable character. Navigation and copy keys
// give false, so a locked box still lets the caret move and text be copied.
bool Is_Editing_Key(const QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) || event->matches(QKeySequence::Undo)
        || event->matches(QKeySequence::Redo) || event->matches(QKeySequence::Delete)
        || event->matches(QKeySequence::DeleteEndOfWord) || event->matches(QKeySequence::DeleteStartOfWord)
        || event->matches(QKeySequence::DeleteEndOfLine) || event->matches(QKeySequence::DeleteCompleteLine)
        || event->matches(QKeySequence::InsertParagraphSeparator) || event->matches(QKeySequence::InsertLineSeparator))
        return true;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab: return true;
    default: break;
    }
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}
} // namespace

Rich_Text_Box::Rich_Text_Box(QWidget *parent) : QTextEdit(parent)
{
    // Rich pasting is off; insertFromMimeData below inserts plain text in any case.
    setAcceptRichText(false);
    setUndoRedoEnabled(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(2);
    // Document_Changed sets change_pending and Emit_Change_If_Pending clears it, so one
    // textChanged raises at most one Change.
    connect(document(), &QTextDocument::contentsChange, this, &Rich_Text_Box::Document_Changed);
    connect(this, &QTextEdit::textChanged, this, &Rich_Text_Box::Emit_Change_If_Pending);
}

int Rich_Text_Box::Box_Length(const QString &document_text)
{
    // Each U+2029 adds one: "ab", U+2029, "c" is 4 document characters and box length 5 (a, b, CR,
    // LF, c).
    return int(document_text.size() + document_text.count(Paragraph_Separator));
}

QString Rich_Text_Box::Box_Text_Of(const QString &document_text)
{
    QString text = document_text;
    text.replace(Paragraph_Separator, QLatin1String("\r\n"));
    return text;
}

void Rich_Text_Box::Document_Changed(int position, int removed, int added)
{
    // characterCount includes the final block's closing separator, which selectedText never
    // returns, hence the minus one.
    const int new_size = document()->characterCount() - 1;
    // The reported range is clamped to the old shadow and the new text, so no index falls outside
    // either string.
    position = qBound(0, position, int(shadow.size()));
    removed = qBound(0, removed, int(shadow.size()) - position);
    added = qBound(0, added, new_size - position);
    QTextCursor c(document());
    c.setPosition(position);
    c.setPosition(position + added, QTextCursor::KeepAnchor);
    QString now = c.selectedText();
    // A soft line break is stored like a paragraph break, so it also counts as a line break in box
    // positions.
    now.replace(QChar(0x2028), Paragraph_Separator);
    if (removed == added && QStringView(shadow).mid(position, removed) == now)
        return; // a change of format only
    shadow.replace(position, removed, now);
    if (shadow.size() != new_size) {
        // Out of step (should not happen): take the whole text again.
        QTextCursor all(document());
        all.select(QTextCursor::Document);
        shadow = all.selectedText();
    }
    // Set only after the text really changed; a format-only change returns above and leaves it
    // alone.
    change_pending = true;
}

void Rich_Text_Box::Emit_Change_If_Pending()
{
    if (!change_pending)
        return;
    change_pending = false;
    if (On_Change)
        On_Change();
    emit Changed();
}

QString Rich_Text_Box::Text() const
{
    return Box_Text_Of(shadow);
}

int Rich_Text_Box::Text_Length() const
{
    return Box_Length(shadow);
}

void Rich_Text_Box::Set_Text(const QString &text)
{
    QTextCursor c(document());
    // The new text takes the font given at the caret (an emptied box gets its practice font
    // through SelFontName before its text), but none of the marks of the text it replaces:
    // a red or bold character must not colour the whole of the next line.
    QTextCharFormat format = currentCharFormat();
    format.clearForeground();
    format.clearBackground();
    for (int property : {QTextFormat::FontWeight, QTextFormat::FontItalic, QTextFormat::FontUnderline,
             QTextFormat::TextUnderlineStyle, QTextFormat::FontStrikeOut})
        format.clearProperty(property);
    // One edit block makes the whole replacement a single undo step.
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.insertText(Document_Text_Of(text), format);
    c.endEditBlock();
    QTextCursor caret(document());
    // The caret goes to the start, so a new line is typed from its first character.
    caret.setPosition(0);
    setTextCursor(caret);
}

int Rich_Text_Box::From_Document_Position(int document_position) const
{
    document_position = qBound(0, document_position, int(shadow.size()));
    const QTextBlock block = document()->findBlock(document_position);
    // Each block before the position's block adds one (its LF). Example: "ab", U+2029, "cd" with
    // document position 4 (before d) lies in block 1, so box position 5 (a, b, CR, LF, c come
    // first).
    return document_position + qMax(0, block.blockNumber());
}

int Rich_Text_Box::To_Document_Position(int position) const
{
    if (position <= 0)
        return 0;
    const QTextDocument *doc = document();
    // Binary search for the last block whose box start (document start plus block number) is at or
    // before the position.
    int low = 0, high = doc->blockCount() - 1;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= position)
            low = mid;
        else
            high = mid - 1;
    }
    const QTextBlock block = doc->findBlockByNumber(low);
    const int block_end = block.position() + block.length() - 1; // the separator's place
    // Example: box position 3 (between CR and LF after "ab") finds block 0 and gives 3, beyond
    // block_end 2, so it becomes 2, the end of "ab".
    int document_position = position - low;
    // A position inside a CR LF pair is the line's end: the caret never rests inside it.
    if (document_position > block_end)
        document_position = block_end;
    return qBound(0, document_position, int(shadow.size()));
}

QTextCursor Rich_Text_Box::Cursor_For(int start, int length) const
{
    QTextCursor c(document());
    const int a = To_Document_Position(start);
    int b = To_Document_Position(start + qMax(0, length));
    // A selection that ends inside a line break takes the whole break.
    if (length > 0 && From_Document_Position(b) < start + length && b < shadow.size())
        b += 1;
    c.setPosition(a);
    c.setPosition(b, QTextCursor::KeepAnchor);
    return c;
}

int Rich_Text_Box::SelStart() const
{
    return From_Document_Position(textCursor().selectionStart());
}

void Rich_Text_Box::Set_SelStart(int start)
{
    QTextCursor c = textCursor();
    c.setPosition(To_Document_Position(qMax(0, start)));
    setTextCursor(c);
}

int Rich_Text_Box::SelLength() const
{
    const QTextCursor c = textCursor();
    // Measured in box positions, so a selected break counts two.
    return From_Document_Position(c.selectionEnd()) - From_Document_Position(c.selectionStart());
}

void Rich_Text_Box::Set_SelLength(int length)
{
    const int start = SelStart();
    // The new selection is anchored at the start of any current selection, so it is rebuilt from
    // there with the given length.
    QTextCursor c = Cursor_For(start, qMax(0, length));
    setTextCursor(c);
}

QString Rich_Text_Box::SelText() const
{
    QString text = textCursor().selectedText();
    // Soft breaks come out as CR LF just like paragraph breaks.
    text.replace(QChar(0x2028), Paragraph_Separator);
    return Box_Text_Of(text);
}

void Rich_Text_Box::Set_SelText(const QString &text)
{
    QTextCursor c = textCursor();
    // Replaces the selection, or inserts at the caret; the caret ends after the new text. Locked
    // and MaxLength are not applied here, only in the input handlers.
    c.insertText(Document_Text_Of(text));
    setTextCursor(c);
}

QColor Rich_Text_Box::SelColor() const
{
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return currentCharFormat().foreground().color();
    QTextCursor first(document());
    // A cursor's charFormat describes the character before it, so start + 1 reads the first
    // selected character.
    first.setPosition(c.selectionStart() + 1);
    return first.charFormat().foreground().color();
}

void Rich_Text_Box::Set_SelColor(const QColor &color)
{
    QTextCharFormat format;
    format.setForeground(color);
    QTextCursor c = textCursor();
    if (!c.hasSelection()) {
        mergeCurrentCharFormat(format);
        return;
    }
    // Through a separate cursor: the view neither moves nor repaints more than the range.
    QTextCursor range(document());
    range.setPosition(c.selectionStart());
    range.setPosition(c.selectionEnd(), QTextCursor::KeepAnchor);
    range.mergeCharFormat(format);
}

bool Rich_Text_Box::Is_Blank(QChar c)
{
    // Line breaks are never blanks, so a ground never marks the end of a line.
    if (c == Paragraph_Separator || c == QChar(0x2028) || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
        return false;
    // Format and control categories add zero-width and control characters to the ordinary white
    // space.
    return c.isSpace() || c.category() == QChar::Other_Format || c.category() == QChar::Other_Control;
}

void Rich_Text_Box::Color_Range(int start, int length, const QColor &color, const QColor &blank_ground)
{
    if (length <= 0)
        return;
    QTextCursor range = Cursor_For(start, length);
    QTextCharFormat format;
    format.setForeground(color);
    range.mergeCharFormat(format);
    // Grounds are set or taken away character by character: a merge cannot take one away.
    const int from = range.selectionStart();
    // Bounded by the shadow so shadow.at(p) always stays valid.
    const int to = qMin(range.selectionEnd(), int(shadow.size()));
    for (int p = from; p < to; ++p) {
        // wanted: the character should carry blank_ground; has: it carries some ground now.
        // Characters already in the wanted state are skipped, so only those that differ are
        // rewritten.
        const bool wanted = blank_ground.isValid() && Is_Blank(shadow.at(p));
        QTextCursor one(document());
        // The format at p + 1 is that of the character at p; it is then edited from this format,
        // so colour and font stay.
        one.setPosition(p + 1);
        QTextCharFormat f = one.charFormat();
        const bool has = f.hasProperty(QTextFormat::BackgroundBrush);
        if (!wanted && !has)
            continue;
        if (wanted && has && f.background().color() == blank_ground)
            continue;
        if (wanted)
            f.setBackground(blank_ground);
        else
            f.clearBackground();
        one.setPosition(p);
        one.setPosition(p + 1, QTextCursor::KeepAnchor);
        // setCharFormat (not merge) is what lets clearBackground take the ground away.
        one.setCharFormat(f);
    }
}

QColor Rich_Text_Box::Char_Color(int position) const
{
    QTextCursor c(document());
    const int p = To_Document_Position(position);
    // Past the last character there is nothing to read, so black.
    if (p >= shadow.size())
        return QColor(0, 0, 0);
    c.setPosition(p + 1);
    const QBrush brush = c.charFormat().foreground();
    // A character never coloured has no foreground brush and reads as black.
    return brush.style() == Qt::NoBrush ? QColor(0, 0, 0) : brush.color();
}

QColor Rich_Text_Box::Char_Ground(int position) const
{
    QTextCursor c(document());
    const int p = To_Document_Position(position);
    if (p >= shadow.size())
        return QColor();
    c.setPosition(p + 1);
    const QBrush brush = c.charFormat().background();
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

void Rich_Text_Box::Set_Typing_Color(const QColor &color)
{
    QTextCharFormat f = currentCharFormat();
    f.setForeground(color);
    // The ground is dropped so typing after a marked blank does not carry its ground along.
    f.clearBackground();
    setCurrentCharFormat(f);
}

namespace {
// The width a box's text takes on one line, margins included.
qreal Natural_Width(const Rich_Text_Box *box)
{
    // A clone with no text width lays each paragraph out on one line, so idealWidth gives the
    // unwrapped width without touching the box's own layout.
    std::unique_ptr<QTextDocument> copy(box->document()->clone());
    copy->setTextWidth(-1);
    return copy->idealWidth() + 2 * copy->documentMargin();
}

int Inner_Width(const Rich_Text_Box *box)
{
    // At least 1, even for a box narrower than its frame.
    return qMax(1, box->width() - 2 * box->frameWidth());
}
} // namespace

void Rich_Text_Box::Scroll_Together(Rich_Text_Box *source, Rich_Text_Box *user)
{
    if (!source || !user || source == user || source->line_partner == user)
        return;
    source->line_partner = user;
    user->line_partner = source;
    source->is_line_source = true;
    user->is_line_source = false;
    // Each bar drives the other; QScrollBar emits valueChanged only when the value changes, so the
    // two connections settle instead of looping.
    connect(source->horizontalScrollBar(), &QScrollBar::valueChanged, user,
        [user](int value) { user->horizontalScrollBar()->setValue(value); });
    connect(user->horizontalScrollBar(), &QScrollBar::valueChanged, source,
        [source](int value) { source->horizontalScrollBar()->setValue(value); });
}

void Rich_Text_Box::Fit_Line_Pair()
{
    Rich_Text_Box *source = is_line_source ? this : line_partner.data();
    Rich_Text_Box *user = is_line_source ? line_partner.data() : this;
    if (!source || !user)
        return;
    const int view = qMin(Inner_Width(source), Inner_Width(user));
    const qreal natural = qMax(Natural_Width(source), Natural_Width(user));
    // Both boxes get one width, so their scroll ranges match; a line that fits scrolls
    // not at all, a longer one has room to show what comes next at its end.
    const int width = natural <= view ? view : int(natural) + view / 2;
    for (Rich_Text_Box *box : {source, user}) {
        if (box->lineWrapMode() != QTextEdit::FixedPixelWidth)
            box->setLineWrapMode(QTextEdit::FixedPixelWidth);
        if (box->lineWrapColumnOrWidth() != width)
            box->setLineWrapColumnOrWidth(width);
        // Back to the start of the line in both boxes.
        box->horizontalScrollBar()->setValue(0);
    }
}

void Rich_Text_Box::Keep_Caret_In_View()
{
    if (!line_partner)
        return;
    // Text wider than the pair's width (a wide wrong character) widens both.
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
        if (b.layout() && b.layout()->lineCount() > 1) {
            const int value = horizontalScrollBar()->value();
            Fit_Line_Pair();
            horizontalScrollBar()->setValue(value);
            break;
        }
    QScrollBar *bar = horizontalScrollBar();
    if (bar->maximum() <= 0)
        return;
    const int view = viewport()->width();
    const int ahead = view / 4;
    // cursorRect is in viewport coordinates, so adding the scroll value gives the caret's x within
    // the whole line.
    const int x = cursorRect().x() + bar->value();
    int value = bar->value();
    // Example: view 400, ahead 100, value 0, caret x 350 is past 300, so the value becomes 50 and
    // the caret sits 100 pixels before the right edge.
    if (x > value + view - ahead)
        value = x - (view - ahead);
    else if (x < value + ahead)
        value = x - ahead;
    bar->setValue(qBound(0, value, bar->maximum()));
}

void Rich_Text_Box::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    // Only the source refits the pair, and only once Fit_Line_Pair has set a fixed width, so a
    // resize before pairing changes nothing.
    if (line_partner && lineWrapMode() == QTextEdit::FixedPixelWidth && is_line_source) {
        const int value = horizontalScrollBar()->value();
        Fit_Line_Pair();
        horizontalScrollBar()->setValue(value);
    }
}

namespace {
// Same pattern as Set_SelColor: without a selection the format applies to what is typed next.
void Merge_Selection(Rich_Text_Box *box, const QTextCharFormat &format)
{
    QTextCursor c = box->textCursor();
    if (!c.hasSelection()) {
        box->mergeCurrentCharFormat(format);
        return;
    }
    QTextCursor range(box->document());
    range.setPosition(c.selectionStart());
    range.setPosition(c.selectionEnd(), QTextCursor::KeepAnchor);
    range.mergeCharFormat(format);
}

QTextCharFormat Selection_Format(const Rich_Text_Box *box)
{
    const QTextCursor c = box->textCursor();
    if (!c.hasSelection())
        return box->currentCharFormat();
    QTextCursor first(box->document());
    // The first selected character's format, read at start + 1 as in SelColor.
    first.setPosition(c.selectionStart() + 1);
    return first.charFormat();
}
} // namespace

QString Rich_Text_Box::SelFontName() const
{
    const QTextCharFormat f = Selection_Format(this);
    const QStringList families = f.fontFamilies().toStringList();
    // A character with no family of its own reads as the widget's font.
    return families.isEmpty() ? font().family() : families.first();
}

void Rich_Text_Box::Set_SelFontName(const QString &name)
{
    QTextCharFormat f;
    f.setFontFamilies({name});
    Merge_Selection(this, f);
}

double Rich_Text_Box::SelFontSize() const
{
    const double size = Selection_Format(this).fontPointSize();
    return size > 0 ? size : font().pointSizeF();
}

void Rich_Text_Box::Set_SelFontSize(double points)
{
    if (points <= 0)
        return;
    QTextCharFormat f;
    f.setFontPointSize(points);
    Merge_Selection(this, f);
}

bool Rich_Text_Box::SelBold() const
{
    // Any weight at or above Bold counts as bold.
    return Selection_Format(this).fontWeight() >= QFont::Bold;
}
void Rich_Text_Box::Set_SelBold(bool on)
{
    QTextCharFormat f;
    f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    Merge_Selection(this, f);
}
bool Rich_Text_Box::SelItalic() const
{
    return Selection_Format(this).fontItalic();
}
void Rich_Text_Box::Set_SelItalic(bool on)
{
    QTextCharFormat f;
    f.setFontItalic(on);
    Merge_Selection(this, f);
}
bool Rich_Text_Box::SelUnderline() const
{
    return Selection_Format(this).fontUnderline();
}
void Rich_Text_Box::Set_SelUnderline(bool on)
{
    QTextCharFormat f;
    f.setFontUnderline(on);
    Merge_Selection(this, f);
}
bool Rich_Text_Box::SelStrikeThru() const
{
    return Selection_Format(this).fontStrikeOut();
}
void Rich_Text_Box::Set_SelStrikeThru(bool on)
{
    QTextCharFormat f;
    f.setFontStrikeOut(on);
    Merge_Selection(this, f);
}

void Rich_Text_Box::Set_Box_Font(const QFont &f)
{
    setFont(f);
    // Also the document's default, so characters without a family or size of their own use it.
    document()->setDefaultFont(f);
}

void Rich_Text_Box::Set_Locked(bool on)
{
    locked = on;
}

QColor Rich_Text_Box::BackColor() const
{
    return viewport()->palette().color(QPalette::Base);
}

void Rich_Text_Box::Set_BackColor(const QColor &color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
    viewport()->setPalette(p);
    // Without auto-fill the viewport does not paint the Base colour.
    viewport()->setAutoFillBackground(true);
}

void Rich_Text_Box::SetFocus()
{
    setFocus(Qt::OtherFocusReason);
}

void Rich_Text_Box::Move(int left, int top, int width, int height)
{
    Move_Twips(this, left, top, width, height);
}

bool Rich_Text_Box::LoadFile(const QString &path, int kind)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (kind == Rtf) {
        if (!Rtf_Reader)
            return false;
        // Read into a separate document first, so a failed read leaves the box as it was.
        QTextDocument loaded;
        if (!Rtf_Reader(&loaded, bytes))
            return false;
        QTextCursor c(document());
        // Clearing and inserting in one edit block make the load a single undo step.
        c.beginEditBlock();
        c.select(QTextCursor::Document);
        c.removeSelectedText();
        c.insertFragment(QTextDocumentFragment(&loaded));
        c.endEditBlock();
    } else {
        Set_Text(Decode_Text(bytes));
    }
    QTextCursor caret(document());
    // The caret goes to the document's start.
    setTextCursor(caret);
    return true;
}

bool Rich_Text_Box::SaveFile(const QString &path, int kind)
{
    if (kind == Rtf) {
        if (!Rtf_Writer)
            return false;
        // Written whole or not at all: a full disk never costs the document already saved.
        const QByteArray bytes = Rtf_Writer(document());
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        return file.commit();
    }
    // Plain text is GBK like the lessons, unless it holds characters GBK lacks.
    bool lossless = true;
    Encode_Gbk(Text(), &lossless);
    return Write_Text_File(path, Text(), lossless ? Text_Encoding::Gbk : Text_Encoding::Utf8);
}

void Rich_Text_Box::SelPrint(QPrinter *printer)
{
    if (printer)
        document()->print(printer);
}

int Rich_Text_Box::Room_Left() const
{
    if (max_length <= 0)
        return INT_MAX;
    // Room is counted as if the selection were already gone, since typing replaces it. Example:
    // MaxLength 10, text length 8, selection 3 give 10 - (8 - 3) = 5. No limit (0) gives INT_MAX,
    // which the trimming loops test for.
    return max_length - (Text_Length() - SelLength());
}

void Rich_Text_Box::keyPressEvent(QKeyEvent *event)
{
    // On_KeyDown may set key_code to 0 to swallow the key before anything else sees it.
    int key_code = Key_Code_Of(event);
    const int shift = Shift_Mask_Of(event->modifiers());
    if (On_KeyDown && key_code != 0) {
        On_KeyDown(key_code, shift);
        if (key_code == 0) {
            event->accept();
            return;
        }
    }

    int ascii = 0;
    const QString text = event->text();
    // Return and Backspace get codes 13 and 8 for On_KeyPress whatever text the event carries.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        ascii = 13;
    else if (event->key() == Qt::Key_Backspace)
        ascii = 8;
    else if (!text.isEmpty())
        ascii = text.at(0).unicode();
    int replaced = ascii;
    if (ascii != 0 && On_KeyPress) {
        // On_KeyPress may swallow the key (0) or change it; a changed printable character is
        // inserted below in place of the typed one.
        On_KeyPress(replaced);
        if (replaced == 0) {
            event->accept();
            return;
        }
    }
    // Checked after the handlers, so they still see the keys a locked box refuses.
    if (locked && Is_Editing_Key(event)) {
        event->accept();
        return;
    }
    if (ascii == 13) {
        // A break costs two positions (CR LF).
        if (Room_Left() < 2) {
            event->accept();
            return;
        }
        // Always a paragraph break (never a soft line break), so positions stay CR LF.
        QKeyEvent plain(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QTextEdit::keyPressEvent(&plain);
        event->setAccepted(plain.isAccepted());
        return;
    }
    const bool inserts_char = ascii == 9 || (ascii >= 32 && QChar(ascii).isPrint());
    // Ctrl and Alt combinations are shortcuts, not characters, so they skip the length test and
    // the replacement.
    if (inserts_char && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (Room_Left() < 1) {
            event->accept();
            return;
        }
        if (replaced != ascii) {
            // The replacement goes through a new key event so QTextEdit inserts it with its usual
            // formatting and undo.
            QKeyEvent other(QEvent::KeyPress, event->key(), event->modifiers(), QString(QChar(replaced)));
            QTextEdit::keyPressEvent(&other);
            event->setAccepted(other.isAccepted());
            return;
        }
    }
    QTextEdit::keyPressEvent(event);
}

void Rich_Text_Box::keyReleaseEvent(QKeyEvent *event)
{
    // Auto-repeat releases are skipped, so On_KeyUp fires once per physical release.
    if (!event->isAutoRepeat() && On_KeyUp) {
        const int key_code = Key_Code_Of(event);
        if (key_code != 0)
            On_KeyUp(key_code, Shift_Mask_Of(event->modifiers()));
    }
    QTextEdit::keyReleaseEvent(event);
}

void Rich_Text_Box::inputMethodEvent(QInputMethodEvent *event)
{
    QString commit = event->commitString();
    int replacement_start = event->replacementStart();
    int replacement_length = event->replacementLength();
    // Pure preedit updates pass straight through: they neither change the shadow's text nor count
    // against MaxLength.
    if (commit.isEmpty() && replacement_length <= 0) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    if (locked) {
        // Neither the commit nor the text it would replace around the caret.
        commit.clear();
        replacement_start = replacement_length = 0;
    } else {
        commit = Document_Text_Of(commit);
        int room = Room_Left();
        if (room != INT_MAX && replacement_length > 0) {
            // The replaced text (placed after the selection goes) makes room as well.
            const QTextCursor c = textCursor();
            // The text as it will be once the selection is removed, to find what the input
            // method's replacement range covers relative to the caret.
            QString after = shadow;
            after.remove(c.selectionStart(), c.selectionEnd() - c.selectionStart());
            const int from = qBound(0, c.selectionStart() + replacement_start, int(after.size()));
            room += Box_Length(after.mid(from, replacement_length));
        }
        if (room != INT_MAX) {
            // Keep as much of the commit as fits, counting a line break as two.
            QString kept;
            for (QChar ch : commit) {
                // A newline becomes CR LF in box positions, so it costs two; trimming stops at the
                // first character that does not fit and keeps the prefix.
                const int cost = ch == QLatin1Char('\n') ? 2 : 1;
                if (cost > room)
                    break;
                kept.append(ch);
                room -= cost;
            }
            commit = kept;
        }
    }
    // A copy of the event with the trimmed commit; preedit and attributes unchanged.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(commit, replacement_start, replacement_length);
    QTextEdit::inputMethodEvent(&filtered);
    event->accept();
}

void Rich_Text_Box::focusInEvent(QFocusEvent *event)
{
    QTextEdit::focusInEvent(event);
    if (On_GotFocus)
        On_GotFocus();
}

void Rich_Text_Box::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    // Focus lost to a popup or another window is not leaving the box, so no validation then.
    const bool leaving = event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
    if (leaving && On_Validate) {
        bool cancel = false;
        On_Validate(cancel);
        if (cancel) {
            // Deferred to the event loop so the focus change under way finishes first;
            // On_LostFocus is not raised for a cancelled leave.
            QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
            return;
        }
    }
    if (On_LostFocus)
        On_LostFocus();
}

namespace {
// While a locked box handles the mouse it is not editable, so a drag out of it can only
// copy (never move its text away) and nothing is pasted into it.
class Not_Editable_While {
public:
    // Keeps box only when it removed TextEditable, so the destructor restores only what it
    // changed.
    explicit Not_Editable_While(Rich_Text_Box *box) : box(box), flags(box->textInteractionFlags())
    {
        if (box->Locked() && (flags & Qt::TextEditable))
            box->setTextInteractionFlags(flags & ~Qt::TextEditable);
        else
            this->box = nullptr;
    }
    ~Not_Editable_While()
    {
        if (box)
            box->setTextInteractionFlags(flags);
    }
    Not_Editable_While(const Not_Editable_While &) = delete;
    Not_Editable_While &operator=(const Not_Editable_While &) = delete;

private:
    Rich_Text_Box *box;
    Qt::TextInteractionFlags flags;
};
} // namespace

void Rich_Text_Box::mousePressEvent(QMouseEvent *event)
{
    // Recorded for On_Click, which needs the press to have started in this box.
    mouse_pressed_inside = true;
    // The middle button pastes the X11 selection: a locked box takes no paste.
    if (locked && event->button() == Qt::MiddleButton) {
        event->accept();
    } else {
        Not_Editable_While guard(this);
        QTextEdit::mousePressEvent(event);
    }
    if (On_MouseDown) {
        const QPoint p = event->position().toPoint();
        // Pixel positions are converted to twips for the handler.
        On_MouseDown(Mouse_Button_Of(event->button()), Shift_Mask_Of(event->modifiers()), p.x() * Twips_Per_Pixel,
            p.y() * Twips_Per_Pixel);
    }
}

void Rich_Text_Box::mouseMoveEvent(QMouseEvent *event)
{
    {
        Not_Editable_While guard(this);
        QTextEdit::mouseMoveEvent(event);
    }
    if (On_MouseMove) {
        const QPoint p = event->position().toPoint();
        // buttons(), all buttons held, because a move has no single button.
        On_MouseMove(Mouse_Button_Of(event->buttons()), Shift_Mask_Of(event->modifiers()), p.x() * Twips_Per_Pixel,
            p.y() * Twips_Per_Pixel);
    }
}

void Rich_Text_Box::mouseReleaseEvent(QMouseEvent *event)
{
    if (locked && event->button() == Qt::MiddleButton) {
        event->accept();
    } else {
        Not_Editable_While guard(this);
        QTextEdit::mouseReleaseEvent(event);
    }
    // Click only when the press began in this box and the release lands inside it.
    if (mouse_pressed_inside && rect().contains(event->position().toPoint()) && On_Click)
        On_Click();
    mouse_pressed_inside = false;
}

void Rich_Text_Box::dragEnterEvent(QDragEnterEvent *event)
{
    if (locked) {
        event->ignore();
        return;
    }
    QTextEdit::dragEnterEvent(event);
}

void Rich_Text_Box::dragMoveEvent(QDragMoveEvent *event)
{
    if (locked) {
        event->ignore();
        return;
    }
    QTextEdit::dragMoveEvent(event);
}

void Rich_Text_Box::dropEvent(QDropEvent *event)
{
    if (locked) {
        event->ignore();
        return;
    }
    QTextEdit::dropEvent(event);
}

void Rich_Text_Box::contextMenuEvent(QContextMenuEvent *event)
{
    if (!auto_verb_menu) {
        event->accept();
        return;
    }
    const bool was_read_only = isReadOnly();
    // A locked box gets the read-only menu (no Cut, Paste or Delete); the real read-only state is
    // restored right after the menu is built.
    setReadOnly(locked || was_read_only);
    QMenu *menu = createStandardContextMenu(event->pos());
    setReadOnly(was_read_only);
    // The menu frees itself once closed; popup returns at once.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool Rich_Text_Box::canInsertFromMimeData(const QMimeData *source) const
{
    // Only text is offered for pasting, and never into a locked box.
    return !locked && source->hasText();
}

void Rich_Text_Box::insertFromMimeData(const QMimeData *source)
{
    if (locked || !source->hasText())
        return;
    // Converted to document breaks and trimmed to MaxLength with the same two-per-break cost as
    // input-method commits.
    QString text = Document_Text_Of(source->text());
    int room = Room_Left();
    if (room != INT_MAX) {
        QString kept;
        for (QChar ch : text) {
            const int cost = ch == QLatin1Char('\n') ? 2 : 1;
            if (cost > room)
                break;
            kept.append(ch);
            room -= cost;
        }
        text = kept;
    }
    // Pasted text is plain text in the colour of the caret.
    textCursor().insertText(text);
}
