#pragma once
// Writes a text document as rich text format: one paragraph per block with its alignment,
// indents and spacing; for every run of text its font name and size, bold, italic,
// underline, strike-through, super- or subscript, text colour and highlight. Characters
// beyond ASCII are written as \uN followed by their GBK bytes (or "??" when GBK lacks
// them), so both readers that know Unicode and older ones that read code page 936 see
// Chinese text.
#include <QByteArray>

class QTextDocument;

QByteArray Rtf_Write(const QTextDocument *document);
