#include "album/pages/style_sheet.h"

#include "album/pages/html_escape.h"
#include "album/pages/page_fragments.h"
#include "album/pages/page_text.h"
#include "model/album_plan.h"

namespace lumifolio {

void addTextRules(PageText &css, const AlbumPlan &s)
{
    css.line(QStringLiteral(".title {font-family: ") + s.fontFamily + QStringLiteral("; font-size: 16pt; color: ")
             + s.titleForeground
             + QStringLiteral("; text-align: left; white-space: pre; margin-top: 0px; margin-right: 0px; "
                              "margin-bottom: 4px; margin-left: 2px}"));
    css.line(QStringLiteral(".section {font-family: ") + s.fontFamily + QStringLiteral("; font-size: 14pt; color: ")
             + s.sectionForeground + QStringLiteral("; background-color: ") + s.sectionBackground
             + QStringLiteral("; text-align: left; white-space: pre; margin-top: 0px; margin-right: 0px; "
                              "margin-bottom: 0px; margin-left: 2px}"));
    css.line(QStringLiteral(".content {font-family: ") + s.fontFamily + QStringLiteral("; font-size: 10pt; color: ")
             + s.contentForeground + QStringLiteral("; background-color: ") + s.contentBackground
             + QStringLiteral("; margin-top: 2px; margin-left: 2px; margin-bottom: 0px}"));
}

void addLinkRules(PageText &css, const AlbumPlan &s)
{
    css.line(QStringLiteral("a:link {color: ") + s.contentForeground + QStringLiteral("; text-decoration: none}"));
    css.line(QStringLiteral("a:visited {color: ") + s.contentForeground + QStringLiteral("; text-decoration: none}"));
    css.line(QStringLiteral("a:hover {text-decoration: underline; color: ") + s.linkColour + QStringLiteral("}"));
}

namespace {

void addNarrowScreenRules(PageText &css)
{
    // On a phone a long title or section name wraps instead of widening the page, and an
    // image keeps within its cell, shrunk whole rather than cut or stretched. The caption goes
    // under the photo (the photo's table is the one with cellspacing 2), where it has the
    // page's width rather than a column beside the photo of a word's width.
    css.line("@media (max-width: 600px) {");
    css.line("  .title, .section {white-space: pre-wrap}");
    css.line("  img {max-width: 100%; object-fit: contain}");
    css.line(R"(  table[cellspacing="2"] tr {display: flex; flex-direction: column-reverse})");
    css.line("}");
}

// What keeps a page from jumping while it arrives, and readable at any width: the photo takes
// the room its width and height give it, shrunk into its cell and, by its shape (the page's
// --ratio), into the window's height, until the photo script (viewer_script.h) fits it exactly;
// browsers without min() take the first rule. The Music button has its room before it shows.
// A long title or section name wraps rather than push the navigation off the screen, which keeps
// its buttons on one line. A text link is a finger's height, with a mouse too: a pointer of
// any kind gets the same target.
void addSteadyLayoutRules(PageText &css)
{
    css.line(".title, .section {white-space: pre-wrap; overflow-wrap: anywhere}");
    css.line(R"([role="navigation"] {white-space: nowrap})");
    css.line(R"([role="navigation"] img {max-width: none})");
    css.line("#photo {max-width: 100%; max-width: " + windowFitWidth("var(--ratio, 1000)") + "; height: auto}");
    css.line("#playsound[hidden] {display: inline-block; visibility: hidden}");
    css.line("p.content a {display: inline-block; min-height: 24px; line-height: 24px}");
}

} // namespace

void writeStyleSheet(BuildContext &build, const AlbumPlan &s)
{
    PageText css;
    addTextRules(css, s);
    css.line(QStringLiteral(".caption {font-family: ") + s.fontFamily + QStringLiteral("; font-size: 10pt; color: ")
             + s.contentForeground + QStringLiteral("}"));
    css.add(".photo {");
    // Quoted and with forward slashes: unquoted, CSS would read "\B" as an escape. ASCII only:
    // a stylesheet is decoded like the page that links it.
    if (!s.backImagePath.isEmpty())
        css.add(QStringLiteral(R"(background-image: url("../Bitmaps/)") + escapeUrlAscii(s.backImageName)
                + QStringLiteral(R"("); )"));
    css.line("width: 100%}");
    addLinkRules(css, s);
    // The Music button beside the title, in the page's colours rather than the system's grey.
    css.line(QStringLiteral("#playsound {font-family: ") + s.fontFamily + QStringLiteral("; font-size: 10pt; color: ")
             + s.contentForeground + QStringLiteral("; background-color: ") + s.contentBackground
             + QStringLiteral("; border: 1px solid ") + s.linkColour
             + QStringLiteral("; border-radius: 4px; margin-left: 12px; vertical-align: middle}"));
    // The photo at the top of its cell, beside a caption taller than it: where the photo
    // script (viewer_script.h) measured it, and in sight.
    css.line(".caption + td {vertical-align: top}");
    addNarrowScreenRules(css);
    addSteadyLayoutRules(css);
    writeNewFile(build, s.layout().file(AlbumFolder::Styles, QStringLiteral("styles.css")), css);
}

} // namespace lumifolio
