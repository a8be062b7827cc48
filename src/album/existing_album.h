#pragma once

#include "album/page_facts.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace lumifolio {

// The album already in the folder, read before a rebuild writes anything: the captions and
// titles typed into its photo pages, and which of its files are pages and photo copies,
// known by the markers the build writes into every page. Nothing is guessed from names.
class ExistingAlbum {
public:
    static ExistingAlbum Read(const QString &albumFolder);

    // The text typed for a photo: found by the photo's path in the photos folder, or, for
    // pages from before that was recorded, by its page name.
    std::optional<TypedText> TextFor(const QString &source, const QString &pageName) const;

    // Files of the old album that the new one no longer has: photo pages, their slide-show
    // twins and photo copies of photos no longer in the tree, and section pages of sections
    // gone. Paths relative to the album folder.
    QStringList StaleFiles(const QSet<QString> &pagesWritten, const QSet<QString> &sectionPagesWritten,
                           const QSet<QString> &photoCopiesWritten) const;

private:
    void addPhotoPage(const QString &name, PageFacts facts);

    struct PhotoPage {
        QString pageName;
        QString twinName; // empty when the twin is missing or not one
        QString photoCopy;
        bool sourceRecorded = false;
        TypedText text;
    };

    QVector<PhotoPage> photoPages_;
    QHash<QString, int> bySource_;
    QHash<QString, int> byPageName_;
    QStringList sectionPages_;
};

} // namespace lumifolio
