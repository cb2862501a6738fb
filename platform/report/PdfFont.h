#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

class QFont;

namespace report {

class PdfObjects;

// One TrueType font of a PDF document, embedded as a subset of the glyphs the
// document shows: its text is written as two-byte glyph numbers (the font's
// own, kept in the subset), its widths and the characters behind each glyph
// (so that the text can be selected and searched) written once the document
// ends.
class PdfFont {
public:
    // The face Qt draws `font` with. Throws std::runtime_error when the face is
    // not a TrueType font that can be embedded.
    explicit PdfFont(const QFont& font);
    ~PdfFont();
    PdfFont(const PdfFont&) = delete;
    PdfFont& operator=(const PdfFont&) = delete;

    // Appends `text`'s glyph numbers as PDF hexadecimal digits (four a glyph),
    // marking the glyphs used.
    void appendGlyphs(QStringView text, QByteArray& out);

    // Writes the font's objects (Type 0 font, its descendant, descriptor,
    // subset and character map) into `objects`, the Type 0 font as `number`.
    void write(PdfObjects& objects, int number) const;

private:
    struct Face;

    std::uint16_t glyphOf(char32_t character);
    QByteArray subset() const;
    QByteArray widths() const;
    QByteArray toUnicode() const;

    std::unique_ptr<Face> face_;
    // The glyph of each character of the basic plane, 0xFFFF until looked up.
    std::vector<std::uint16_t> bmpGlyphs_;
    // The character each used glyph first showed; 0 for a glyph not used.
    std::vector<char32_t> usedGlyphs_;
};

}  // namespace report
