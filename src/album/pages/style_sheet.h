#pragma once

namespace lumifolio {

class PageText;
struct AlbumPlan;
struct BuildContext;

// Writes Styles/styles.css of the album from the design values.
void writeStyleSheet(BuildContext &build, const AlbumPlan &plan);

// The rules the album stylesheet shares with the design preview, so that the preview shows
// exactly what an album will: the title, section and content classes, and the link states.
void addTextRules(PageText &css, const AlbumPlan &plan);
void addLinkRules(PageText &css, const AlbumPlan &plan);

} // namespace lumifolio
