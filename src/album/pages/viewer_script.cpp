/*
 * Holds the script that fits a photo into the window and turns keys and swipes into clicks on the
 * page's links, and writes it to the album's Styles folder. The literal is converted to CR LF
 * once, wrapped in a PageText and written as a new file; the last step is shared with the video
 * script. In the browser the fitting part runs just where the page has an element with the id
 * "photo", while keys and swipes work on any page that links the script.
 */
#include "album/pages/viewer_script.h"

#include "album/pages/page_text.h"
#include "model/album_plan.h"

namespace lumifolio {

// The script reaches its targets by the title of a link, compared in lower case: "next",
// "previous", "section contents", "home page", "start slide show" and "stop slide show". Rewording
// such a title on a page silently turns off its key or swipe, as follow() then finds no link and
// leaves the key to the browser. Space tries the start link first and the stop link second, so one
// key does both.
const char *const ViewerScriptName = "album.js";

namespace {

// Plain JavaScript of 2009 (ES5) with checks for what came later, so that older browsers run
// it too. The pages are in quirks mode (they have no doctype): the window's size is read from
// the element that scrolls, which is the body there.
const char *const Script = R"js(
// Lumifolio: fits the photo into the window, and moves through the album by keys and swipes.
// One file for every page of the album; it finds what it needs on the page: the photo by its
// id, the way to go by the title of the page's own links.
(function () {
  var doc = document;

  // What scrolls the page; its client size is the window's, less its scroll bars.
  function view() {
    return doc.scrollingElement || (doc.compatMode == "BackCompat" ? doc.body : doc.documentElement);
  }

  function box(element) {
    return element.getBoundingClientRect();
  }

  // ---- The photo, as large as the room left for it ----

  var fittedTo = "";

  // The photo's size as the page gives it, known before the photo has arrived.
  var given = {width: 0, height: 0};

  // Fits the photo into the window's width, less what stands beside it, and into the window's
  // height below the photo's top, less what the page shows under it; all of it measured, as
  // the banner, the caption and the window vary. Never larger than the photo is, never smaller
  // than a third of the window. Done as soon as the page is read, from the size the page gives,
  // so the photo's room is kept while it arrives. Only the photo's style changes, which the
  // editor leaves out of the pages it saves; it lifts the style sheet's limits, which hold the
  // photo in the window until then.
  function fit() {
    var photo = doc.getElementById("photo"), holder = doc.getElementById("photoholder");
    if (!photo || !holder || !doc.body) return;
    var v = view(), nw = photo.naturalWidth || given.width, nh = photo.naturalHeight || given.height;
    if (!nw || !nh) return;
    var size = function (w, h) {
      photo.style.width = w + "px";
      photo.style.height = h + "px";
    };
    photo.style.maxWidth = "none";
    // The table of the photo's row, or the photo's own paragraph.
    var row = holder;
    for (var e = holder.parentNode; e && e != doc.body; e = e.parentNode)
      if (e.tagName == "TABLE") row = e;
    var margin = parseFloat(getComputedStyle(doc.body).marginRight) || 0;
    size(1, 1);
    var width = v.clientWidth, height = v.clientHeight;
    if (!width || !height) { // no window to fit into
      photo.style.width = photo.style.height = photo.style.maxWidth = "";
      return;
    }
    for (var round = 0; round < 3; ++round) {
      // As wide as the window, the row sticks out by what it needs beside the photo.
      size(width, 1);
      var beside = Math.max(box(row).right, box(photo).right) + window.pageXOffset + margin - box(photo).width;
      var roomWidth = Math.max(width - beside, width / 3);
      // Taller than anything beside it, the photo ends where the page's end less what is under it.
      size(Math.min(nw, Math.floor(roomWidth)), v.scrollHeight + height);
      var top = box(photo).top + window.pageYOffset;
      var under = v.scrollHeight - (box(photo).bottom + window.pageYOffset);
      var roomHeight = Math.max(height - top - under, height / 3);
      var scale = Math.min(1, roomWidth / nw, roomHeight / nh);
      size(Math.max(1, Math.floor(nw * scale)), Math.max(1, Math.floor(nh * scale)));
      // A scroll bar that came with it (a long caption) takes from the room: fitted again.
      if (v.clientWidth >= width && v.clientHeight >= height) break;
      width = Math.min(width, v.clientWidth);
      height = Math.min(height, v.clientHeight);
    }
    fittedTo = v.clientWidth + "x" + v.clientHeight;
  }

  var waiting = null;
  // Again when the window's size changed (a phone turned), or the text (the editor's caption).
  function fitLater(always) {
    clearTimeout(waiting);
    waiting = setTimeout(function () {
      var v = view();
      if (always || v.clientWidth + "x" + v.clientHeight != fittedTo) fit();
    }, 100);
  }

  var photo = doc.getElementById("photo");
  if (photo) {
    given.width = parseInt(photo.getAttribute("width"), 10) || 0;
    given.height = parseInt(photo.getAttribute("height"), 10) || 0;
    fit();
    photo.addEventListener("load", fit);
    window.addEventListener("load", fit); // the banner's pictures have their size now
    window.addEventListener("resize", function () { fitLater(false); });
    window.addEventListener("pageshow", function () { fitLater(false); });
    if (window.MutationObserver)
      new MutationObserver(function () { fitLater(true); })
        .observe(doc.body, {childList: true, characterData: true, subtree: true});
  }

  // ---- Keys and swipes, by the page's own links ----

  function linkTitled(title) {
    var links = doc.getElementsByTagName("a");
    for (var i = 0; i < links.length; ++i)
      if ((links[i].getAttribute("title") || "").toLowerCase() == title) return links[i];
    return null;
  }

  // Follows the first of the links that the page has; false when it has none of them.
  function follow(titles) {
    for (var i = 0; i < titles.length; ++i) {
      var link = linkTitled(titles[i]);
      if (link) {
        link.click();
        return true;
      }
    }
    return false;
  }

  function typing(target) {
    if (doc.designMode == "on") return true;
    var tag = target && target.tagName ? target.tagName.toUpperCase() : "";
    return tag == "INPUT" || tag == "TEXTAREA" || tag == "SELECT" || !!(target && target.isContentEditable);
  }

  var next = ["next"], previous = ["previous"], contents = ["section contents"], home = ["home page"];
  var stop = ["stop slide show"], show = ["start slide show", "stop slide show"];
  var keys = {
    ArrowRight: next, Right: next, ArrowLeft: previous, Left: previous, ArrowUp: contents, Up: contents,
    Home: home, Escape: stop, Esc: stop, " ": show, Spacebar: show
  };
  var keyCodes = {39: next, 37: previous, 38: contents, 36: home, 27: stop, 32: show};

  // Keys with Ctrl, Alt, Meta or Shift, and every key typed into a field, are left alone.
  doc.addEventListener("keydown", function (event) {
    if (event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey || event.shiftKey ||
        event.isComposing || event.repeat || typing(event.target))
      return;
    var titles = event.key ? keys[event.key] : keyCodes[event.keyCode];
    if (!titles || (titles == show && event.target.tagName == "BUTTON")) return; // Space presses a button
    if (follow(titles)) event.preventDefault();
  });

  // A swipe to the left goes on, one to the right back; not on a page zoomed in or wider than
  // the window, where the finger moves the page.
  var start = null;
  var passive = {passive: true};
  doc.addEventListener("touchstart", function (event) {
    var t = event.touches;
    start = t.length == 1 && !typing(event.target) ? {x: t[0].clientX, y: t[0].clientY, at: Date.now()} : null;
  }, passive);
  doc.addEventListener("touchmove", function (event) {
    if (event.touches.length > 1) start = null;
  }, passive);
  doc.addEventListener("touchcancel", function () {
    start = null;
  }, passive);
  doc.addEventListener("touchend", function (event) {
    var from = start, t = event.changedTouches[0];
    start = null;
    if (!from || !t || event.touches.length || Date.now() - from.at > 1000) return;
    var v = view(), zoom = window.visualViewport ? window.visualViewport.scale : 1;
    if (zoom > 1.01 || v.scrollWidth > v.clientWidth + 1) return;
    var dx = t.clientX - from.x, dy = t.clientY - from.y;
    if (Math.abs(dx) >= Math.max(40, v.clientWidth / 8) && Math.abs(dx) > 2 * Math.abs(dy))
      follow(dx < 0 ? next : previous);
  }, passive);
})();
)js";

} // namespace

// A fit worked through: a 3000 x 2000 photo in a 1280 x 720 window, with 180 beside it, 180 above
// and 40 under it, has 1100 x 500 of room. The scales are about 0.37 and 0.25; the smaller gives
// 750 x 500. In a window 300 high the same page would leave 80, so a third of the window, 100, is
// taken instead. The measuring repeats up to three times because a scroll bar that appears narrows
// the room; width and height can only shrink between rounds, so the size does not swing back and
// forth.
const QString &viewerScriptText()
{
    // A function's static is set up once, on the first call, even with several threads; later
    // calls return the same string without converting again.
    static const QString Text = crLfTextOf(Script);
    return Text;
}

// A swipe worked through for the script written here: in a window 400 wide the finger must move at
// least 50 sideways, the larger of 40 and an eighth of the width, and more than twice as far as up
// or down. 60 to the left with 20 down goes to the next page; 60 with 35 down does not, since 60
// is less than 70. It must also end within a second of its start.
void writeViewerScript(BuildContext &build, const AlbumPlan &plan)
{
    // The name passed here is the one the pages must link, so both should come from
    // ViewerScriptName.
    writeScriptInStyles(build, plan, ViewerScriptName, viewerScriptText());
}

// Serves both scripts of the album, so a change here reaches album.js and video.js alike. The text
// is written as given: the caller brings the line endings, which both get from crLfTextOf.
void writeScriptInStyles(BuildContext &build, const AlbumPlan &plan, const char *name, const QString &text)
{
    // writeNewFile takes a page's text, so the script travels in a PageText although it is no
    // page.
    PageText script;
    script.add(text);
    // The name is read as Latin-1, one character per byte, so it must not hold UTF-8 beyond ASCII.
    // It is a bare file name; the plan's layout supplies the folder.
    writeNewFile(build, plan.layout().file(AlbumFolder::Styles, QLatin1String(name)), script);
}

} // namespace lumifolio
