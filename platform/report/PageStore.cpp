/*
 * Serialises each page into a byte buffer with QDataStream (its size, its item count, then for
 * each item a one-byte tag and that item's fields), compresses the buffer and appends it to a
 * temporary file, remembering the offset where the block starts. Images never enter the file: each
 * distinct image gets an index into images_, the item stores that index, and loading turns it back
 * into the same shared image. load seeks to a page's offset, uncompresses its block and decodes
 * the items by tag in the order append wrote them. clear starts a new file and forgets every
 * offset and image, so ids from before it never apply after it.
 */
#include "PageStore.h"

#include <QDataStream>
#include <QDir>

#include <stdexcept>
#include <type_traits>
#include <variant>

namespace report {

namespace {

constexpr int kCompressionLevel = 1;  // the fastest: most of the gain, little of the time

// Written as one byte before each item; readItem switches on it, and any byte that names none of
// these, 0 included, reaches the throw at the end of readItem.
enum class Tag : quint8 { Text = 1, Line, Rect, Image };

// Each coordinate is written as qint64, so a box always takes the same 32 bytes; readBox reads
// them back in this order.
void write(QDataStream& out, const Box& box) {
    out << qint64(box.x) << qint64(box.y) << qint64(box.width) << qint64(box.height);
}

Box readBox(QDataStream& in) {
    qint64 x, y, width, height;
    in >> x >> y >> width >> height;
    return {x, y, width, height};
}

// The field order here must match readFont's, or every later field of the page is read shifted.
void write(QDataStream& out, const FontSpec& font) {
    out << font.family << font.pointSize << font.bold << font.italic;
}

FontSpec readFont(QDataStream& in) {
    FontSpec font;
    in >> font.family >> font.pointSize >> font.bold >> font.italic;
    return font;
}

// Every kind of item has its tag, its writer and its reader: a kind without
// them does not compile.
PageItem readItem(QDataStream& in, Tag tag,
                  const std::vector<std::shared_ptr<const QImage>>& images) {
    // Each case reads its fields in exactly the order append writes them for that tag.
    switch (tag) {
        case Tag::Text: {
            TextItem text;
            text.box = readBox(in);
            in >> text.text;
            text.font = readFont(in);
            quint8 alignment;
            in >> text.colour >> alignment >> text.transparent >> text.background;
            text.alignment = static_cast<HorizontalAlignment>(alignment);
            return text;
        }
        case Tag::Line: {
            qint64 x1, y1, x2, y2, weight;
            QColor colour;
            in >> x1 >> y1 >> x2 >> y2 >> weight >> colour;
            return LineItem{x1, y1, x2, y2, weight, colour};
        }
        case Tag::Rect: {
            RectItem rect;
            rect.box = readBox(in);
            in >> rect.fill;
            return rect;
        }
        case Tag::Image: {
            ImageItem image;
            image.box = readBox(in);
            qint32 id;
            in >> id >> image.keepAspectRatio;
            // An id of -1, which imageId gives an item with no image, or an id past the images
            // kept leaves image.image empty.
            if (id >= 0 && static_cast<std::size_t>(id) < images.size()) {
                image.image = images[static_cast<std::size_t>(id)];
            }
            return image;
        }
    }
    // Reached only for a tag byte outside the enum's values.
    throw std::runtime_error("cannot read the report's page file: an item of no known kind");
}

}  // namespace

PageStore::PageStore() {
    // The store always has an open file from construction on, so append and bytes need not check
    // for one.
    clear();
}

PageStore::~PageStore() = default;

void PageStore::clear() {
    // Resetting the pointer drops the previous file, which QTemporaryFile removes by default; the
    // XXXXXX becomes a unique part of the name.
    file_ = std::make_unique<QTemporaryFile>(QDir::temp().filePath("vorda-pages-XXXXXX"));
    if (!file_->open()) {
        throw std::runtime_error("cannot create the report's page file: " +
                                 file_->errorString().toStdString());
    }
    // Offsets into the old file mean nothing in the new one, and image ids start again at 0.
    offsets_.clear();
    images_.clear();
    imageIds_.clear();
}

int PageStore::imageId(const std::shared_ptr<const QImage>& image) {
    if (!image) {
        return -1;
    }
    // Keyed by the image's address: two pointers to one QImage share an id, two images with equal
    // pixels do not. Holding the shared_ptr in images_ keeps that address from being reused by
    // another image. Example: images A, B, A get ids 0, 1, 0.
    auto [it, added] = imageIds_.emplace(image.get(), static_cast<int>(images_.size()));
    if (added) {
        images_.push_back(image);
    }
    return it->second;
}

// Pages are kept compressed: their texts and fonts repeat from item to item, so
// a page takes a few kilobytes of file instead of tens.
void PageStore::append(const Page& page) {
    QByteArray serialised;
    QDataStream out(&serialised, QIODevice::WriteOnly);
    // load reserves that many items before reading them.
    out << qint64(page.size.width) << qint64(page.size.height) << quint32(page.items.size());
    for (const auto& item : page.items) {
        // Each alternative of the variant takes one branch; the static_assert stops a new item
        // kind from compiling until it has a writer.
        std::visit(
            [&](const auto& each) {
                using Item = std::decay_t<decltype(each)>;
                if constexpr (std::is_same_v<Item, TextItem>) {
                    out << quint8(Tag::Text);
                    write(out, each.box);
                    out << each.text;
                    write(out, each.font);
                    out << each.colour << quint8(each.alignment) << each.transparent
                        << each.background;
                } else if constexpr (std::is_same_v<Item, LineItem>) {
                    out << quint8(Tag::Line) << qint64(each.x1) << qint64(each.y1)
                        << qint64(each.x2) << qint64(each.y2) << qint64(each.weight) << each.colour;
                } else if constexpr (std::is_same_v<Item, RectItem>) {
                    out << quint8(Tag::Rect);
                    write(out, each.box);
                    out << each.fill;
                } else {
                    static_assert(std::is_same_v<Item, ImageItem>, "a page item with no writer");
                    out << quint8(Tag::Image);
                    write(out, each.box);
                    out << qint32(imageId(each.image)) << each.keepAspectRatio;
                }
            },
            item);
    }
    const QByteArray compressed = qCompress(serialised, kCompressionLevel);
    // load moves the file position, so without this seek a page appended after a load would
    // overwrite the stored data.
    file_->seek(file_->size());
    const qint64 offset = file_->pos();
    QDataStream file(file_.get());
    // A QByteArray goes out with its length first, so load reads the whole block back with one >>.
    file << compressed;
    if (out.status() != QDataStream::Ok || file.status() != QDataStream::Ok) {
        throw std::runtime_error("cannot write the report's page file");
    }
    // The offset is kept only once the write has succeeded, so count() counts whole pages only.
    offsets_.push_back(offset);
}

qint64 PageStore::bytes() const {
    return file_->size();
}

Page PageStore::load(int index) const {
    if (index < 0 || index >= count()) {
        throw std::out_of_range("no page " + std::to_string(index + 1));
    }
    // load is const yet moves the file position; append seeks to the end itself, so loads and
    // appends may come in any order.
    file_->seek(offsets_[static_cast<std::size_t>(index)]);
    QDataStream file(file_.get());
    QByteArray compressed;
    file >> compressed;
    const QByteArray serialised = qUncompress(compressed);
    // Any page holds at least its size and item count, so an empty result means the block could
    // not be uncompressed.
    if (file.status() != QDataStream::Ok || serialised.isEmpty()) {
        throw std::runtime_error("cannot read the report's page file");
    }
    QDataStream in(serialised);
    Page page;
    qint64 width, height;
    quint32 items;
    in >> width >> height >> items;
    page.size = {width, height};
    page.items.reserve(items);
    // Reading stops at the first stream error, and the check below turns it into an exception.
    for (quint32 i = 0; i < items && in.status() == QDataStream::Ok; ++i) {
        quint8 tag = 0;
        in >> tag;
        page.items.push_back(readItem(in, static_cast<Tag>(tag), images_));
    }
    if (in.status() != QDataStream::Ok) {
        throw std::runtime_error("cannot read the report's page file");
    }
    return page;
}

}  // namespace report
