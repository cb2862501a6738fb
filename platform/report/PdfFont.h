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
// ends. Each size the font is shown at is a font resource of its own, whose
// widths are the advances Qt gives the glyphs at that size (Qt rounds them to
// 64ths of a pixel), so that every glyph stands where Qt would put it.
class PdfFont {
public:
    // The face Qt draws `font` with. Throws std::runtime_error when the face is
    // not a TrueType font that can be embedded.
    explicit PdfFont(const QFont& font);
    ~PdfFont();
    PdfFont(const PdfFont&) = delete;
    PdfFont& operator=(const PdfFont&) = delete;

    // Appends `text`'s glyph numbers as the bytes of a PDF literal string (two
    // a glyph, escaped where needed), marking the glyphs used.
    void appendGlyphs(QStringView text, QByteArray& out);

    // The font at `pixelSize` (of the measuring resolution) as the Type 0
    // font object `object`.
    void addSize(int pixelSize, int object);

    // Writes the font's objects (a Type 0 font and its descendant per size, the
    // descriptor, subset and character map they share) into `objects`.
    void write(PdfObjects& objects) const;

private:
    struct Face;

    std::uint16_t glyphOf(char32_t character);
    QByteArray subset() const;
    QByteArray widths(int pixelSize) const;
    QByteArray toUnicode() const;

    std::unique_ptr<Face> face_;
    // The glyph of each character of the basic plane, 0xFFFF until looked up.
    std::vector<std::uint16_t> bmpGlyphs_;
    // The character each used glyph first showed; 0 for a glyph not used.
    std::vector<char32_t> usedGlyphs_;
    std::vector<std::pair<int, int>> sizes_;  // pixel size, Type 0 font object
};

}  // namespace report
