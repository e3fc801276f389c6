#pragma once
// Reads rich text format into a text document: text, paragraphs (alignment, indents,
// spacing), font names and sizes, bold, italic, underline, strike-through, super- and
// subscript, text and highlight colours, Unicode (\uN) and code-page bytes (\'hh, GBK for
// Chinese fonts). Pictures, objects, headers, footnotes, style sheets and every other
// destination it does not show are skipped whole; table cells are read as text separated
// by tabs, one row to a paragraph; unknown control words are ignored.
//
// Any input is safe: nesting, numbers, skip counts and binary blocks are bounded, and the
// work is linear in the input.
#include <QByteArray>

class QTextDocument;

// Replaces the document's content by the file's. False (document untouched) when the bytes
// are not rich text (no "{\rtf" at their start).
bool Rtf_Read(QTextDocument *document, const QByteArray &bytes);

// Whether the bytes start like a rich-text file.
bool Looks_Like_Rtf(const QByteArray &bytes);
