/*
 * Holds the script for pages with a video or a Live Photo, tells whether an album needs it, and
 * writes it to the Styles folder. The text goes from the literal through crLfTextOf once, and from
 * there to writeScriptInStyles, which the album's shared script uses too. The script finds its
 * elements by the ids "video", "liveclip" and "liveplay", so the markup must give them exactly
 * these; where one is absent, that part of the script does nothing.
 */
#include "album/pages/video_script.h"

#include "album/pages/page_text.h"
#include "album/pages/viewer_script.h"
#include "album/scan/tree_plan.h"
#include "model/album_plan.h"

#include <algorithm>

namespace lumifolio {

// The name stands in two places that must agree: videoHead() links it under ../Styles/, and
// writeVideoScript() writes the file under it.
const char *const VideoScriptName = "video.js";

namespace {

// ES5, as album.js. It changes nothing but the videos' style and the hidden state of the Live
// clip and its button: the editor saves the page as the browser holds it and puts those back.
const char *const Script = R"js(
// Lumifolio: plays the videos of an album's pages. Linked only from the pages of videos and
// Live Photos, after album.js, which moves through the album by keys and swipes there too.
(function () {
  var doc = document;

  // The pages are in quirks mode (no doctype): the body scrolls, and its client size is the
  // window's less its scroll bars.
  function scroller() {
    return doc.scrollingElement || doc.body;
  }

  function box(element) {
    return element.getBoundingClientRect();
  }

  // ---- A video's page: the video given the room a photo gets ----

  // The video's size, as the page gives it until the video itself tells.
  function sizeOf(video) {
    return {
      width: video.videoWidth || +video.getAttribute("width") || 0,
      height: video.videoHeight || +video.getAttribute("height") || 0
    };
  }

  // The window's width less what stands beside the video in its row, and the window's height
  // less what is above and under it; never larger than the video, never smaller than a third
  // of the window. Measured with the video as wide as the window (the row then sticks out by
  // what stands beside it) and as tall as the page and window together (it then ends where the
  // page ends, less what is under it). Set as style: the page keeps the size it was built
  // with, which holds the video's room before this runs.
  function fit(video) {
    var natural = sizeOf(video), style = video.style, page = scroller();
    var width = page.clientWidth, height = page.clientHeight;
    style.width = style.height = style.maxWidth = "";
    if (!natural.width || !natural.height || !width || !height) return;
    var row = video.parentNode;
    for (var e = row; e && e != doc.body; e = e.parentNode)
      if (e.tagName == "TABLE") row = e;
    var margin = parseFloat(getComputedStyle(doc.body).marginRight) || 0;
    style.maxWidth = "none";
    style.width = width + "px";
    style.height = "1px";
    var beside = Math.max(box(row).right, box(video).right) + window.pageXOffset + margin - box(video).width;
    var roomWidth = Math.max(width - beside, width / 3);
    style.width = Math.floor(Math.min(natural.width, roomWidth)) + "px";
    style.height = page.scrollHeight + height + "px";
    var top = box(video).top + window.pageYOffset;
    var under = page.scrollHeight - (box(video).bottom + window.pageYOffset);
    var roomHeight = Math.max(height - top - under, height / 3);
    var scale = Math.min(1, roomWidth / natural.width, roomHeight / natural.height);
    style.width = Math.max(1, Math.floor(natural.width * scale)) + "px";
    style.height = Math.max(1, Math.floor(natural.height * scale)) + "px";
  }

  // Again when the window changes (a phone turned) or the text does (the editor's caption).
  function keepFitted(video) {
    var waiting = null;
    var later = function () {
      clearTimeout(waiting);
      waiting = setTimeout(function () { fit(video); }, 100);
    };
    fit(video);
    video.addEventListener("loadedmetadata", function () { fit(video); });
    window.addEventListener("load", function () { fit(video); }); // the banner's pictures have their size now
    window.addEventListener("resize", later);
    if (window.MutationObserver)
      new MutationObserver(later).observe(doc.body, {childList: true, characterData: true, subtree: true});
  }

  // The keys the player takes while it has the focus (play, seek, volume) stay with it: the
  // album's script would leave the page on them.
  function keepPlayerKeys(video) {
    var own = {" ": 1, Spacebar: 1, ArrowLeft: 1, Left: 1, ArrowRight: 1, Right: 1, ArrowUp: 1, Up: 1,
      ArrowDown: 1, Down: 1, Home: 1, End: 1};
    video.addEventListener("keydown", function (event) {
      if (own[event.key]) event.stopPropagation();
    });
  }

  // ---- A video's slide show: on to the next page once the video has played ----

  // Or 5 s after it cannot play: an error, or not playing by then (a browser that holds it
  // back). A video the viewer paused stays.
  function moveOnAfter(video, next) {
    var timer = null;
    var go = function () {
      window.location.href = next;
    };
    var goLater = function () {
      clearTimeout(timer);
      timer = setTimeout(go, 5000);
    };
    goLater();
    video.addEventListener("playing", function () { clearTimeout(timer); });
    video.addEventListener("ended", go);
    video.addEventListener("error", goLater, true); // a source that fails tells only itself
  }

  var video = doc.getElementById("video");
  if (video) {
    keepFitted(video);
    keepPlayerKeys(video);
    var next = video.getAttribute("data-next");
    if (next) moveOnAfter(video, next);
  }

  // ---- A Live Photo: its clip in the photo's place, then the photo again ----

  var clip = doc.getElementById("liveclip"), button = doc.getElementById("liveplay");
  if (clip && button && clip.play) {
    var still = function () {
      clip.pause();
      clip.hidden = true;
    };
    button.hidden = false;
    button.addEventListener("click", function () {
      if (!clip.hidden) return still();
      clip.hidden = false;
      clip.currentTime = 0;
      var playing = clip.play();
      if (playing && playing.catch) playing.catch(still);
    });
    clip.addEventListener("ended", still);
    clip.addEventListener("click", still);
    clip.addEventListener("error", still, true);
  }
})();
)js";

} // namespace

// A fit worked through: a 1920 x 1080 video in a 1200 x 800 window, with 240 beside it, 100 above
// and 60 under it, has 960 x 640 of room. The scales are 0.5 and about 0.59; the smaller wins and
// gives 960 x 540. The observer that fits again watches child nodes and text, not attributes, so
// the fit's own style changes do not set it off. The player's keys are stopped at the video while
// they bubble, before they reach album.js, which listens on the document.
const QString &videoScriptText()
{
    // Converted on the first call and kept for the program's life, so the reference returned stays
    // valid.
    static const QString Text = crLfTextOf(Script);
    return Text;
}

// Must say true whenever some page links the script, or that page would ask for a file the album
// lacks. With videos switched off in the plan the photos are not looked at, and an album without
// photos gives false.
bool albumHasVideoPages(const AlbumPlan &plan, const TreePlan &tree)
{
    // A Live Photo is told by its clip's name, not by its kind: a photo with a liveClip counts
    // although its kind is not Video. The search stops at the first match.
    return plan.videos && std::any_of(tree.photos.cbegin(), tree.photos.cend(), [](const PlannedPhoto &photo) {
               return photo.kind == PhotoKind::Video || !photo.liveClip.isEmpty();
           });
}

// Does not ask albumHasVideoPages() itself; whether the album should have the file is for the
// caller to settle.
void writeVideoScript(BuildContext &build, const AlbumPlan &plan)
{
    writeScriptInStyles(build, plan, VideoScriptName, videoScriptText());
}

} // namespace lumifolio
