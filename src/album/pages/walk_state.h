#pragma once

#include "album/media/scaled_copies.h"
#include "album/pages/page_text.h"
#include "album/rebuild/written_names.h"

#include <QHash>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

namespace lumifolio {

// What the four walks of one build share: the sections met in the first pass, their running
// photo counters and the page names of their photos, and what the passes leave for the stages
// after them.
struct WalkState {
    explicit WalkState(const BuildContext &build) : sectionAppends(build), build_(build) {}

    // The fourth pass's pages and photo copies, by name: what the album still has. Only asked
    // whether they hold a name, after the build; see WrittenNames.
    WrittenNames pagesWritten;
    WrittenNames photoCopiesWritten;
    // A photo's copy and both its pages were written under its album name.
    void notePhotoWritten(const QString &photoFile);

    // Slot 0 stands for no section and holds the empty text; sections follow in the order met.
    QStringList sectionTable{QString()};
    QVector<int> sectionCounts{0};
    // photoTable[slot][position]: page names from position 1 to the section's photo count.
    // Each section's row is only as long as that section needs.
    QVector<QStringList> photoTable{QStringList{QString()}};
    // The second pass's entries for the section pages, on their way to disk.
    AppendBuffer sectionAppends;
    // The second pass's photos, for thumbnails and web-sized copies; with thumbnails, the cells
    // of the thumbnail pages, which wait for the thumbnails to show whether each one could be made.
    struct ThumbnailCell {
        qsizetype slot;
        int position;
        QString title; // escaped
        QString photoFile;
        QSize image; // as the cell shows it; empty when unknown
    };
    // The cells, packed: an album of a hundred thousand photos waits for as many. Read back
    // one by one, in the order appended.
    class ThumbnailCells {
    public:
        void append(const ThumbnailCell &cell);
        void clear();
        qsizetype size() const { return cells_.size(); }
        bool isEmpty() const { return cells_.isEmpty(); }

        class const_iterator {
        public:
            using value_type = ThumbnailCell;
            const_iterator(const ThumbnailCells &cells, qsizetype index) : cells_(&cells), index_(index) {}
            ThumbnailCell operator*() const { return cells_->at(index_); }
            const_iterator &operator++()
            {
                ++index_;
                return *this;
            }
            bool operator==(const const_iterator &other) const { return index_ == other.index_; }
            bool operator!=(const const_iterator &other) const { return index_ != other.index_; }

        private:
            const ThumbnailCells *cells_;
            qsizetype index_;
        };
        const_iterator begin() const { return {*this, 0}; }
        const_iterator end() const { return {*this, size()}; }
        ThumbnailCell at(qsizetype index) const;

    private:
        struct Packed {
            qint32 slot;
            qint32 position;
            QSize image;
            qint64 at; // of the title and the photo file in texts_ (packText)
        };
        QVector<Packed> cells_;
        QByteArray texts_;
    };
    QVector<PhotoJob> photoJobs;
    ThumbnailCells thumbnailCells;

    // Slots index the tables above, so they share the containers' index type.
    // The first slot, from 0 upward, holding the name; -1 when there is none.
    qsizetype sectionIndex(const QString &name) const;
    // The same, for a section the first pass must have met; throws BuildFailure otherwise.
    qsizetype requireSection(const QString &name) const;
    // Whether slots 1 onward already hold the name (slot 0 is not looked at).
    bool hasSection(const QString &name) const { return sectionSlots_.contains(name); }
    // Appends a section as the next slot, with its counter and an empty row of page names,
    // and gives it the names of its two pages.
    void addSection(const QString &name);
    // The name of a section's list page less ".htm"; its thumbnail page adds "TN". Usually
    // the section's own name, but Trip and TripTN, or Trip and trip on a disk that ignores
    // letter case, would share a page: a later section then gets Trip~2 and so on. So does a
    // section whose name is too long for its thumbnail page to be a file name, cut to fit.
    QString sectionPageName(qsizetype slot) const { return sectionPageNames_.at(slot); }
    // Both pages of every section, as file names.
    WrittenNames sectionPageFiles() const;
    // Between the second and third pass: a row for every photo counted, counters back to 0.
    void sizePhotoTable();
    void resetCounts();
    // Adds one to the section's counter and gives the photo's position in its section.
    int nextPosition(qsizetype slot) { return ++sectionCounts[slot]; }

private:
    QString freeSectionPageName(const QString &name);

    const BuildContext &build_;              // whose album's file system compares the names written
    QHash<QString, qsizetype> sectionSlots_; // name -> first slot from 1 onward
    QStringList sectionPageNames_{QString()};
    QSet<QString> takenSectionPages_; // both pages of every section, letter case folded
};

} // namespace lumifolio
