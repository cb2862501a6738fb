#include "PageStore.h"

#include <QDataStream>
#include <QDir>

#include <stdexcept>

namespace report {

namespace {

enum class Tag : quint8 { Text = 1, Line, Rect, Image };

void write(QDataStream& out, const Box& box) {
    out << qint64(box.x) << qint64(box.y) << qint64(box.width) << qint64(box.height);
}

Box readBox(QDataStream& in) {
    qint64 x, y, width, height;
    in >> x >> y >> width >> height;
    return {x, y, width, height};
}

void write(QDataStream& out, const FontSpec& font) {
    out << font.family << font.pointSize << font.bold << font.italic;
}

FontSpec readFont(QDataStream& in) {
    FontSpec font;
    in >> font.family >> font.pointSize >> font.bold >> font.italic;
    return font;
}

}  // namespace

PageStore::PageStore() {
    clear();
}

PageStore::~PageStore() = default;

void PageStore::clear() {
    file_ = std::make_unique<QTemporaryFile>(QDir::temp().filePath("vorda-pages-XXXXXX"));
    if (!file_->open()) {
        throw std::runtime_error("cannot create the report's page file: " +
                                 file_->errorString().toStdString());
    }
    offsets_.clear();
    images_.clear();
    imageIds_.clear();
}

int PageStore::imageId(const std::shared_ptr<const QImage>& image) {
    if (!image) {
        return -1;
    }
    auto [it, added] = imageIds_.emplace(image.get(), static_cast<int>(images_.size()));
    if (added) {
        images_.push_back(image);
    }
    return it->second;
}

void PageStore::append(const Page& page) {
    file_->seek(file_->size());
    offsets_.push_back(file_->pos());
    QDataStream out(file_.get());
    out << qint64(page.size.width) << qint64(page.size.height) << quint32(page.items.size());
    for (const auto& item : page.items) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            out << quint8(Tag::Text);
            write(out, text->box);
            out << text->text;
            write(out, text->font);
            out << text->colour << quint8(text->alignment) << text->transparent << text->background;
        } else if (const auto* line = std::get_if<LineItem>(&item)) {
            out << quint8(Tag::Line) << qint64(line->x1) << qint64(line->y1) << qint64(line->x2)
                << qint64(line->y2) << qint64(line->weight) << line->colour;
        } else if (const auto* rect = std::get_if<RectItem>(&item)) {
            out << quint8(Tag::Rect);
            write(out, rect->box);
            out << rect->fill;
        } else if (const auto* image = std::get_if<ImageItem>(&item)) {
            out << quint8(Tag::Image);
            write(out, image->box);
            out << qint32(imageId(image->image)) << image->keepAspectRatio;
        }
    }
    if (out.status() != QDataStream::Ok) {
        throw std::runtime_error("cannot write the report's page file");
    }
}

Page PageStore::load(int index) const {
    if (index < 0 || index >= count()) {
        throw std::out_of_range("no page " + std::to_string(index + 1));
    }
    file_->seek(offsets_[static_cast<std::size_t>(index)]);
    QDataStream in(file_.get());
    Page page;
    qint64 width, height;
    quint32 items;
    in >> width >> height >> items;
    page.size = {width, height};
    page.items.reserve(items);
    for (quint32 i = 0; i < items && in.status() == QDataStream::Ok; ++i) {
        quint8 tag;
        in >> tag;
        switch (static_cast<Tag>(tag)) {
            case Tag::Text: {
                TextItem text;
                text.box = readBox(in);
                in >> text.text;
                text.font = readFont(in);
                quint8 alignment;
                in >> text.colour >> alignment >> text.transparent >> text.background;
                text.alignment = static_cast<HorizontalAlignment>(alignment);
                page.items.emplace_back(std::move(text));
                break;
            }
            case Tag::Line: {
                qint64 x1, y1, x2, y2, weight;
                QColor colour;
                in >> x1 >> y1 >> x2 >> y2 >> weight >> colour;
                page.items.emplace_back(LineItem{x1, y1, x2, y2, weight, colour});
                break;
            }
            case Tag::Rect: {
                RectItem rect;
                rect.box = readBox(in);
                in >> rect.fill;
                page.items.emplace_back(rect);
                break;
            }
            case Tag::Image: {
                ImageItem image;
                image.box = readBox(in);
                qint32 id;
                in >> id >> image.keepAspectRatio;
                if (id >= 0 && static_cast<std::size_t>(id) < images_.size()) {
                    image.image = images_[static_cast<std::size_t>(id)];
                }
                page.items.emplace_back(std::move(image));
                break;
            }
        }
    }
    if (in.status() != QDataStream::Ok) {
        throw std::runtime_error("cannot read the report's page file");
    }
    return page;
}

}  // namespace report
