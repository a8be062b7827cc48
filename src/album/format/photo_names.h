#pragma once

#include "album/format/page_format.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <vector>

namespace lumifolio {

// Names, each held once in one block (packText, UTF-8) with an open table of where each lies:
// a hundred thousand names take a third of what a set of strings does. Names are compared
// whole, so the answers are those of a set of strings.
class NameSet {
public:
    bool contains(const QString &name) const;
    void insert(const QString &name);

private:
    struct Slot {
        quint32 hash = 0;
        quint32 at = 0; // 1 + where the name lies in names_; 0 for an empty slot
    };
    // The slot that holds the name, or the empty one where it would go.
    size_t slotOf(QByteArrayView name, quint32 hash) const;

    std::vector<Slot> slots_; // a power of two, never more than half full
    QByteArray names_;
    qsizetype size_ = 0;
};

// The name a photo would have in the album: its own, or for a picture of another kind or a
// video the name of the JPEG the album shows of it ("IMG_1.HEIC" would be "IMG_1.jpg"), which
// gives way to any photo's own name anywhere in the tree.
struct NameWish {
    QString name;
    bool own = true;
};

// The names a photo gets in the album. All photos share one "Photos" folder and one "Pages"
// folder, so a photo whose files another one already has is given a name of its own there:
// the first met keeps its name, a later one becomes IMG_0001~2.JPG and so on. A photo owns
// two pages, NAME.htm and NAME$H.htm, so x$H.jpg takes the slide-show page of x.jpg unless
// it is renamed too. Names are compared ignoring letter case, since albums are read on
// systems that do so. A name too long for its slide-show page to be a file name is given a
// shorter one in the same way.
class PhotoNames {
public:
    // Every photo's own name, first, so that no photo is later given a name that another photo
    // still to come carries.
    void reserve(const QString &fileName);
    // Before the first folder is entered: the cover photo's name is taken from the start.
    void takeCoverPhotoName(const QString &coverPhotoName);
    // A folder's photos, the cover photo left out, in name order: the album names of the
    // wishes, in their order. Names are given in this order, whatever order the pages show the
    // photos in: a section ordered otherwise gives no photo another one's name.
    QStringList nameFolder(const QVector<NameWish> &wishes);

private:
    bool isFree(const QString &fileName, bool andNotReserved) const;
    void take(const QString &fileName);
    QString nameOf(const NameWish &wish);

    // Every photo is a .jpg and owns x.jpg, x.htm and x$H.htm: a name is held as x alone, letter
    // case folded, and stands for all three; only the cover photo has a name without pages.
    NameSet reserved_; // of every photo's own name
    NameSet taken_;    // of every name given
    QString coverKey_; // the cover photo's name in the Photos folder, folded; empty when none
    QHash<QString, int> nextSuffix_;
};

// Whether base plus the longest ending the album adds to it ("$H.htm", "TN.htm") is a name a
// file can have: at most NAME_MAX bytes of UTF-8.
bool fitsFileName(const QString &base, QLatin1String longestEnding);
// base + "~N", base cut at a character boundary where need be so that it still fits with the
// longest ending.
QString numberedName(const QString &base, int number, QLatin1String longestEnding);
// The photo page of Beach.jpg is Beach.htm; its slide-show twin Beach$H.htm.
QString pageNameOf(const QString &photoFile);
QString showPageNameOf(const QString &photoFile);
// The title as pages show it: a title still ending in ".jpg" (any case) loses it.
QString shownTitleOf(const QString &photoTitle);

} // namespace lumifolio
