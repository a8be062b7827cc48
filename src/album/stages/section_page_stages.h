#pragma once

#include <QSize>
#include <QVector>

namespace lumifolio {

class SectionPages;
struct BuildReport;
struct StageInputs;

// Opens the pages of every section and adds each photo's entry, at the size its photo shows;
// counts in the report the photos published with the place they were taken. Returns the sizes
// the photos show at, in the plan's order, for their own pages.
QVector<QSize> writeSectionPages(const StageInputs &stage, SectionPages &pages, BuildReport &report);

// Ends the pages of every section, once the photos' own pages are written.
void closeSectionPages(const StageInputs &stage, SectionPages &pages);

} // namespace lumifolio
