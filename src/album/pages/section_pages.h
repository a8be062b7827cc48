#pragma once

#include "album/pages/page_text.h"
#include "album/rebuild/written_names.h"

#include <QSet>
#include <QSize>
#include <QString>
#include <QVector>

namespace lumifolio {

struct AlbumPlan;
struct BuildContext;
struct TreePlan;

// pageName is the section's page name less ".htm" (PlannedSection::pageName).
QString sectionListPagePath(const AlbumPlan &plan, const QString &pageName);
QString sectionThumbnailPagePath(const AlbumPlan &plan, const QString &pageName);
// Both pages of every section of the plan, as file names.
WrittenNames sectionPageFiles(const BuildContext &build, const TreePlan &tree);

// Each section has a list page and a thumbnail page in the Sections folder, written piece by
// piece as the build goes on: their openings, one entry per photo, their ends.
class SectionPages {
public:
    SectionPages(const BuildContext &build, const AlbumPlan &plan, const TreePlan &tree);

    // Writes head, banner and heading of both pages of every section.
    void open();
    // Appends a photo's list entry and thumbnail cell, the photo showing at the size given
    // (recalledHeadsOf; empty when unknown). With thumbnails, the cell waits for
    // addThumbnailCells: only making a thumbnail shows whether it can be shown.
    void addEntry(qsizetype photo, QSize shownPhoto);
    // Appends the cells that wait, each showing its photo's thumbnail, or the photo itself when
    // it is among the undecodable (by album name), which have none.
    void addThumbnailCells(const QSet<QString> &undecodable);
    // Ends both pages of every section and puts them in place.
    void close();

private:
    // What a cell's image shows: the photo itself, or its thumbnail.
    enum class CellShows { Photo, Thumbnail };
    void appendThumbnailCell(qsizetype photo, QSize image, CellShows shows);

    const BuildContext &build_;
    const AlbumPlan &plan_;
    const TreePlan &tree_;
    AppendBuffer appends_;
    // The cells waiting for their thumbnails, by photo; the rest of a cell is in the plan.
    struct WaitingCell {
        qint32 photo;
        QSize image; // as the cell shows it; empty when unknown
    };
    QVector<WaitingCell> waiting_;
};

} // namespace lumifolio
