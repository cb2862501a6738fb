#pragma once

#include <QTemporaryFile>

#include <map>
#include <memory>
#include <vector>

#include "DisplayList.h"

namespace report {

// The generated pages of a report kept for viewing: written to a temporary
// file as they come, read back one at a time. Memory holds an offset per page
// and each distinct image once, never the pages themselves.
class PageStore {
public:
    PageStore();
    ~PageStore();
    PageStore(const PageStore&) = delete;
    PageStore& operator=(const PageStore&) = delete;

    void append(const Page& page);
    int count() const { return static_cast<int>(offsets_.size()); }
    // The size of the page file.
    qint64 bytes() const;
    // Page `index` from 0; throws std::out_of_range outside the stored pages.
    Page load(int index) const;
    void clear();

private:
    int imageId(const std::shared_ptr<const QImage>& image);

    std::unique_ptr<QTemporaryFile> file_;
    std::vector<qint64> offsets_;
    std::vector<std::shared_ptr<const QImage>> images_;
    std::map<const QImage*, int> imageIds_;
};

}  // namespace report
