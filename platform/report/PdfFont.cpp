/*
 * Embeds one Qt font in a PDF as a TrueType subset. A Face rebuilds the font file from the tables
 * QRawFont gives and opens it in HarfBuzz. appendGlyphs maps characters to the font's own glyph
 * numbers, and usedGlyphs_ records the first character each glyph showed. That record drives
 * everything write produces at the end: the subset, the width arrays for each size and the
 * ToUnicode map. So write must follow every appendGlyphs and addSize call.
 */
#include "PdfFont.h"

#include <QFont>
#include <QRawFont>

#include <hb-ot.h>
#include <hb-subset.h>
#include <hb.h>

#include <array>
#include <cassert>
#include <cstring>
#include <stdexcept>

#include "PdfObjects.h"

namespace report {

namespace {

// Marks a basic-plane character whose glyph is not cached yet; a character whose glyph really is
// 0xFFFF is simply looked up again each time.
constexpr std::uint16_t kNotLookedUp = 0xFFFF;

// The tables a TrueType font embedded in a PDF file may need; Qt gives a
// font's tables one by one, whatever the platform holds the font as.
constexpr std::array<const char*, 14> kTrueTypeTables{"cmap", "head", "hhea", "hmtx", "maxp",
                                                      "name", "OS/2", "post", "glyf", "loca",
                                                      "cvt ", "fpgm", "prep", "gasp"};

// Each table name is exactly four characters (note the trailing space of "cvt "), packed into
// HarfBuzz's tag.
hb_tag_t tagOf(const char* name) {
    return HB_TAG(name[0], name[1], name[2], name[3]);
}

// Lets std::unique_ptr release a HarfBuzz object with its own destroy function, so each handle
// frees itself on every exit path, including the throws in Face's constructor.
template <typename T, void (*Destroy)(T*)>
struct HbDeleter {
    void operator()(T* object) const { Destroy(object); }
};
using HbBlob = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_t, hb_blob_destroy>>;
using HbFace = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using HbFont = std::unique_ptr<hb_font_t, HbDeleter<hb_font_t, hb_font_destroy>>;
using HbSubsetInput =
    std::unique_ptr<hb_subset_input_t, HbDeleter<hb_subset_input_t, hb_subset_input_destroy>>;

// Duplicate mode makes HarfBuzz copy the bytes, so the blob does not depend on the QByteArray,
// which in Face's constructor is a temporary.
HbBlob blobOf(const QByteArray& bytes) {
    return HbBlob(hb_blob_create(bytes.constData(), static_cast<unsigned>(bytes.size()),
                                 HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr));
}

QByteArray bytesOf(hb_blob_t* blob) {
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    return QByteArray(data, static_cast<qsizetype>(length));
}

// Reads a signed 16-bit big-endian value, as font tables store them; the caller checks that the
// table is long enough.
std::int16_t bigEndian16(const QByteArray& table, int offset) {
    return static_cast<std::int16_t>((static_cast<unsigned char>(table[offset]) << 8) |
                                     static_cast<unsigned char>(table[offset + 1]));
}

// Four upper-case hex digits, most significant first: 0x00E9 gives "00E9".
void appendHex(QByteArray& out, std::uint16_t value) {
    static const char kDigits[] = "0123456789ABCDEF";
    const char hex[4] = {kDigits[value >> 12], kDigits[(value >> 8) & 0xF],
                         kDigits[(value >> 4) & 0xF], kDigits[value & 0xF]};
    out.append(hex, 4);
}

// A glyph number as the two bytes of a literal string, escaped where the string
// would read them otherwise: its delimiters, its escape, and a carriage return
// (read as a line feed).
void appendGlyphNumber(QByteArray& out, std::uint16_t glyph) {
    // High byte first, as Identity-H reads two-byte codes: glyph 0x0128 gives the byte 0x01 and
    // then "\(", since 0x28 is the opening parenthesis.
    for (const char byte : {static_cast<char>(glyph >> 8), static_cast<char>(glyph & 0xFF)}) {
        if (byte == '(' || byte == ')' || byte == '\\') {
            out += '\\';
            out += byte;
        } else if (byte == '\r') {
            out += "\\r";
        } else {
            out += byte;
        }
    }
}

}  // namespace

// The font file rebuilt from the tables Qt gives, and HarfBuzz's view of it.
struct PdfFont::Face {
    QByteArray file;
    HbFace face;
    HbFont font;
    unsigned unitsPerEm = 1000;
    QByteArray postScriptName;
    QByteArray head;

    QRawFont raw;

    // Only a valid font with a glyf table is accepted. Tables Qt lacks are skipped, the builder's
    // blob serializes the rest into file, and face and font are opened on a copy of it.
    explicit Face(const QFont& qtFont) : raw(QRawFont::fromFont(qtFont)) {
        if (!raw.isValid() || raw.fontTable("glyf").isEmpty()) {
            throw std::runtime_error("the font \"" + qtFont.family().toStdString() +
                                     "\" is not a TrueType font that can be embedded");
        }
        HbFace builder(hb_face_builder_create());
        for (const char* name : kTrueTypeTables) {
            const QByteArray table = raw.fontTable(name);
            if (!table.isEmpty()) {
                hb_face_builder_add_table(builder.get(), tagOf(name), blobOf(table).get());
            }
        }
        head = raw.fontTable("head");
        file = bytesOf(HbBlob(hb_face_reference_blob(builder.get())).get());
        face.reset(hb_face_create(blobOf(file).get(), 0));
        font.reset(hb_font_create(face.get()));
        unitsPerEm = hb_face_get_upem(face.get());
        // Scaling by units per em makes HarfBuzz report metrics in font units, which thousandths()
        // then converts.
        hb_font_set_scale(font.get(), static_cast<int>(unitsPerEm), static_cast<int>(unitsPerEm));
        postScriptName = nameOf(HB_OT_NAME_ID_POSTSCRIPT_NAME);
        if (postScriptName.isEmpty()) {
            postScriptName = qtFont.family().toLatin1();
        }
        // The PostScript name, or the family when the font has none, becomes part of a PDF name,
        // with its spaces dropped.
        postScriptName.replace(' ', "");
    }

    // length goes in as the buffer's size and comes back as the length of the name written.
    QByteArray nameOf(hb_ot_name_id_t id) const {
        char name[128];
        unsigned length = sizeof name;
        hb_ot_name_get_utf8(face.get(), id, HB_LANGUAGE_INVALID, &length, name);
        return QByteArray(name, static_cast<qsizetype>(length));
    }

    // A length in the font's units in the thousandths of the text space.
    double thousandths(double units) const { return units * 1000.0 / unitsPerEm; }
};

// bmpGlyphs_ gets one cache slot per basic-plane character, none looked up yet; usedGlyphs_ gets
// one entry per glyph of the face, which also bounds the glyph numbers glyphOf hands out.
PdfFont::PdfFont(const QFont& font)
    : face_(std::make_unique<Face>(font)),
      bmpGlyphs_(0x10000, kNotLookedUp),
      usedGlyphs_(hb_face_get_glyph_count(face_->face.get()), 0) {}

PdfFont::~PdfFont() = default;

// Basic-plane characters are cached after their first lookup; others go to HarfBuzz every time. No
// glyph, or a number past the face's count, becomes glyph 0, so the result always indexes
// usedGlyphs_.
std::uint16_t PdfFont::glyphOf(char32_t character) {
    if (character < 0x10000 && bmpGlyphs_[character] != kNotLookedUp) {
        return bmpGlyphs_[character];
    }
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(face_->font.get(), character, &glyph) ||
        glyph >= usedGlyphs_.size()) {
        glyph = 0;  // a character the font lacks shows its missing-glyph box
    }
    if (character < 0x10000) {
        bmpGlyphs_[character] = static_cast<std::uint16_t>(glyph);
    }
    return static_cast<std::uint16_t>(glyph);
}

void PdfFont::appendGlyphs(QStringView text, QByteArray& out) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is joined into one character; a lone surrogate is looked up as it
        // stands.
        char32_t character = text[i].unicode();
        if (QChar::isHighSurrogate(character) && i + 1 < text.size() &&
            text[i + 1].isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const std::uint16_t glyph = glyphOf(character);
        // Only the first character shown with a glyph is kept, so the map gives one character per
        // glyph even when several characters share it.
        if (usedGlyphs_[glyph] == 0) {
            usedGlyphs_[glyph] = character;
        }
        appendGlyphNumber(out, glyph);
    }
}

QByteArray PdfFont::subset() const {
    // Throws std::bad_alloc when the input cannot be created and std::runtime_error when
    // subsetting fails; either escapes from write.
    HbSubsetInput input(hb_subset_input_create_or_fail());
    if (!input) {
        throw std::bad_alloc();
    }
    hb_set_t* glyphs = hb_subset_input_glyph_set(input.get());
    // Glyph 0 is added unconditionally, so the missing-glyph box glyphOf falls back to is kept.
    hb_set_add(glyphs, 0);
    for (std::size_t glyph = 0; glyph < usedGlyphs_.size(); ++glyph) {
        if (usedGlyphs_[glyph] != 0) {
            hb_set_add(glyphs, static_cast<hb_codepoint_t>(glyph));
        }
    }
    // The text names glyphs by their numbers in the whole font: the subset
    // keeps them. Viewers hint glyphs themselves.
    hb_subset_input_set_flags(input.get(),
                              HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
    HbFace subset(hb_subset_or_fail(face_->face.get(), input.get()));
    if (!subset) {
        throw std::runtime_error("the font " + face_->postScriptName.toStdString() +
                                 " could not be subset");
    }
    return bytesOf(HbBlob(hb_face_reference_blob(subset.get())).get());
}

QByteArray PdfFont::widths(int pixelSize) const {
    QRawFont raw = face_->raw;
    raw.setPixelSize(pixelSize);
    QByteArray out = "[";
    std::size_t glyph = 0;
    while (glyph < usedGlyphs_.size()) {
        if (usedGlyphs_[glyph] == 0) {
            ++glyph;
            continue;
        }
        out += QByteArray::number(static_cast<qulonglong>(glyph)) + " [";
        QList<quint32> run;
        for (; glyph < usedGlyphs_.size() && usedGlyphs_[glyph] != 0; ++glyph) {
            run.push_back(static_cast<quint32>(glyph));
        }
        for (const QPointF& advance : raw.advancesForGlyphIndexes(run)) {
            appendNumber(out, advance.x() * 1000.0 / pixelSize, 4);
        }
        out += "] ";
    }
    return out + "]";
}

QByteArray PdfFont::toUnicode() const {
    QByteArray map =
        "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
        "/CMapName/Adobe-Identity-UCS def\n/CMapType 2 def\n"
        "1 begincodespacerange\n<0000><FFFF>\nendcodespacerange\n";
    // Glyph 0 is left out of the map.
    std::vector<std::size_t> glyphs;
    for (std::size_t glyph = 1; glyph < usedGlyphs_.size(); ++glyph) {
        if (usedGlyphs_[glyph] != 0) {
            glyphs.push_back(glyph);
        }
    }
    // 250 used glyphs give blocks of 100, 100 and 50, each headed by its count.
    constexpr std::size_t kPerBlock = 100;  // the most a bfchar block may hold
    for (std::size_t first = 0; first < glyphs.size(); first += kPerBlock) {
        const std::size_t last = std::min(glyphs.size(), first + kPerBlock);
        map += QByteArray::number(static_cast<qulonglong>(last - first)) + " beginbfchar\n";
        for (std::size_t i = first; i < last; ++i) {
            map += '<';
            appendHex(map, static_cast<std::uint16_t>(glyphs[i]));
            map += "><";
            const char32_t character = usedGlyphs_[glyphs[i]];
            // A character outside the basic plane is written as its UTF-16 pair: U+1F600 becomes
            // <D83DDE00>.
            if (QChar::requiresSurrogates(character)) {
                appendHex(map, QChar::highSurrogate(character));
                appendHex(map, QChar::lowSurrogate(character));
            } else {
                appendHex(map, static_cast<std::uint16_t>(character));
            }
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    return map + "endcmap\nCMapName currentdict/CMap defineresource pop\nend\nend\n";
}

// Only recorded; write emits the objects for each size, so every size must be added before it.
void PdfFont::addSize(int pixelSize, int object) {
    sizes_.emplace_back(pixelSize, object);
}

// The descriptor, font file and map are reserved once and shared by every size.
void PdfFont::write(PdfObjects& objects) const {
    const Face& face = *face_;
    // The subset's tag is drawn from the glyphs it holds: the same document
    // gives the same file.
    std::uint32_t hash = 2166136261u;
    // Each glyph's used-or-unused flag is folded into the hash in order, so the tag depends only
    // on which glyphs the subset holds.
    for (const char32_t used : usedGlyphs_) {
        hash = (hash ^ (used != 0 ? 1u : 0u)) * 16777619u;
    }
    // Six letters from the hash in base 26, least significant first, then the '+' already at index
    // 6 and the PostScript name, as in "ABCDEF+Name".
    QByteArray name(7, '+');
    for (int i = 0; i < 6; ++i, hash /= 26) {
        name[i] = static_cast<char>('A' + hash % 26);
    }
    name += face.postScriptName;

    const int descriptor = objects.reserve();
    const int file = objects.reserve();
    const int unicode = objects.reserve();
    // Each size gets its Type 0 font at the number addSize was given and a descendant reserved
    // here; only the widths differ between sizes.
    for (const auto& [pixelSize, number] : sizes_) {
        const int descendant = objects.reserve();
        objects.object(number, "<</Type/Font/Subtype/Type0/BaseFont/" + name +
                                   "/Encoding/Identity-H/DescendantFonts[" +
                                   QByteArray::number(descendant) + " 0 R]/ToUnicode " +
                                   QByteArray::number(unicode) + " 0 R>>");
        objects.object(descendant,
                       "<</Type/Font/Subtype/CIDFontType2/BaseFont/" + name +
                           "/CIDSystemInfo<</Registry(Adobe)/Ordering(Identity)/Supplement 0>>"
                           "/FontDescriptor " +
                           QByteArray::number(descriptor) + " 0 R/CIDToGIDMap/Identity/DW 0/W " +
                           widths(pixelSize) + ">>");
    }

    QByteArray metrics = "/FontBBox[";
    // The four signed values at offsets 36 to 42 of the head table form the box; a head table
    // under 44 bytes leaves it empty.
    for (int offset = 36; offset <= 42 && face.head.size() >= 44; offset += 2) {
        appendNumber(metrics, face.thousandths(bigEndian16(face.head, offset)));
    }
    hb_position_t ascent = 0, descent = 0, capHeight = 0;
    hb_ot_metrics_get_position(face.font.get(), HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &ascent);
    hb_ot_metrics_get_position(face.font.get(), HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &descent);
    // A font without a cap height takes its ascent instead.
    if (!hb_ot_metrics_get_position(face.font.get(), HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight)) {
        capHeight = ascent;
    }
    // HarfBuzz reads the angle from the post table, counterclockwise as PDF's.
    const double italicAngle = hb_style_get_value(face.font.get(), HB_STYLE_TAG_SLANT_ANGLE);
    metrics += "]/ItalicAngle ";
    appendNumber(metrics, italicAngle);
    metrics += "/Ascent ";
    appendNumber(metrics, face.thousandths(ascent));
    metrics += "/Descent ";
    appendNumber(metrics, face.thousandths(descent));
    metrics += "/CapHeight ";
    appendNumber(metrics, face.thousandths(capHeight));
    // Flags 4: a symbolic font, its glyphs named by number, not by a standard
    // encoding.
    objects.object(descriptor, "<</Type/FontDescriptor/FontName/" + name + "/Flags 4" + metrics +
                                   "/StemV 80/FontFile2 " + QByteArray::number(file) + " 0 R>>");
    // Length1 gives the font file's uncompressed size; reserved numbers may be written in any
    // order, so the file follows the dictionaries naming it.
    const QByteArray subsetFile = subset();
    objects.stream(file, "/Length1 " + QByteArray::number(subsetFile.size()), subsetFile);
    objects.stream(unicode, {}, toUnicode());
}

}  // namespace report
