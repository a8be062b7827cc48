#pragma once

#include "album/host/build_progress.h"

#include <QString>
#include <QStringList>

namespace lumifolio {

// The box of the window that takes the focus after a refusal.
enum class FormField { AlbumTitle, PhotosFolder, HomePagePath };

// What a build needs from whoever runs it: the window, the command line or a test.
class BuildHost {
public:
    virtual ~BuildHost() = default;
    // A refused request (warning, OK).
    virtual void warn(const QString &message) = 0;
    // After a refusal or a No: the box the user should look at next.
    virtual void moveFocus(FormField field) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool ask(const QString &message) = 0;
    // A notice (information, OK), such as the completion message.
    virtual void inform(const QString &message) = 0;
    // A build stopped by a failed copy or write.
    virtual void fail(const QString &message) = 0;
    // Shown from the first photo on; hidden once the work is done, before any question or
    // message that ends the build.
    virtual void setProgressVisible(bool visible) = 0;
    // Once per photo of each step, and once for the section pages.
    virtual void progress(const BuildProgress &progress) = 0;
    // Before the first progress: whether the build has the steps that only some builds have,
    // so that a host counting the time left weighs them.
    virtual void stepsPlanned(const OptionalSteps & /*steps*/) {}
    // The album is complete: the editor may be offered from now on.
    virtual void albumCreated() {}
    // After the completion message: the files of the photo tree the album left out.
    virtual void filesSkipped(const QStringList & /*paths*/) {}
    // At the end of a rebuild that left pages and copies of photos no longer in the tree,
    // unless removing them was asked for already: true removes them.
    virtual bool removeStale(int /*count*/) { return false; }
    // Asked between files: true once the user wants the build stopped.
    virtual bool cancelled() { return false; }
};

} // namespace lumifolio
