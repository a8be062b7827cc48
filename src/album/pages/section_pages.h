#pragma once

#include <QSet>
#include <QSize>
#include <QString>

namespace lumifolio {

struct AlbumPlan;
struct BuildContext;
struct WalkState;
struct WalkedPhoto;

// Each section has a list page and a thumbnail page in the Sections folder, written in three
// stages over the build: opened in the first pass, one entry per photo in the second, closed
// at the end.

// pageName is the section's page name less ".htm" (WalkState::sectionPageName).
QString sectionListPagePath(const AlbumPlan &plan, const QString &pageName);
QString sectionThumbnailPagePath(const AlbumPlan &plan, const QString &pageName);

// Writes head, banner and heading of both pages of a section just added to the walk.
void openSectionPages(const AlbumPlan &plan, WalkState &walk, const QString &sectionName, const QString &pageName);
// Appends a photo's list entry and thumbnail cell, the photo showing at the size given
// (recalledShownSizesOf; empty when unknown). With thumbnails, the cell waits in the walk for
// addThumbnailCells.
void addSectionEntry(const AlbumPlan &plan, WalkState &walk, const WalkedPhoto &photo, QSize shownPhoto);
// Appends the cells that wait, each showing its photo's thumbnail, or the photo itself when
// it is among the undecodable (by album name), which have none.
void addThumbnailCells(const AlbumPlan &plan, WalkState &walk, const QSet<QString> &undecodable);
// Ends both pages of every section.
void closeSectionPages(const AlbumPlan &plan, WalkState &walk);

} // namespace lumifolio
