#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QLatin1String>
#include <QSize>
#include <QString>

#include <vector>

namespace lumifolio {

struct AlbumPlan;
class PageText;

// The pieces every album page is made of: head, title banner, navigation and end.

// The two ways a navigation link introduces its tooltip; which link uses which is fixed.
inline constexpr char TitleKeyPlain[] = " title=";
inline constexpr char TitleKeySpaced[] = " Title = ";

// Its pieces in UTF-8, as the page holds them.
struct NavLink {
    QByteArray linkTarget; // already escaped for a link
    QByteArrayView titleKey;
    QByteArrayView linkTitle;
    QByteArrayView linkBitmap;
};

// First in every head, before a title of any length: browsers look for it in the first 1024
// bytes, and Chromium takes a page whose only non-ASCII text is a short word for a legacy
// code page without it.
void charsetDeclaration(PageText &page);
void headOpening(PageText &page, const AlbumPlan &plan, QLatin1String pageType);
void styleLink(PageText &page, QByteArrayView stylePath);
// What a page leaves of the window's height for its photo: the home page less its banner and
// section list, a photo page less its banner, title and caption.
enum class PhotoMargin { HomePage = 160, PhotoPage = 260 };
// The VBScript of the album's format, as it always was; browsers of today run the shared
// script of viewerScriptLink instead.
void fitPhotoScript(PageText &page, PhotoMargin margin);
// The album's shared script (viewer_script.h), named from the page's folder: albumFolderLink is
// ".\" on the home page and "..\" on the pages in the album's folders.
void viewerScriptLink(PageText &page, QByteArrayView albumFolderLink);
void bodyOpening(PageText &page, const AlbumPlan &plan);
void bannerOpening(PageText &page, const AlbumPlan &plan, QByteArrayView soundFolder, bool soundWanted);
void navCell(PageText &page, const std::vector<NavLink> &links);
void bannerClosing(PageText &page);
// The section's name as the page's heading; the markup stays the format's paragraph.
void sectionHeading(PageText &page, const QString &sectionName);
void pageClosing(PageText &page);
// The width and height attributes of a picture of the size, which keep its room while it
// arrives; nothing when the size is not known.
void reservedSize(PageText &page, QSize size);
// The same for the photo that the photo script fits into the window, with its shape, from which
// the style sheet holds it within the window's height until then.
void reservedPhotoSize(PageText &page, QSize size);
// The widest a photo or video of the shape (its width over its height, a CSS number) may be to
// fit into the window's height, less the least that a page shows above and below it: a CSS
// max-width, which the photo scripts refine.
QByteArray windowFitWidth(QByteArrayView ratio);

// Pages other than the home page play the sound unless it is for the cover page only.
bool soundOnInnerPages(const AlbumPlan &plan);

} // namespace lumifolio
